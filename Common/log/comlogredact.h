#pragma once

#include "Common/base/common_global.h"

#include <QString>

// Masks secrets inside a free-text detail line of the log: the values of "name=value" and
// "name: value" pairs whose name is sensitive (LogRedact::isSensitiveName: passwords, codes,
// tokens, cookies...), in query strings, form bodies and JSON, and whole Cookie, Set-Cookie and
// Authorization headers.
ORVACOMMON_EXPORT QString redactLogSecrets(const QString &message);
