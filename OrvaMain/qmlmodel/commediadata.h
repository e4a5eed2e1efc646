#pragma once

#include "Common/base/orvaerror.h"
#include "PlayMetrics/mediaplayerdata.h"
#include "StreamCore/orvamedia.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QMap>
#include <QObject>
#include <QPair>
#include <QString>
#include <QStringList>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <vector>

// One pre-roll or post-roll advert as the advert objects build it.
class CmsPictureLookup;

struct PasterAdvert
{
    int duration = 0; // seconds
    std::string type;
    std::string url;
    std::string clickUrl;
    std::string eventType;
};

// What the player page is about ("media_server"): the record of the current play, which it
// builds from the play reply and hands to the player, and the page's shared media, advert, EPG
// and rights state. Lives on the GUI thread; every member is called there.
//
// The operations are spread over files by behaviour: commediadata.cpp (state, titles and the
// play road), commediadata_live.cpp (dispatch, live information and its VDN answer),
// commediadata_lookback.cpp (look-back and time shift), commediadata_vod.cpp (on demand),
// commediadata_advert.cpp (advert and start-page state), commediadata_programme.cpp (EPG,
// time-shift and rights tables, dates, red packet) and commediadata_share.cpp (share
// addresses, bitrate preferences, start-up arguments).
class ComMediaData : public QObject
{
    Q_OBJECT

    Q_PROPERTY(bool isMediaLoaddown READ isMediaLoaddown WRITE setIsMediaLoaddown NOTIFY isMediaLoaddownChanged)
    Q_PROPERTY(bool isMediaSaved READ isMediaSaved WRITE setIsMediaSaved NOTIFY isMediaSavedChanged)
    Q_PROPERTY(QString mediaTitleInfo READ mediaTitleInfo WRITE setMediaTitleInfo NOTIFY mediaTitleInfoChanged)
    Q_PROPERTY(QString loadMediaTitleInfo READ loadMediaTitleInfo WRITE setLoadMediaTitleInfo
                   NOTIFY loadMediaTitleInfoChanged)
    Q_PROPERTY(int mediaType READ getMediaType WRITE setMediaType NOTIFY mediaTypeChanged)
    Q_PROPERTY(bool isSupportShifttime READ isSupportShifttime WRITE setIsSupportShifttime
                   NOTIFY isSupportShifttimeChanged)
    Q_PROPERTY(bool isHaveCopyRight READ bHaveCopyRight WRITE setIsHaveCopyRight NOTIFY isHaveCopyRightChanged)
    Q_PROPERTY(QString mediaCurrentBitrate READ mediaCurrentBitrate WRITE setMediaCurrentBitrate
                   NOTIFY mediaCurrentBitrateChanged)
    Q_PROPERTY(QString mediaListBitrates READ mediaListBitrates WRITE setMediaListBitrates
                   NOTIFY mediaListBitratesChanged)
    Q_PROPERTY(QString popData READ getPopData WRITE setPopData NOTIFY sigPopDataChanged)
    Q_PROPERTY(QString bannerData READ getBannerData WRITE setBannerData NOTIFY sigBannerDataChanged)
    Q_PROPERTY(QString cornerData READ getCornerData WRITE setCornerData NOTIFY sigCornerDataChanged)
    Q_PROPERTY(QString playListBannerData READ getPlayListBannerData WRITE setPlayListBannerData
                   NOTIFY sigPlayListBannerDataChanged)
    Q_PROPERTY(qlonglong remainAdTime READ getCurrentAdTime WRITE setCurrentAdTime NOTIFY sigCurrentAdTimeChanged)

public:
    enum VSOURCE_TYPE {
        VST_VOD_SINGLE = 1,
        VST_VOD_EPISODE_COLUMN = 2,
        VST_LIVE = 8,
        VST_MULTI_VIDEO = 16,
        VST_MEDIA_VIDEO = 20,
        VST_CUSTOMIZE_VSET = 29,
        VST_MATCH_WEB = 38,
        VST_UNKNOW_TYPE = 39
    };
    Q_ENUM(VSOURCE_TYPE)

    // Share source of the current media; 0 means none.
    enum SourceType : int {
        SOURCE_NONE = 0,
        SOURCE_VOD = 1,
        SOURCE_COLUMN = 2,
        SOURCE_PROGRAM = 3,
        SOURCE_LIVE = 4,
        SOURCE_MULTIVIDEO = 5,
        SOURCE_GAME = 6,
        SOURCE_CUSTOMIZE = 7,
        SOURCE_MEDIUM = 8
    };

    explicit ComMediaData(QObject *parent = nullptr);
    ~ComMediaData() override;

    // --- The play road ---
    Q_INVOKABLE void setMediaInfoData(QString mediaInfo);
    Q_INVOKABLE void clearMediaData();
    Q_INVOKABLE void setMediaType(int type);
    Q_INVOKABLE void reqSetVodMediaType();
    Q_INVOKABLE void setUIMediaInfoData(QString mediaInfo);
    Q_INVOKABLE void loadingDataState(int state, QString text);
    Q_INVOKABLE void changeNewMediaState();
    Q_INVOKABLE void reqPlayMedia();
    Q_INVOKABLE void appendMedia(std::shared_ptr<OrvaMedia> media);
    Q_INVOKABLE void setCurrentMediaType(int kind);
    Q_INVOKABLE void setIsPlayingAd(bool playing);

    // --- Titles ---
    Q_INVOKABLE void setMediaTitleInfo(QString text);
    Q_INVOKABLE void setLoadMediaTitleInfo(QString text);
    Q_INVOKABLE QString mediaTitleInfo() const { return m_mediaTitleInfo; }
    Q_INVOKABLE QString loadMediaTitleInfo() const { return m_loadMediaTitleInfo; }
    Q_INVOKABLE QString getChannelTitle() const { return m_channelTitle; }

    // --- Plain state ---
    Q_INVOKABLE bool isMediaLoaddown() const { return m_isMediaLoaddown; }
    Q_INVOKABLE bool isMediaSaved() const { return m_isMediaSaved; }
    Q_INVOKABLE bool getHaveBackMedia() const { return m_haveBackMedia; }
    Q_INVOKABLE int getMediaType() const { return m_mediaType; }
    Q_INVOKABLE bool isSupportShifttime() const { return m_isSupportShifttime; }
    Q_INVOKABLE bool bHaveCopyRight() const { return m_isHaveCopyRight; }
    Q_INVOKABLE QString mediaCurrentBitrate() const { return m_mediaCurrentBitrate; }
    Q_INVOKABLE QString mediaListBitrates() const { return m_mediaListBitrates; }
    Q_INVOKABLE QString getCurrentItemID() const { return m_currentItemID; }
    Q_INVOKABLE QString getCurrentChannel() const { return m_currentChannel; }
    Q_INVOKABLE QString getBackChannel() const { return m_backChannel; }
    Q_INVOKABLE int getDownLoadType() const { return m_downLoadType; }
    Q_INVOKABLE QString getDownLoadTitle() const { return m_downLoadTitle; }
    Q_INVOKABLE int getDownLoadVideoCount() const { return m_downLoadVideoCount; }
    Q_INVOKABLE bool isTalkRemark() const { return m_talkRemark; }
    Q_INVOKABLE bool isPlayingAd() const { return m_isPlayingAd; }

    Q_INVOKABLE void setCurrentChannel(QString channel);
    Q_INVOKABLE void setCurrentItemID(QString itemId);
    Q_INVOKABLE void setIsMediaLoaddown(bool loaded);
    Q_INVOKABLE void setIsMediaSaved(bool saved);
    Q_INVOKABLE void setIsHaveCopyRight(bool haveCopyRight);
    Q_INVOKABLE void setIsHaveBackMedia(bool haveBackMedia) { m_haveBackMedia = haveBackMedia; }

    // --- The record of the current play ---
    Q_INVOKABLE QString getVideoVsId() const;
    Q_INVOKABLE QString getVideoUrl() const;
    Q_INVOKABLE int getVodVideoType() const;
    Q_INVOKABLE QString getVSetImageUrl() const;
    Q_INVOKABLE QString getVSetTitle() const;
    Q_INVOKABLE QString getVodVideoCId() const;
    Q_INVOKABLE int getFavoriteObjectType() const;
    Q_INVOKABLE bool getIsLocalVideo() const;
    Q_INVOKABLE bool isPlayLocalVideo() const;
    // The video set of an on-demand play; "" for every other play type.
    std::string getVsetId() const;
    void setUrlHls1(const std::string &url);
    void setUrlHls4(const std::string &url);
    void setVdnSID(const std::string &sid);
    void setHlsCdnCode(const std::string &cdnInfo);

    const MediaPlayerData &mediaPlayerData() const { return *m_mediaPlayerData; }
    const OrvaError &playError() const { return m_playError; }
    SourceType sourceType() const { return m_sourceType; }

    // --- Server configuration ---
    Q_INVOKABLE int getLiveVsRetry();
    Q_INVOKABLE bool isUseRedBtn();
    Q_INVOKABLE bool hasVodComment();

    // --- Bitrates, space key and start-up arguments ---
    Q_INVOKABLE void setMediaListBitrates(QString bitrates);
    Q_INVOKABLE void setLastLiveBitrate(QString bitrate);
    Q_INVOKABLE void setLastVodBitrate(QString bitrate);
    // Whether choosing the bitrate needs a logged-in user, for the media playing now.
    Q_INVOKABLE bool bLoginBitrate(QString bitrate);
    Q_INVOKABLE bool bContainsLoginBitrate();
    Q_INVOKABLE void setSPACEKeyEnable(bool isEnable) { m_spaceKeyEnable = isEnable; }
    Q_INVOKABLE bool getSPACEKeyEnable() const { return m_spaceKeyEnable; }
    void setSharedId(SourceType kind, QString id);
    Q_INVOKABLE QString getSharedUrls();
    Q_INVOKABLE void getArguments() {}
    void setArguments(const QStringList &arguments) { m_arguments = arguments; }
    QStringList arguments() const { return m_arguments; }
    Q_INVOKABLE bool hasDesktopVideo() const;
    Q_INVOKABLE bool isWinXP() const { return false; }

    // --- Advert state read by the pages ---
    Q_INVOKABLE void setPopData(QString data);
    Q_INVOKABLE void setBannerData(QString data);
    Q_INVOKABLE void setCornerData(QString data);
    Q_INVOKABLE void setPlayListBannerData(QString data);
    Q_INVOKABLE QString getPopData() const { return m_popData; }
    Q_INVOKABLE QString getBannerData() const { return m_bannerData; }
    Q_INVOKABLE QString getCornerData() const { return m_cornerData; }
    Q_INVOKABLE QString getPlayListBannerData() const { return m_playListBannerData; }
    // Takes the elapsed milliseconds of the advert media.
    Q_INVOKABLE void setCurrentAdTime(qlonglong elapsedMs);
    Q_INVOKABLE qlonglong getCurrentAdTime() const { return m_remainAdTime; }
    Q_INVOKABLE void setCanReqBannerAd(bool canRequest) { m_canReqBannerAd = canRequest; }
    Q_INVOKABLE bool canReqBannerAd() const { return m_canReqBannerAd; }
    Q_INVOKABLE void setPauseData(QString data);
    Q_INVOKABLE QString getPauseData() const { return m_pauseData; }
    Q_INVOKABLE void setTextOneClickUrl(QString text, QString url);
    Q_INVOKABLE void setTextTwoClickUrl(QString text, QString url);
    Q_INVOKABLE QString getTextOneClickUrl() const { return m_textOneClickUrl; }
    Q_INVOKABLE QString getTextTwoClickUrl() const { return m_textTwoClickUrl; }

    // --- Paster (pre-roll and post-roll) adverts ---
    void setPasterAdData(const std::vector<PasterAdvert> &adverts);
    // Pre-roll: the slices go into the record for the player manager.
    void parsePasterAdvertData(const std::vector<OrvaMediaSlice> &slices, int seconds, bool hasSlices);
    // Post-roll: only the total.
    void parsePasterAdvertData(int seconds) { m_adDuration = seconds; }
    Q_INVOKABLE void setHasAfterAd(bool hasAfterAd) { m_hasAfterAd = hasAfterAd; }
    Q_INVOKABLE bool hasAfterAd() const { return m_hasAfterAd; }
    Q_INVOKABLE int getAdDuration() const { return static_cast<int>(m_adDuration); }
    // The click address of the paster advert on screen.
    Q_INVOKABLE QString getPasterClickUrl();
    Q_INVOKABLE void clearPasterAd();

    // --- Start page ---
    Q_INVOKABLE void setStartPageData(QString html, QString linkUrl = QString());
    Q_INVOKABLE void setHasStartPageAd(bool hasStartPageAd);
    Q_INVOKABLE bool getHasStartPageAd() const { return m_hasStartPageAd; }
    Q_INVOKABLE QString getStartPageAdData() const { return m_startPageAdData; }
    Q_INVOKABLE QString getStartPageClickUrl() const { return m_startPageClickUrl; }
    // The loading picture as a picture-advert text; never waits on the network.
    Q_INVOKABLE QString getCmsAdUrl();
    Q_INVOKABLE QString getStartPageDetail() const;
    Q_INVOKABLE void SetMonitorData(QJsonArray events, QString eventType);
    Q_INVOKABLE QString getMonitorUrl(int second);
    Q_INVOKABLE QString getMonitorEventType() const { return m_monitorEventType; }
    Q_INVOKABLE QString getImgHtmlAd(QString imageUrl, QString clickUrl) const;
    // Where getMonitorUrl takes the browser's user agent from; null restores the web
    // engine's off-the-record profile, read once.
    static void setUserAgentSource(std::function<QString()> source);
    // The browser's user agent from that source; the fixed fallback when it gives nothing.
    static QString monitorUserAgent();
    // The text of an impression report request: {"UserAgent": agent, "url": address}.
    static QString monitorReportText(const QString &userAgent, const QString &url);

    // --- EPG item, time-shift, rights and programme tables ---
    Q_INVOKABLE void setEpgProgramTitle(QString title) { m_epgProgramTitle = title; }
    Q_INVOKABLE void setEpgChannelURL(QString url) { m_epgChannelURL = url; }
    Q_INVOKABLE void setEpgProgramID(QString id) { m_epgProgramID = id; }
    Q_INVOKABLE QString getEpgProgramTitle() const { return m_epgProgramTitle; }
    Q_INVOKABLE QString getEpgChannelURL() const { return m_epgChannelURL; }
    Q_INVOKABLE QString getEpgProgramID() const { return m_epgProgramID; }
    Q_INVOKABLE void setEpgVideoStartTime(QString startTime) { m_epgVideoStartTime = startTime; }
    Q_INVOKABLE void reqCurrentEpgVideoStartTime();
    Q_INVOKABLE void reqLiveStartTime();
    Q_INVOKABLE void reqCurPlayingItemId();
    Q_INVOKABLE void resetTimeShiftData();
    void setTimeShiftData(const std::string &key, const std::string &value);
    Q_INVOKABLE QString getTimeShiftData(QString key) const;
    Q_INVOKABLE void refreshLiveBookStatus(QString startTime, QString channel, bool booked);
    // The programmes of the current channel on the day of the key (start of a local day,
    // decimal seconds): (start, end) from the day start -> title.
    const QMap<QPair<int, int>, QString> &getProgramTimeInfo(const std::string &dayKey);
    void setProgramTimeInfo(QPair<int, int> times, QString title) { m_programTimeInfo.insert(times, title); }
    Q_INVOKABLE void clearProgramTimeInfo();
    void setTimeCheckCopyright(QString channel, QJsonArray windows);
    QJsonArray getTimeCheckCopyright(QString channel) const { return m_timeCheckCopyright.value(channel); }
    Q_INVOKABLE void clearTimeCheckCopyright() { m_timeCheckCopyright.clear(); }
    void setChannelWeekInfo(const std::string &key, const std::string &text);
    std::string getChannelWeekInfo(const std::string &key) const;
    Q_INVOKABLE void setChannelVipFlat(QString channel, int flag);
    Q_INVOKABLE int getChannelVipFlag(QString channel) const { return m_channelVipFlag.value(channel, -1); }
    Q_INVOKABLE void setCurrMediaVipFlag(QString flag);
    Q_INVOKABLE QString getCurrMediaVipFlag() const { return m_currMediaVipFlag; }
    Q_INVOKABLE void setCurrentProgramBeginEndTime(qint64 beginTime, qint64 endTime);
    Q_INVOKABLE qint64 getCurrentProgramBeginTime() const { return m_mediaPlayerData->beginTime; }
    Q_INVOKABLE qint64 getCurrentProgramEndTime() const { return m_mediaPlayerData->endTime; }
    Q_INVOKABLE QString getLookBackTimeInfo() const;

    // --- Dates ---
    Q_INVOKABLE qint64 getOneDayZeroSecond(qint64 seconds) const;
    Q_INVOKABLE qint64 getCurrentDateOfSeconds() const;
    Q_INVOKABLE QString getMonthAndDay(qint64 seconds) const;
    Q_INVOKABLE QString stringTimeToSecsSinceEpoch(QString time, QString format) const;

    // --- Red packet ---
    Q_INVOKABLE bool isPopRedPacket();
    Q_INVOKABLE bool getPopRedPacketType() const { return m_popRedPacketType; }
    Q_INVOKABLE bool isPopRedPacketInTime();
    Q_INVOKABLE bool isPopRedPacketChannelTitle();
    Q_INVOKABLE void initChannelTitleList();
    Q_INVOKABLE void initSrttingChannelTitle();
    Q_INVOKABLE void writeChannelTitleToSetting(QString title, bool popped);
    QStringList poppedChannelTitles() const { return m_poppedChannelTitles; }

    // The engine's kind of the media it plays now (OrvaMedia::Type), -1 for none.
    int currentMediaType() const { return m_currentMediaType; }
    // The last play-state code the player control model announced, -1 before the first.
    int playerStatus() const { return m_playerStatus; }
    const std::vector<PasterAdvert> &pasterAdverts() const { return m_pasterAdverts; }

    // Parses the VDN answer of a live channel into the record; false when it does not allow
    // the play (playError then says why). Look-back plays use it too.
    bool parseLiveVdn(const std::string &answer);
    // The address without the first "&"-separated part that begins with the prefix.
    static std::string delUrlParam(const std::string &url, const std::string &prefix);

public slots:
    bool getHasCmsAd() const { return m_hasCmsAd; }
    // Turning it on starts the loading picture's lookup, so the start page need not wait.
    void setHasCmsAd(bool hasCmsAd);
    void slotPlayerStatusChanged(int status, QString parameter = QString());
    // Fed by the player manager's signals (connected by signature text, hence slots).
    void setIsSupportShifttime(bool support);
    void setMediaCurrentBitrate(QString bitrate);
    void reqSetMediaListBitrates(QString bitrates) { setMediaListBitrates(bitrates); }

signals:
    // Carries the object's own record, which changes with the next play reply: connect it
    // directly only (never queued) and copy the record before the slot returns.
    void sigPlayMedia(const MediaPlayerData *data);
    void sigAppendMedia(std::shared_ptr<OrvaMedia> media);
    void sigCurrentChannel(QString channel);
    void sigCurrentItemID(QString itemID);
    void isMediaLoaddownChanged(bool loaded);
    void isMediaSavedChanged(bool saved);
    void sigLoadingDataState(int nLoadedDataState, QString errCode);
    void sigChangeNewMediaState();
    void mediaTitleInfoChanged(QString title);
    void loadMediaTitleInfoChanged(QString title);
    void mediaTypeChanged(int type);
    void isSupportShifttimeChanged(bool support);
    void isHaveCopyRightChanged(bool haveCopyRight);
    void mediaCurrentBitrateChanged(QString bitrate);
    void mediaListBitratesChanged(QString bitrates);
    void sigHaveNoNetworkOnReqData();
    void sigPlayerStatusChanged(int nStatus, QString strParameter = QString());
    void sigCurrentMediaTypeChanged(int kind);
    void vodVdnRequestFailed(OrvaError error);
    void sigClosePlayerWarmTip();
    void sigVodPlayerinsightEvent(OrvaError error);
    void sigVideoItemIdChanged(QString strItemId);
    void sigRefreshProgramItemStatus(QString startTime, QString curChannel);
    void sigIsPlayingAd(bool playing);
    void sigPopDataChanged(QString popData);
    void sigBannerDataChanged(QString bannerData);
    void sigCornerDataChanged(QString cornerData);
    void sigPauseDataChanged(QString pauseData);
    void sigPlayListBannerDataChanged(QString playListBannerData);
    void sigTextOneClickUrlChanged(QString text, QString url);
    void sigTextTwoClickUrlChanged(QString text, QString url);
    void sigCurrentAdTimeChanged(int remainSeconds);
    void sigLoadingNewMedia(QString mediaJsonInfo);
    void sigReplayCurrentMedia(QString sessionKey);
    void sigClickEvent(QString data);
    void sigVSourceTypeChanged(int nVSourceType, QString param = QString(), bool bDelOldSource = false);
    void sigSetFullScreen(bool isFullScreen);
    void sigPlayerAction(QJsonObject action);
    void sigSegmentsChanged(QString segmentsInfo, int totalLength);
    void sigPlayFailed(OrvaError error);
    void sigLoginStatusChanged(bool nStatus, bool bVip = false);

private:
    // Play information by play type (commediadata_live.cpp, _lookback.cpp, _vod.cpp).
    void parseMediaData(const QJsonObject &info);
    void parseLiveMediaData(const QJsonObject &info);
    void parseBackMediaData(const QJsonObject &info);
    void parseTimeShiftMediaData(const QJsonObject &info);
    void parseVodMediaData(const QJsonObject &info);
    void parseVodVdn(const std::string &answer, bool keepShownTitle);
    void reportOutcome();

    // Steps that several play types share.
    void readPlayHeader(const QJsonObject &info);
    void readPlayFailure(const QJsonObject &info);
    void readChannelTitle(const QJsonObject &info);
    void readChannelId(const QJsonObject &info);
    void readCollect(const QJsonObject &info);
    void readProgrammeLength(const QJsonObject &info);
    void readCommonIds(const QJsonObject &info);
    void storeViewerLocation(const QJsonObject &answer);
    void storeClientSid(const std::string &sid);
    // A status the answer refuses: the row of that status, else `other`, gives type and word.
    struct StatusRefusal
    {
        int status;
        ORVA_ERR type;
        const char *word;
    };
    void refuseStatus(std::initializer_list<StatusRefusal> rows, const StatusRefusal &other, const QString &status,
                      const QString &ack);
    void failPlay(ORVA_ERR type, const QString &message);
    void startCmsLookup();

    std::unique_ptr<MediaPlayerData> m_mediaPlayerData;
    std::vector<PasterAdvert> m_pasterAdverts;
    int m_downLoadType = 3;
    int m_downLoadVideoCount = 0;
    bool m_vdnFailed = false;
    QString m_httpDnsErrorIp;
    OrvaError m_playError;
    QString m_downLoadTitle = QStringLiteral("");
    QString m_currentChannel;
    QString m_backChannel;
    QString m_currentItemID;
    bool m_isMediaLoaddown = false;
    bool m_isMediaSaved = false;
    int m_mediaType = -1;
    QString m_mediaTitleInfo;
    QString m_loadMediaTitleInfo;
    QString m_channelTitle;
    // The title the viewer's own request gave: for a live play the channel's name.
    QString m_requestedTitle;
    QString m_epgProgramTitle;
    QString m_epgChannelURL;
    QString m_epgProgramID;
    bool m_isSupportShifttime = false;
    bool m_isHaveCopyRight = true;
    QString m_mediaCurrentBitrate;
    QString m_mediaListBitrates;
    QString m_popData;
    QString m_bannerData;
    QString m_cornerData;
    QString m_pauseData;
    QString m_startPageAdData;
    QString m_startPageClickUrl;
    QString m_playListBannerData;
    QString m_textOneClickUrl;
    QString m_textTwoClickUrl;
    QString m_pasterClickUrl;
    qint64 m_adDuration = 0;
    int m_remainAdTime = 0;
    bool m_isPlayingAd = false;
    bool m_hasCmsAd = false;
    bool m_hasStartPageAd = false;
    bool m_talkRemark = false;
    bool m_spaceKeyEnable = false;
    bool m_hasAfterAd = false;
    bool m_canReqBannerAd = false;
    bool m_haveBackMedia = false;
    QStringList m_arguments;
    QStringList m_poppedChannelTitles;
    // Read from the settings on first need rather than at construction, so that making the
    // object never opens the settings.
    bool m_poppedTitlesLoaded = false;
    QStringList m_redPacketWindows;
    bool m_popRedPacketType = false;
    std::multimap<int, std::string> m_monitorUrls;
    QString m_monitorEventType;
    int m_currentMediaType = -1;
    QMap<QPair<int, int>, QString> m_programTimeInfo;
    std::map<std::string, std::string> m_timeShiftData;
    QMap<QString, QJsonArray> m_timeCheckCopyright;
    std::map<std::string, std::string> m_channelWeekInfo;
    QMap<QString, int> m_channelVipFlag;
    int m_playerStatus = -1;
    QString m_epgVideoStartTime;
    QString m_currMediaVipFlag;
    QString m_sharedId;
    SourceType m_sourceType = SOURCE_NONE;
    QString m_lastMediaInfo;
    // The day key the programme table was built from; empty when it was not built here.
    std::string m_programTimeDayKey;
    std::unique_ptr<CmsPictureLookup> m_cmsLookup;
};
