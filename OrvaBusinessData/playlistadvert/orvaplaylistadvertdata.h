#pragma once

#include "OrvaBusinessData/common/commandresult.h"
#include "OrvaBusinessData/common/iorvabusinessdata.h"
#include "OrvaBusinessData/common/orvabusinessdata_global.h"

#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

class AdvertData;
class CVideoOnPlayList;
class IAdvertFetcher;
class IPlaylistUserData;
class IOrvaCommonData;
class CUsercenterFactory;
class KtVideo;

// The business object of group 0: play lists, adverts and the play request of the player page.
// Every command of the group reaches handleMessage, which hands it to the handler of its id.
// Members defined beyond orvaplaylistadvertdata.cpp: orvaplaylistadvertdata_advert.cpp (the advert
// commands of group 0).
class ORVABUSINESSDATA_EXPORT OrvaPlayListAdvertData : public IOrvaBusinessData
{
public:
    explicit OrvaPlayListAdvertData(IOrvaCommonData *commonData);
    ~OrvaPlayListAdvertData() override;

    // Makes the playlist coordinator and the advert fetcher; false when the coordinator lacks a part.
    bool Init();
    void InitTask();
    CVideoOnPlayList *playList() const { return m_playList.get(); }
    void dispatchTask(InputMessage &message) override;

    int emptyTask(InputMessage &message, CommandResult &result);
    int handleMessage(InputMessage &message, CommandResult &result);
    // Whether handleMessage has a handler in place for the id.
    bool handles(unsigned long long id) const;

    // Called on the main thread while the group-0 worker runs: it may read only state that is
    // guarded for that.
    std::string GetStartPageAdInfo();

    // Also makes the user data of the handlers read through that factory.
    void setUsercenterFactory(CUsercenterFactory *factory);
    CUsercenterFactory *usercenterFactory() const { return m_usercenterFactory; }
    void setPlaylistUserDataForTest(std::shared_ptr<IPlaylistUserData> userData);
    void setCurrentRecordForTest(std::shared_ptr<KtVideo> record) { m_pMediaVideo = std::move(record); }

    // Play requests of the six source pages (orvaplaylistadvertdata_play.cpp).
    int LoadPlaylistFromCatalog(InputMessage &message, CommandResult &result);
    int LoadPlatlistFromListInner(InputMessage &message, CommandResult &result);
    int LoadPlaylistFromWeb(InputMessage &message, CommandResult &result);
    int LoadPlaylistFromEPG(InputMessage &message, CommandResult &result);
    int LoadPlaylistFromOrvaService(InputMessage &message, CommandResult &result);
    // A play-history entry resumes at the position stored with it.
    int LoadPlaylistFromUserCenture(InputMessage &message, CommandResult &result);

    // Video-set pages, related list and download list (orvaplaylistadvertdata_lists.cpp). Each
    // answers under its own id, "SUCCESS" 0 alone on failure.
    int GetPlaylistTableData(InputMessage &message, CommandResult &result);
    int LoadMoreVsetList(InputMessage &message, CommandResult &result);
    int OnGetVSetList(InputMessage &message, CommandResult &result);
    int LoadInterestListByItemId(InputMessage &message, CommandResult &result);
    int GetDownLoadListData(InputMessage &message, CommandResult &result);

    // The play request (orvaplaylistadvertdata_play.cpp). Every play is answered under
    // PlayMediaReply, or by a login (LoginFirstNotice) or payment (PaymentDialogNotice) notice.
    bool dealVodVideo(InputMessage &message, CommandResult &result, const QString &mediaJson,
                      const std::string &playSessionKey);
    bool reqSendMediaPlayInfo(std::shared_ptr<KtVideo> record, InputMessage &message, CommandResult &result);
    void reqLoginToUi(const std::string &sessionId, InputMessage &message, CommandResult &result);
    void reqShowPaymentDialogToUi(std::shared_ptr<KtVideo> record, InputMessage &message, CommandResult &result);
    void reqShowUserAuthDialogToUi(const std::string &sessionId);
    void reqShowPreparePaymentDialogToUi(const std::string &sessionId, bool bPlayingAd);
    void reqSkipAdToUi(const std::string &sessionId);
    int replyPaymentLoginStatus(InputMessage &message, CommandResult &result);
    int replyUserAuthStatus(InputMessage &message, CommandResult &result);
    int replyPaymentStatus(InputMessage &message, CommandResult &result);

    // The pre-roll advert of one play (orvaplaylistadvertdata_playlist.cpp). The task owns all it
    // uses, so it may outlive the play and this object; tasks fetch one at a time.
    std::function<std::string()> makePreRollTask(std::string key) const;
    std::string ThreadGetAdvertInfo(std::string key) const;

    // Media accounts, membership card, payment and match (orvaplaylistadvertdata_media.cpp).
    int addMediaSubscription(InputMessage &message, CommandResult &result);
    int delMediaSubscription(InputMessage &message, CommandResult &result);
    int getMediaSubscriptionInfo(InputMessage &message, CommandResult &result);
    int addLikeVideo(InputMessage &message, CommandResult &result);
    int delLikeVideo(InputMessage &message, CommandResult &result);
    int reqMediaVideoInfo(InputMessage &message, CommandResult &result);
    int reqMediaVideoLikedInfos(InputMessage &message, CommandResult &result);
    bool getMediaVideoLikedInfosFromServer(QStringList &videoIds, CommandResult &result);
    int reqCancelCard(InputMessage &message, CommandResult &result);
    int reqCheckPaymentStatus(InputMessage &message, CommandResult &result);
    int refreshPlayerMatchInfo(InputMessage &message, CommandResult &result);

    // The player page's side panel (orvaplaylistadvertdata_panel.cpp).
    int LoadPlayerVTypeInfo(InputMessage &message, CommandResult &result);
    bool getMultiVideoInfo(InputMessage &message, CommandResult &result, const QJsonObject &item);
    bool getMediaVideoInfo(InputMessage &message, CommandResult &result, const QJsonObject &item);
    bool getMediaSubscriptionInfo(InputMessage &message, CommandResult &result, const QJsonObject &item);
    bool getCustomizeVideoInfo(InputMessage &message, CommandResult &result, const QJsonObject &item);
    bool getGameDetail(InputMessage &message, CommandResult &result, const QJsonObject &item);

    // A channel's guide (orvaplaylistadvertdata_playlist.cpp). The guide request has no source
    // and is answered as failed; the booked marks ask the subscription lookup.
    int LoadChannelEPGINF(InputMessage &message, CommandResult &result);
    // Part of the business object's interface, though nothing in the program calls it.
    std::string addScheduleStatusFromEPG(const std::string &channelId, const std::string &epgText);
    // Whether a subscription with this id exists; none is booked without it.
    void setScheduleLookup(std::function<bool(const std::string &)> lookup) { m_scheduleLookup = std::move(lookup); }

    // Text helpers of the play-list side.
    static std::string GetLocalTextFile(const std::string &path);
    static std::string GetVideoId(const std::string &jsonText, int &videoType, const std::string &key);
    static std::string PostionToString(int position);

    // How long after the stream information a pre-roll advert may still join the reply.
    void setAdvertDeadline(std::chrono::nanoseconds deadline) { m_advertDeadline = deadline; }

protected:
    using Handler = std::function<int(InputMessage &, CommandResult &)>;

    // Puts the handler of a group-0 command in place; an id outside the group's switch is ignored.
    void setHandler(unsigned long long cmd, Handler handler);

    // Where every play of a source page enters the pipeline.
    virtual bool handOverPlay(InputMessage &message, CommandResult &result, const QString &mediaText,
                              const std::string &sessionKey);

private:
    struct Route
    {
        const char *name;
        Handler handler;
        // A few commands pass their handler's own result on instead of 1.
        bool passOnResult;
    };

    // Runs the pipeline on the current record and stores its answer; a pipeline that throws
    // is answered as a failed play.
    void answerPlay(InputMessage &message, CommandResult &result);
    void replyPlayFailure(InputMessage &message, CommandResult &result, const std::string &sessionKey,
                          const QString &reason);
    void pushNotice(unsigned long long cmd, const std::string &data);
    // "yyyyMMddhhmm" of the local time, the first part of a subscription id.
    static std::string subscriptionTime(qint64 seconds);
    // Group-0 members that the other part files put in place.
    void installPlayHandlers();
    void installListHandlers();
    // The common steps of a page's play: its media key's text to the pipeline, or "SUCCESS" 0.
    int playFromPage(InputMessage &message, CommandResult &result, const char *mediaKey, const char *handler,
                     bool resumeFromHistory = false);
    // The failure reply of this family: "SUCCESS" 0 under the request's own id.
    void replyNoSuccess(InputMessage &message, CommandResult &result);
    void installMediaHandlers();
    void installPanelHandlers();
    // Needs the fetcher: run by Init.
    void installAdvertHandlers();

    IOrvaCommonData *m_commonData;
    CUsercenterFactory *m_usercenterFactory = nullptr;
    // Set once by Init and never replaced: the main thread and late pre-roll tasks read it.
    std::shared_ptr<IAdvertFetcher> m_advertFetcher;
    // The same object when it is the real fetcher; the advert commands need it.
    std::shared_ptr<AdvertData> m_advertData;
    std::unique_ptr<CVideoOnPlayList> m_playList;
    std::function<bool(const std::string &)> m_scheduleLookup;
    std::shared_ptr<std::mutex> m_preRollLock = std::make_shared<std::mutex>();
    std::chrono::nanoseconds m_advertDeadline = std::chrono::seconds(6);
    std::shared_ptr<KtVideo> m_pMediaVideo;
    std::unordered_map<unsigned long long, Route> m_routes;
    std::shared_ptr<IPlaylistUserData> m_userData;

protected:
    // Written by the six play-source handlers before they call dealVodVideo.
    std::string playSessionType;
    std::string playSessionBrief;
};

// Merges the album details of a set into the "data" of a page of its video list; the indented
// text holds only "data".
ORVABUSINESSDATA_EXPORT std::string addAlbumInfoToVsetInfo(std::string vsetInfo, std::string albumInfo);
