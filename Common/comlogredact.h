#pragma once

#include "common_global.h"

#include <QString>

// Replaces the values of cookies, passwords, verify codes and tokens in a log message by
// "***": "name=value" and "name: value" pairs (query strings, form bodies, JSON whose quotes
// the log has removed) and whole Cookie, Set-Cookie and Authorization headers.
ORVACOMMON_EXPORT QString redactLogSecrets(const QString &message);
