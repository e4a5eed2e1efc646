#pragma once

#include <QMetaType>
#include <string>

// A live stream's dispatch result: its addresses, CDN, viewer location and rights.
struct MediaLiveVdnInfo
{
    std::string hls1Url;
    std::string secondLiveUrl;
    std::string hls4Url;
    std::string hlsCdnInfo;
    std::string clientSid;
    std::string userIp;
    std::string countryCode;
    std::string provinceCode;
    std::string cityCode;
    std::string ispCode;
    bool isHaveCopyRight = true;
};

Q_DECLARE_METATYPE(MediaLiveVdnInfo)
