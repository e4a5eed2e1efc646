#pragma once

// Header only: the application and the statistics adapter read the record without linking
// the player manager.
#include "StreamCore/orvamedia.h"

#include <QMap>
#include <QMetaType>
#include <QString>
#include <QVector>
#include <cstdint>
#include <string>
#include <vector>

// The kind of a play request.
enum MediaVideoType : int32_t {
    MediaVideoType_Live = 0,
    MediaVideoType_LookBack = 1,
    MediaVideoType_Vod = 2,
    MediaVideoType_TimeShift = 3
};

// One play request as the media data model hands it to the player manager. A plain value:
// every copy is deep (Qt containers detach on write). Times are seconds unless stated.
struct MediaPlayerData
{
    std::string playSessionKey;
    std::vector<OrvaMediaSlice> pasterSlices;
    std::string videoId;
    std::string videoVsid;
    int32_t startTime = 0;
    std::string videoLength;
    std::string videoUrl;
    std::string sharedUrl;
    int32_t liveType = -1;
    std::string vide;
    std::vector<OrvaMediaSlice> vodSegments;
    std::string columnId;
    std::string playChannel;
    std::string channelId;
    std::string hlsCdnInfo; // JSON text with "cdn_code" and "cdn_name"
    std::string cdnCode;
    std::string vodHlsUrl;
    std::string title;
    MediaVideoType mediaVideoType = MediaVideoType_Live;
    int32_t vodVideoType = 2;
    bool isHaveCopyRight = true;
    int32_t isCollect = 0;
    std::string videoSourceFrom;
    std::string userId;
    QString bitrateType = QStringLiteral("AD");
    QVector<QString> bitrateTypeList;
    QMap<QString, std::string> bitrateUrlMap;
    bool isShortLookBack = false;
    std::string hls1Url;
    std::string secondLiveUrl;
    std::string hls4Url;
    int32_t videoDuration = 0;
    int64_t shiftBeginTime = 0;
    int64_t beginTime = 0; // epoch seconds
    int64_t endTime = 0;
    int64_t lookBackBeginTime = 0;
    int64_t lookBackEndTime = 0;
    std::string videoSetId;
    int32_t videoSetType = 1;
    std::string videoSetImg;
    std::string videoSetTitle;
    bool isLocalVideo = false;
    int32_t bitrate = 500;
    std::string clientSid;
    std::string userIp;
    std::string countryCode;
    std::string provinceCode;
    std::string cityCode;
    std::string ispCode;
    std::string vodVideoCid;
    bool hasPasterAd = false;
    std::string originHls1Url;
    std::string currentPlayUrl;
};

Q_DECLARE_METATYPE(MediaVideoType)
