#pragma once

#include "OrvaBusinessData/videorecord/ktvideo.h"

// The record of a live channel. Besides the play road it answers the channel's membership flag,
// its flagship programmes and its programme guide.
class ORVABUSINESSDATA_EXPORT CLiveVideoData : public KtVideo
{
public:
    explicit CLiveVideoData(CUsercenterFactory *factory);
    ~CLiveVideoData() override;

    std::string getVdnRequestUrl() override;
    std::string getVdnInfo(const std::string &url) override;
    std::string getMediaList() override;
    bool setPlayerData(const QJsonObject &media) override;
    std::string getMediaInfoForAd() override;
    // Looks up the programme now on air first, so the record's title and times follow it.
    std::string getMediaData() override;
    std::string getPaymentInfo() override;
    std::string getLoadingStatisticsData() override;

    // -1 for an empty channel; 0 when the service gives no usable flag.
    int getLiveVipFlag(const std::string &channel);
    // {"total", "list"} with "name", "img" and "vsid" added to each entry; "" when the answer
    // is not JSON.
    std::string getWangpaijiemuData(const std::string &channel);
    // The guide around now, preNum programmes before and sufNum after; "" when unusable.
    std::string getLiveEpg(const std::string &channel, const std::string &preNum,
                           const std::string &sufNum);
    // One day's guide; time in seconds since 1970, "" for today. An empty channel means the
    // record's own.
    std::string getOneDayLiveEpgInfo(std::string channel, std::string time);

    std::string getLiveType() const { return liveType; }

private:
    void takeProgrammeOnAir();

    std::string liveType;
};
