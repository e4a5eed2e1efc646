#pragma once

#include "mediaplayerdata.h"
#include "orvaerror.h"
#include "orvamedia.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QMap>
#include <QObject>
#include <QPair>
#include <QString>
#include <QStringList>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <vector>

// One pre-roll or post-roll advert as the advert objects build it.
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
// commediadata_lookback.cpp (look-back and time shift) and commediadata_vod.cpp (on demand).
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
    Q_INVOKABLE void setIsSupportShifttime(bool support);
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
    // "startTime=%1,endTime=%2" with the record's look-back begin and end.
    Q_INVOKABLE QString getLookBackTimeInfo() const;
    // The EPG programme chosen in the side panel.
    Q_INVOKABLE void setEpgProgramTitle(QString strEpgProgramTitle) { m_epgProgramTitle = strEpgProgramTitle; }
    Q_INVOKABLE QString getEpgProgramTitle() const { return m_epgProgramTitle; }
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
    Q_INVOKABLE void setMediaCurrentBitrate(QString bitrate);
    Q_INVOKABLE void reqSetMediaListBitrates(QString bitrates) { setMediaListBitrates(bitrates); }
    Q_INVOKABLE void setMediaListBitrates(QString bitrates);
    Q_INVOKABLE void setLastLiveBitrate(QString bitrate);
    Q_INVOKABLE void setSPACEKeyEnable(bool isEnable) { m_spaceKeyEnable = isEnable; }
    Q_INVOKABLE bool getSPACEKeyEnable() const { return m_spaceKeyEnable; }
    Q_INVOKABLE QString getSharedUrls();
    Q_INVOKABLE void getArguments() {}
    void setArguments(const QStringList &arguments) { m_arguments = arguments; }
    QStringList arguments() const { return m_arguments; }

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
    Q_INVOKABLE bool getHasStartPageAd();
    Q_INVOKABLE int getChannelVipFlag(QString channel);

    // Parses the VDN answer of a live channel into the record; false when it does not allow
    // the play (playError then says why). Look-back plays use it too.
    bool parseLiveVdn(const std::string &answer);
    // The address without the first "&"-separated part that begins with the prefix.
    static std::string delUrlParam(const std::string &url, const std::string &prefix);

public slots:
    bool getHasCmsAd() const { return m_hasCmsAd; }
    void setHasCmsAd(bool hasCmsAd) { m_hasCmsAd = hasCmsAd; }
    void slotPlayerStatusChanged(int status, QString parameter = QString());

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
};
