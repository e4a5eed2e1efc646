#pragma once

#include "StreamCore/streamcore_global.h"

#include <QList>
#include <QMetaType>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

// One play address of a media: an advert clip, a part of a local VOD or a programme address.
struct OrvaMediaSlice
{
    int32_t duration = 0; // seconds
    QString bitrate;      // bitrate class key of an advert clip
    QString url;
    QString hlsUrl; // tried by the HLS session before url
};

// One thing the engine plays. It travels as std::shared_ptr<OrvaMedia>: the player manager
// fills it, the engine writes the progress fields into the same object.
struct STREAMCORE_EXPORT OrvaMedia
{
    enum Type : int32_t {
        Type_Ad = 0,
        Type_Live = 1,
        Type_TimeShift = 2,
        Type_LookBack = 3,
        Type_LookBackSeek = 4,
        Type_Vod = 5
    };

    Type type = static_cast<Type>(-1);
    int32_t noHlsCache = -1;
    bool isLocalFile = false;
    QString sessionKey;
    QString errorText;
    int32_t advertDuration = 0; // seconds
    int64_t duration = 0;       // ms
    int32_t startPosition = 0;  // ms
    int32_t maxBitrate = 0;     // -1: no ceiling
    int32_t sliceIndex = 0;
    int64_t seekPosition = 0; // ms
    QList<OrvaMediaSlice> slices;
    // Written by the engine: 0 opening, 1 opened, 2 stopped, 3 ended, 4 failed.
    int32_t state = 0;
    int32_t failedWhileOpening = 0;
    bool paused = false;
    uint8_t bufferPercent = 100;

    // "ad", "live", ...; " " for a type outside the enumeration.
    QString typeToStringName() const;
};

// One bitrate of the media playing.
struct OrvaMediaBitrateInfo
{
    int32_t bitrate = 0; // bits per second
    int32_t frameRate = 0;
    std::string resolution;
};

// The adaptive-bitrate parameters handed to the media player; its layout is fixed.
struct OrvaMediaPlayerSettings
{
    int32_t ignoreTimeUp = 20000;   // ms
    int32_t ignoreTimeDown = 50000; // ms
    int32_t testTimeUp = 30000;     // ms
    int32_t testTimeDown = 0;       // ms
    float criticalBufferUp = 0.9f;
    float criticalBufferDown = 0.4f;
    int32_t extraParameter = 50;
};
static_assert(sizeof(OrvaMediaPlayerSettings) == 28, "the record is handed over as 28 bytes");
static_assert(offsetof(OrvaMediaPlayerSettings, criticalBufferUp) == 16, "fixed layout");
static_assert(offsetof(OrvaMediaPlayerSettings, extraParameter) == 24, "fixed layout");

Q_DECLARE_METATYPE(std::shared_ptr<OrvaMedia>)
Q_DECLARE_METATYPE(OrvaMediaBitrateInfo)
