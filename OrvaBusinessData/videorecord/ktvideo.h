#pragma once

#include "Common/base/orvaerror.h"
#include "OrvaBusinessData/common/mediavideotype.h"
#include "OrvaBusinessData/common/orvabusinessdata_global.h"

#include <QJsonObject>
#include <QtGlobal>
#include <string>

class CUsercenterFactory;
class IFavouriteLookup;

// One item the user asked to play: a live channel, a past programme or an on-demand video.
// A play request makes one per play command, lets it read the page's media JSON and asks it for
// its stream request and for the texts the player page and the advert fetcher need.
// Used by one thread at a time.
class ORVABUSINESSDATA_EXPORT KtVideo
{
public:
    explicit KtVideo(CUsercenterFactory *factory);
    virtual ~KtVideo();

    virtual std::string getVdnRequestUrl() = 0;
    virtual std::string getVdnInfo(const std::string &url) = 0;
    virtual std::string getMediaList() = 0;
    virtual bool setPlayerData(const QJsonObject &media) = 0;
    virtual std::string getMediaInfoForAd() = 0;
    virtual std::string getMediaData() = 0;
    virtual std::string getPaymentInfo() = 0;
    virtual std::string getLoadingStatisticsData() = 0;

    void setMediaType(MediaVideoType type) { mediaType = type; }
    MediaVideoType getMediaType() const { return mediaType; }
    std::string getMediaId() const { return mediaId; }
    void setMediaId(const std::string &id) { mediaId = id; }
    std::string getMediaTitle() const { return mediaTitle; }
    // An empty title never replaces a known one.
    void setMediaTitle(const std::string &title);
    qint64 getVideoDuration() const { return videoDuration; }
    void setMediaSessionId(const std::string &id) { sessionId = id; }
    std::string getSessionId() const { return sessionId; }
    void setAdData(const std::string &data) { adData = data; }
    void setPlayToken(const std::string &token) { playToken = token; }
    std::string getPlayToken() const { return playToken; }
    int getVipFlagStatus() const { return vipFlag; }
    // -1 means unknown and never replaces a known flag.
    void setVipFlag(int flag);
    bool needLoginForVip() const;
    void setPaymentOrVipUser(bool paid) { paymentOrVipUser = paid; }
    bool bLocalVideo() const { return localVideo; }
    OrvaError getErrorInfo() const { return errorInfo; }

    int getSourceType() const { return sourceType; }
    std::string getAdid() const { return adid; }
    std::string getSharedUrl() const { return sharedUrl; }
    qint64 getBeginTime() const { return beginTime; }
    qint64 getEndTime() const { return endTime; }
    qint64 getVideoLength() const { return videoLength; }
    qint64 getLastPlayTime() const { return lastPlayTime; }
    // The media JSON `text` as a replay sends it again: naming the item that plays. A page that
    // named only a set left the item to the set's list, which may have another first by then.
    std::string naming(const QJsonObject &media, const std::string &text) const;

protected:
    // Reads the media-JSON keys every kind shares; each kind's setPlayerData starts with it.
    void setCommonPlayerData(const QJsonObject &media);

    // The stream information for a request URL, kept with the error that came with it.
    std::string requestVdnInfo(const std::string &url);

    // A channel's membership flag from the channel list. The live page asks with "opt" and
    // also learns the channel's type; look-back names the channel under another key.
    enum class ChannelFlagAsker { Live, Lookback };
    int requestChannelVipFlag(const std::string &channel, ChannelFlagAsker asker,
                              std::string *channelType);

    // The favourites item of the record's factory, or null.
    IFavouriteLookup *favourites() const;

    // The keys every kind's player video data carries.
    void putCommonMediaData(QJsonObject &data) const;
    // The three summaries of a channel (live and look-back alike).
    std::string channelPaymentInfo() const;
    std::string channelLoadingStatisticsData() const;
    std::string channelMediaInfoForAd() const;

    static std::string compact(const QJsonObject &object);

    std::string mediaId;
    std::string mediaTitle;
    std::string adid;
    std::string videoInfo;
    std::string adData;
    std::string playToken;
    std::string sessionId;
    int sourceType = 0;
    std::string sharedUrl;
    int vipFlag = -1;
    bool paymentOrVipUser = false;
    bool localVideo = false;
    // Seconds since 1970 and durations in seconds; 64 bits so that dates past 2038 still hold.
    qint64 beginTime = 0;
    qint64 endTime = 0;
    qint64 videoLength = 0;
    qint64 lastPlayTime = 0;
    MediaVideoType mediaType = MEDIA_VIDEO_UNKNOWN;
    qint64 videoDuration = 0;
    OrvaError errorInfo;
    CUsercenterFactory *usercenterFactory;
    bool isPublic = true;
};
