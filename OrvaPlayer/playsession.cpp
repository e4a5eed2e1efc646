/*
 * Builds the statistics record of one play and reads it back by report field name. SetStartInfo
 * and SetMediaInfo fill the record through PlayRecordFill, UpdateInfo patches single fields, and
 * GetInfo maps names to them. Nothing here locks, so an owner shared between threads has to
 * serialise the calls.
 */
#include "OrvaPlayer/playsession.h"

#include "PlayMetrics/mediaplayerdata.h"
#include "PlayMetrics/playrecordfill.h"

#include <QDebug>
#include <cstdlib>
#include <utility>

PlaySession::PlaySession(std::string key_, std::string type_, Clock::time_point created)
    : key(std::move(key_)), type(std::move(type_)), createTime(created)
{
}

int PlaySession::SetStartInfo(const std::string &startInfo_, const std::string &loadingData)
{
    startInfo = startInfo_;
    return PlayRecordFill::fromLoadingJson(statisticsData, videoTypeCode, QString::fromStdString(loadingData),
                                           PlayRecordFill::Rules())
               ? 0
               : -1;
}

int PlaySession::SetMediaInfo(const MediaPlayerData &data, const OrvaMedia &media)
{
    videoTypeCode = PlayRecordFill::codeOfMedia(media);
    if (videoTypeCode == PlayRecordFill::Unknown)
        return -1;
    PlayRecordFill::fromMedia(statisticsData, videoTypeCode, data, media, PlayRecordFill::Rules());
    // The media fields are already written at this point, so a -1 from here leaves them updated
    // while displayTitle keeps its earlier value.
    if (!PlayRecordFill::applyCdnJson(statisticsData, data.hlsCdnInfo))
        return -1;
    statisticsData.displayTitle = statisticsData.title;
    // Missing CDN details are only logged; the call still succeeds.
    if (statisticsData.cdnCode.empty() || statisticsData.cdnName.empty())
        qDebug() << "[OrvaCommon]" << "SetMediaInfo" << " line: " << __LINE__ << "cdn_code or cdn_name is empty";
    return 0;
}

// Returns 0 even for a name it does not handle.
int PlaySession::UpdateInfo(const std::string &name, const std::string &value)
{
    if (name == "playerName") {
        // Text without a leading number becomes 0 and so selects the live label just as "0" does;
        // "5" matches neither branch and keeps the current name.
        const int label = std::atoi(value.c_str());
        if (label == 3)
            statisticsData.playerName = PlayRecordFill::kTimeShiftLabel;
        else if (label == 0)
            statisticsData.playerName = PlayRecordFill::kLiveLabel;
    } else if (name == "key") {
        key = value;
    } else if (name == "vdnRequestUrl") {
        // The first address wins: later requests do not replace a play URL that is already set.
        if (statisticsData.playUrl.empty())
            statisticsData.playUrl = value;
    }
    return 0;
}

int PlaySession::GetInfo(const std::string &name, std::string &value) const
{
    const _rizazerirorodata &r = statisticsData;
    // Several names are aliases of one field, so "videoId" and "v_id" give the same value.
    // "P2PStyle" is derived: "T" when the play URL contains the loopback address, otherwise "F",
    // also for an empty URL. "bit" is the bitrate as decimal text, so zero reads "0" and not an
    // empty string.
    if (name == "videoId" || name == "v_id")
        value = r.videoId;
    else if (name == "videoType")
        value = r.videoType;
    else if (name == "videoTitle" || name == "ch_n" || name == "v_n")
        r.preferredTitle(value);
    else if (name == "ch_id" || name == "v_ch")
        value = r.channelId;
    else if (name == "ch_url" || name == "v_url")
        value = r.playUrl;
    else if (name == "lc_isp")
        value = r.locIsp;
    else if (name == "lc_city")
        value = r.locCity;
    else if (name == "lc_prov")
        value = r.locProvince;
    else if (name == "lc_coun")
        value = r.locCountry;
    else if (name == "lc_ip")
        value = r.locIp;
    else if (name == "player_n")
        value = r.playerName;
    else if (name == "client_sid")
        value = r.clientSid;
    else if (name == "cdn")
        value = r.cdnCode;
    else if (name == "cdn_n")
        value = r.cdnName;
    else if (name == "P2PStyle")
        value = r.playUrl.find("127.0.0.1") != std::string::npos ? "T" : "F";
    else if (name == "bit")
        value = std::to_string(r.bitrate);
    return 0;
}

int PlaySession::GetStartInfo(std::string &startInfo_) const
{
    startInfo_ = startInfo;
    return 0;
}

int PlaySession::GetType(std::string &type_) const
{
    type_ = type;
    return 0;
}
