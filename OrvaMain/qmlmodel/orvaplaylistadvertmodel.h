#pragma once

#include "OrvaMain/qmlmodel/commodel.h"

#include <Poco/JSON/Object.h>
#include <QJsonObject>
#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class AdBase;

// The play-list and advert model ("pa_server"): play requests by source page and their
// replies, media-account and payment notices, multi-angle play, player tab views, playlists,
// download lists and the advert requests.
// Members defined beyond orvaplaylistadvertmodel.cpp: orvaplaylistadvertmodel_multiangle.cpp
// (`reqMultiVideo`, `playMultiVideo`); orvaplaylistadvertmodel_playlist.cpp
// (`reqGetPlaylistTableInfo`, `reqMoreVsetList`, `reqSavePageMediaSetList`,
// `platlistVMSTableData`, ...); orvaplaylistadvertmodel_tabview.cpp (`changePlayerTabView`,
// `generatePlayerTabViewData`, `playerTabViewData`, `reqMatchDetail`, ...).
class OrvaPlayListAdvertModel : public ComModel
{
    Q_OBJECT

public:
    // Set-up and seams (orvaplaylistadvertmodel.cpp; initAdObject in orvaplaylistadvertmodel_advert.cpp).
    OrvaPlayListAdvertModel(ITaskHub *taskHub, QObject *parent);
    ~OrvaPlayListAdvertModel() override;

    void initAdObject();
    void initialize();

    // The command ids in the order their reply handlers were registered.
    const std::vector<int> &registrationOrder() const { return m_registrationOrder; }

    // Seams. The duplicate gate's time of day (milliseconds since local midnight), the network
    // state, and the two construction timers; reset by resetProcessState.
    static void setTimeOfDaySource(std::function<int()> source);
    static void setNetworkSource(std::function<bool()> source);
    static void setTimerIntervals(int popAdvertMs, int cmsImageMs);
    // The clock of the report budget, in milliseconds.
    static void setReportClock(std::function<qint64()> source);
    // Forgets the duplicate gate and restores every seam, as at process start.
    static void resetProcessState();

    // Play requests by source page (orvaplaylistadvertmodel_play.cpp).
    Q_INVOKABLE void reqPlayVideoLibraryMedia(const QString &mediaInfo);
    Q_INVOKABLE void reqPlayDetailPageMedia(const QString &mediaInfo);
    Q_INVOKABLE void reqPlayWebPageMedia(const QString &mediaInfo);
    Q_INVOKABLE void reqPlayEPGPageMedia(const QString &mediaInfo);
    Q_INVOKABLE void reqPlayOrvaServiceMedia(const QString &mediaInfo);
    Q_INVOKABLE void reqPlayUserCenterMedia(const QString &mediaInfo, bool isDownFile = false);
    Q_INVOKABLE QString reqGetParams() const { return m_playParams; }
    Q_INVOKABLE void reqPlayVideoHumanChange(const QString &mediaInfo);
    Q_INVOKABLE void userClickNextVideo();
    Q_INVOKABLE void reqClickEvent(const QString &data);
    Q_INVOKABLE int getScreenWidth();
    Q_INVOKABLE int getScreenHeight();
    Q_INVOKABLE float getScreenScale() { return 1.0f; }
    Q_INVOKABLE void setText(const QString &text);
    Q_INVOKABLE qint64 getServiceTime();
    Q_INVOKABLE qlonglong getUnixTime(const QString &strTime);
    Q_INVOKABLE void reqPlayMedia(Poco::JSON::Object::Ptr result);

    // Media account and payment (orvaplaylistadvertmodel_account.cpp).
    Q_INVOKABLE void reqAddSubscription(const QString &mediaInfo);
    Q_INVOKABLE void reqDelSubscription(const QString &mediaInfo);
    Q_INVOKABLE void reqSubscriptionInfo(const QString &mediaInfo);
    Q_INVOKABLE void reqAddLikeVideo(const QString &mediaInfo);
    Q_INVOKABLE void reqDelLikeVideo(const QString &mediaInfo);
    Q_INVOKABLE void reqMediaVideoInfo(const QString &mediaInfo);
    Q_INVOKABLE void reqMediaVideoLikedInfos(const QString &mediaJsonInfo);
    Q_INVOKABLE void reqCanelCard(const QString &strCardNo, const QString &strCardPwd);
    Q_INVOKABLE void reqCheckPaymentStatus(const QString &strOrderInfo);
    Q_INVOKABLE void replyPaymentLoginStatus(const QString &loginInfo);
    Q_INVOKABLE void replyUserAuthStatus(const QString &userAuthInfo);
    Q_INVOKABLE void replyPaymentStatus(const QString &paymentInfo);
    Q_INVOKABLE void reqPaymentLogin(Poco::JSON::Object::Ptr result);
    Q_INVOKABLE void reqPayment(Poco::JSON::Object::Ptr result);
    Q_INVOKABLE void reqUserAuth(Poco::JSON::Object::Ptr result);
    Q_INVOKABLE void reqShowPreparePayemntDialog(Poco::JSON::Object::Ptr result);
    Q_INVOKABLE void reqSkipPlayAd(Poco::JSON::Object::Ptr result);

    // Multi-angle play, tab views, playlists and download lists (_multiangle.cpp, _tabview.cpp, _playlist.cpp).
    Q_INVOKABLE void reqMultiVideo(const QString &data);
    Q_INVOKABLE void reqMatchDetail(const QString &mediaInfo);
    Q_INVOKABLE void reqInterestListByItemId(const QString &itemId);
    Q_INVOKABLE void reqMoreVsetList(const QString &strJsonData);
    Q_INVOKABLE void reqGetPlaylistTableInfo(const QString &setid, int page, int count = 50);
    Q_INVOKABLE void reqSavePageMediaSetList(const QString &strSetId, int nSaveType, int startPage,
                                             int itemNumInOnePage);
    Q_INVOKABLE void reqShowDownLoadPage();
    Q_INVOKABLE void reqDownloadlistInfo();
    Q_INVOKABLE QString reqUpdateMonths(int curYear);
    Q_INVOKABLE QString reqEpisodeTabModel();

    // Not called from QML (by group: _play.cpp, _multiangle.cpp, _tabview.cpp, _advert.cpp).
    bool isInvalidData(const QString &mediaInfo, bool allowOffline);
    void userCenterClickEvent(const QString &mediaInfo);
    void replyMediaInfoFromUI(const QString &mediaInfo);
    void replyMediaInfoFromServer(const QString &status, const QString &message, int type, const QString &data);
    bool checkSessionIdIsValid(Poco::JSON::Object::Ptr result);
    void playMultiVideo(const QJsonObject &angle);
    bool generatePlayerTabViewData(QJsonObject &description);
    void setAdData(int adType, const std::string &text);
    void setPreAdData(const QString &playerVideoData);
    // The advert object of a kind; null for a kind without one.
    AdBase *advert(int adType) const;
    // The kinds in the order their objects were made.
    const std::vector<int> &adObjectOrder() const { return m_adObjectOrder; }
    // At most this many impression reports leave in one second.
    static constexpr int kMaxReportsPerSecond = 8;

public slots:
    // orvaplaylistadvertmodel_play.cpp; changePlayerTabView in _tabview.cpp, loadDetailUrl in _playlist.cpp.
    void slotReplayCurrentMedia(QString sessionKey);
    QString getPlaySessionId() const { return m_playSessionId; }
    void cleanSessionId() { m_playSessionId.clear(); }
    void initDesktopVideo();
    bool isSupportShift(const QString &strChannel);
    void slotLoadingStatistics(Poco::JSON::Object::Ptr result);
    void changePlayerTabView(const QString &mediaInfo);
    QString loadDetailUrl();

    // The advert requests: reqPopAdInfo to reqPlayerIconAdInfo and the last two in orvaplaylistadvertmodel.cpp,
    // the others in _advert.cpp.
    void reqPopAdInfo();
    void reqPauseAdInfo();
    void reqAfterAdInfo();
    void reqBannerAdInfo();
    void reqPlayListBannerAdInfo();
    void reqPlayerIconAdInfo();
    void reqStartPageAdInfo();
    void reqMonitorAdInfo(const QString &jsonStr);
    void reqAdMasterAdInfo(const QString &strData);
    void closeAdvert(int adType);
    void showAdvert(int adType);
    void startPasterMonitor();
    void reqSaveCmsImage();
    void asyncInitData();

signals:
    void sigPlayVideoHumanChange(QString mediaInfo);
    void sigPlaylistTableInfo(QString errMsgStr, QString playlist);
    void sigPlaylistExpandInfo(QString errMsgStr, QString playlist);
    void sigMoreVSetList(QString validTimestamp, QString strJsonData);
    void sigSavePageMediaSetList(QString errMsgStr, QString errTypeStr, QString strSetId, int nSaveType,
                                 QString jsonMediaSetData, QString jsonMediaListData,
                                 QString jsonMediaColumnYearAndMonth);
    void sigSetPlayerTabViewData(int nTabViewType, QString param1 = QString(), QString param2 = QString(),
                                 QString param3 = QString(), QString strAdid = QString());
    void sigRefreshMatchData(int nTabViewType, QString param = QString());
    void sigInterestList(QString param);
    void sigShowDownLoadPage(int type);
    void sigGetDownloadListInfo(QString errMsgStr, QString listData, int nListTotal);
    void sigGetDownloadEpisodeInfo(QString errMsgStr, QString episodeData);
    void sigGetDownloadSignleInfo(QString errMsgStr, QString listData);
    void sigGetDownloadError();
    void sigCloseAd(int adType);
    void sigSetIconAdData(QString strData);
    void sigActiveWindow();
    void sigReplyAddScription(bool bSuccess, QString strData = QString());
    void sigMediaSubcriptionInfo(bool bSuccess, QString strData = QString());
    void sigReplyDelScription(bool bSuccess, QString strData = QString());
    void sigReplyAddLikeVideo(bool bSuccess, QString strData = QString(), QString videoGuId = QString());
    void sigReplyDelLikeVideo(bool bSuccess, QString strData = QString(), QString videoGuId = QString());
    void sigReplyMediaVideoInfo(bool bSuccess, QString strData = QString());
    void sigReplyMediaVideosLikedInfo(bool bSuccess, QString videoNumberId = QString(),
                                      QString strData = QString());
    void sigReplyCancelCard(bool bSuccess, QString strData = QString());
    void sigReplyPaymentStatus(bool bSuccess, QString strData = QString());
    void sigPaymentLogin();
    void sigPaymentInfo(QString strPaymentInfo);
    void sigReqUserAuth(QString strUserAuthInfo);
    void sigShowPreparePaymentDialog(QString strPaymentInfo);
    void sigSkipPlayAd();

private:
    using Handler = void (OrvaPlayListAdvertModel::*)(Poco::JSON::Object::Ptr);
    // Sending, seams and ids (orvaplaylistadvertmodel.cpp; takeReportBudget in _advert.cpp, resetDuplicateGate
    // in _play.cpp).
    void registerReply(int commandId, Handler handler);
    void send(unsigned long commandId, const Poco::DynamicStruct &params);
    bool networkUp() const;
    static int timeOfDayMs();
    static qint64 reportClockMs();
    // Whether one more report may leave in this second; the first refusal of a second is logged.
    bool takeReportBudget();
    static void resetDuplicateGate();
    // A new id from the service clock in milliseconds, above the previous one.
    static QString nextId(qint64 &previous);

    // Request helpers (_play.cpp, then _account.cpp).
    // One play request of a page: tab view first where the page asks for it, then the check.
    bool playRequest(unsigned long commandId, const char *pageKey, const QString &mediaInfo, bool tabViewFirst,
                     bool allowOffline);
    void sendAccountRequest(unsigned long commandId, const char *operation, const QString &argument,
                            const char *requiredKey, const char *paramKey, const char *errorLabel);
    void answerNotice(unsigned long commandId, const QString &data);

    // Reply handlers, in table order: adverts in _advert.cpp (setIconAdData in orvaplaylistadvertmodel.cpp),
    // lists in _playlist.cpp, tab views in _tabview.cpp, the account in _account.cpp.
    void setPopAdData(Poco::JSON::Object::Ptr result);
    void setStartPageAdData(Poco::JSON::Object::Ptr result);
    void setPauseAdData(Poco::JSON::Object::Ptr result);
    void setAfterAdData(Poco::JSON::Object::Ptr result);
    void setBannerAdData(Poco::JSON::Object::Ptr result);
    void setIconAdData(Poco::JSON::Object::Ptr result);
    void setPlayListBannerAdData(Poco::JSON::Object::Ptr result);
    void setVodTextAdData(Poco::JSON::Object::Ptr result);
    void playlistFromService(Poco::JSON::Object::Ptr result);
    void playlistFromUserCenter(Poco::JSON::Object::Ptr result);
    void playlistFromInner(Poco::JSON::Object::Ptr result);
    void playlistFromWeb(Poco::JSON::Object::Ptr result);
    void playlistFromEPG(Poco::JSON::Object::Ptr result);
    void getMoreVsetList(Poco::JSON::Object::Ptr result);
    void platlistVMSTableData(Poco::JSON::Object::Ptr result);
    void getVSetListUserFavor(Poco::JSON::Object::Ptr result);
    void GetDownLoadList(Poco::JSON::Object::Ptr result);
    void playerTabViewData(Poco::JSON::Object::Ptr result);
    void replyAddSubscription(Poco::JSON::Object::Ptr result);
    void replyMediaSubscriptionInfo(Poco::JSON::Object::Ptr result);
    void replyDelSubscription(Poco::JSON::Object::Ptr result);
    void replyAddLikeVideo(Poco::JSON::Object::Ptr result);
    void replyDelLikeVideo(Poco::JSON::Object::Ptr result);
    void replyMediaVideoInfo(Poco::JSON::Object::Ptr result);
    void replyMediaVideoLikedInfos(Poco::JSON::Object::Ptr result);
    void replyCancelCard(Poco::JSON::Object::Ptr result);
    void replyCheckPaymentStatus(Poco::JSON::Object::Ptr result);
    void playerTabMatchData(Poco::JSON::Object::Ptr result);
    void playerIterestListData(Poco::JSON::Object::Ptr result);

    std::vector<int> m_registrationOrder;
    QString m_playSessionId;
    qint64 m_lastPlaySessionMs = 0;
    QString m_lastSessionKey;
    QString m_playParams;
    QString m_lastTabViewTimestamp;
    qint64 m_lastTabViewMs = 0;
    QString m_detailUrl;
    std::map<int, std::shared_ptr<AdBase>> m_adverts;
    std::vector<int> m_adObjectOrder;
    qint64 m_reportSecond = -1;
    int m_reportsInSecond = 0;
};
