#pragma once

#include "PlayMetrics/playmetrics_global.h"
#include "TrackLib/rizazerirororecord.h"

#include <QString>
#include <cstdint>
#include <string>

struct MediaPlayerData;
struct OrvaMedia;

// How an analytics record is filled from a play's data. The play-session store and the
// statistics data builder fill theirs by the same rules and differ only in the few points
// that Rules names.
class PLAYMETRICS_EXPORT PlayRecordFill
{
public:
    // Play kind codes.
    enum Code : int32_t { Unknown = -1, Live = 0, NetVod = 1, LocalVod = 2, LookBack = 3, TimeShift = 4 };

    static const char *const kLiveLabel;
    static const char *const kP2PLiveLabel;
    static const char *const kLookBackLabel;
    static const char *const kTimeShiftLabel;
    static const char *const kNetVodLabel;
    static const char *const kLocalVodLabel;
    static const char *const kUnknownLabel;

    struct Rules {
        bool setDeviceId = false;       // the builder records the device with the media
        bool vodTitleWithId = false;    // network VOD title "[<videoId>]<title>"
        bool localVodCdnCode = true;    // a local VOD names the loopback CDN "127.0.0.2"
        bool channelIdKey = true;       // the loading JSON's "channelId" names the channel
    };

    // The code of an engine media; Unknown for an advert or a type outside the enumeration.
    static int32_t codeOfMedia(const OrvaMedia &media);

    // The common fields and those of the code (which is not Unknown).
    static void fromMedia(_rizazerirorodata &record, int32_t code, const MediaPlayerData &data,
                          const OrvaMedia &media, const Rules &rules);

    // "cdn_code" and "cdn_name" of the CDN JSON; false, nothing changed, when it is not JSON.
    static bool applyCdnJson(_rizazerirorodata &record, const std::string &cdnJson);

    // The application's loading statistics; false, nothing changed, when they are not a JSON
    // object. The code changes only for a kind it knows.
    static bool fromLoadingJson(_rizazerirorodata &record, int32_t &code, const QString &loadingData,
                                const Rules &rules);

    // MD5 of the machine's MAC address text.
    static std::string deviceId();
};
