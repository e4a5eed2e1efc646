#pragma once

#include "StreamCore/streamcore_global.h"

#include <QString>
#include <cstdint>

// One command to a player core. It is a value: copied into the core's queue, out of it and into
// the core's current order. It ends finished, ignored, timed out or aborted.
class STREAMCORE_EXPORT Order
{
public:
    enum Type : int32_t {
        Type_null = 0,
        Type_OpenMedia = 1,
        Type_Play = 2,
        Type_Pause = 3,
        Type_Stop = 4,
        Type_Seek = 5,
        Type_SetVolume = 6,
        Type_SetMute = 7,
        // Declared, numbered and printable as the interface has them, but never sent: a core given
        // one lets it end by its timeout.
        Type_SetAspectRatio = 8,
        Type_StopPlayerThread = 9,
        Type_ChangeBitrate = 10,
        Type_SetSpeed = 11
    };
    // Every order is made with Priority_0; nothing but the printout reads it, as the interface has it.
    enum Priority : int32_t { Priority_0 = 0, Priority_1 = 1 };
    enum Status : int32_t {
        Status_null = 0,
        Status_Queued = 1,
        Status_executing = 2,
        Status_finished = 3,
        Status_timeout = 4,
        Status_ignore = 5,
        Status_abort = 6
    };

    static constexpr int kUrlSize = 4096;
    static constexpr int64_t kDefaultTimeout = 10000;

    Order();

    // Stores the address in the local 8-bit encoding. An address that does not fit with its
    // terminator is refused whole (false, url left empty) rather than cut.
    bool setUrl(const QString &address);
    QString urlText() const;

    QString typeName() const;
    QString priorityName() const;
    QString statusName() const;
    int64_t executionTime() const;
    QString toString() const;

    int32_t id = -1;
    int32_t playerId = -1;
    Type type = Type_null;
    Priority priority = Priority_0;
    Status status = Status_null;
    bool isVod = false;
    bool useHlsCache = false;
    bool isLocalFile = false;
    // An open that loads the media paused, neither heard nor seen until a play order.
    bool openPaused = false;
    QString contentId;
    QString sessionKey;
    // Only the parameter of the order's type is meaningful.
    union {
        char url[kUrlSize];
        int64_t seekPosition;
        int32_t volume;
        bool mute;
        int32_t bitrateIndex;
    };
    int64_t startPosition = 0;
    int64_t maxBitrate = 0;
    double speed = 0.0;
    int64_t beginTime = 0;
    int64_t endTime = 0;
    int64_t timeout = kDefaultTimeout;
    QString reason;
    QString speedText;

private:
    QString paramText() const;
};

// The decimal number a speed text starts with ("1.5X", as the control bar sends it, is 1.5);
// 0 when it starts with none.
STREAMCORE_EXPORT double speedOf(const QString &text);
