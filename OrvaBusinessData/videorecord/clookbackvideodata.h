#pragma once

#include "OrvaBusinessData/videorecord/ktvideo.h"

// The record of a past programme of a live channel, played from the channel's stream between
// the programme's start and end. Programmes older than seven days and programmes without
// broadcast rights are refused.
class ORVABUSINESSDATA_EXPORT CLookbackVideoData : public KtVideo
{
public:
    explicit CLookbackVideoData(CUsercenterFactory *factory);
    ~CLookbackVideoData() override;

    // Asks for the programme's broadcast rights first; "" when they are refused.
    std::string getVdnRequestUrl() override;
    std::string getVdnInfo(const std::string &url) override;
    std::string getMediaList() override;
    bool setPlayerData(const QJsonObject &media) override;
    std::string getMediaInfoForAd() override;
    std::string getMediaData() override;
    std::string getPaymentInfo() override;
    std::string getLoadingStatisticsData() override;

    int getLiveVipFlag(const std::string &channel);

    // How far back a programme may have started.
    static constexpr qint64 kLookbackWindow = 7 * 24 * 3600;

private:
    // The programme's start as local "yyyyMMddhhmm" followed by the channel id.
    std::string programmeKey() const;
};
