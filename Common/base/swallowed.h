#pragma once

#include "Common/base/common_global.h"

#include <QString>

// A catch-all that keeps its answer still says what it swallowed, so that no failure goes
// unseen: every `catch (...)` of product code calls this (or throws again), and the lint
// (scripts/check_sources.py) keeps it so. Called inside the handler only; `where` names the
// caller, `detail` what it was doing. The line gives the exception's own text when it is a
// std::exception, and says so when it is not. It never throws.
ORVACOMMON_EXPORT void logSwallowed(const char *where, const QString &detail = QString()) noexcept;
