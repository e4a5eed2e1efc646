#pragma once

#include "OrvaBusinessData/common/orvabusinessdata_global.h"

#include <QtGlobal>

// "Now" for the video records, in seconds since 1970: the server-corrected clock unless a test
// puts another in place. One clock serves the look-back window and the live guide alike.
using RecordClock = qint64 (*)();

ORVABUSINESSDATA_EXPORT qint64 recordNow();
// A null clock restores the server-corrected one.
ORVABUSINESSDATA_EXPORT void setRecordClock(RecordClock clock);

// later - earlier, held at the 64-bit bounds instead of overflowing for times from outside.
ORVABUSINESSDATA_EXPORT qint64 timeDifference(qint64 later, qint64 earlier);
