#pragma once

#include "OrvaBusinessData/common/commandresult.h"
#include "OrvaBusinessData/common/iorvabusinessdata.h"
#include "OrvaBusinessData/common/orvabusinessdata_global.h"

#include <functional>
#include <string>

class IOrvaCommonData;
class CUsercenterFactory;
class OrvaIndexWord;

// The business object of group 3, player side information: start-up queries, the main
// configuration, the update check, share links, programme guides, broadcast rights, the search
// box's word lists, feedback and live comments. Runs
// only on the group-3 worker. A command whose sender waits is answered exactly once.
// Members defined beyond orvaplayerotherinfodata.cpp: orvaplayerotherinfoepg.cpp (the programme
// guides: one channel's day for the guide dialog, and for the time bar);
// orvaplayerotherinfofeedback.cpp (the feedback dialog: the category list (GetFeedbackInfo) and
// the multipart post (SetFeedbackInfo)); orvaplayerotherinforights.cpp (the rights document of one
// channel and day); orvaplayerotherinfostart.cpp (the start-page experience page and its picture);
// orvaplayerotherinfotalk.cpp (live comments of the player page (GetLiveTalkInfo to
// ReqreqTalkInfo), through the live-comment service); orvaplayerotherinfowords.cpp (hot words
// (LoadHotWord) and search suggestions (LoadAssociationalWord)).
class ORVABUSINESSDATA_EXPORT OrvaPlayerOtherInfoData : public IOrvaBusinessData
{
public:
    using Clock = std::function<long long()>;
    using SubscriptionTest = std::function<bool(const std::string &programmeId)>;
    using PlayIdSource = std::function<std::string()>;

    explicit OrvaPlayerOtherInfoData(IOrvaCommonData *commonData);
    ~OrvaPlayerOtherInfoData() override;

    bool Init();
    void InitTask() {}
    void dispatchTask(InputMessage &message) override;

    void setUsercenterFactory(CUsercenterFactory *factory) { m_usercenterFactory = factory; }
    CUsercenterFactory *usercenterFactory() const { return m_usercenterFactory; }

    // "Now" of every handler, epoch seconds; the server-corrected clock by default.
    void setClock(Clock clock);
    // Whether a programme subscription with this id exists; none by default.
    void setSubscriptionTest(SubscriptionTest test);
    // The id of what plays now; empty by default.
    void setCurrentPlayIdSource(PlayIdSource source);
    // The time-out of the feedback post, in seconds.
    void setFeedbackTimeout(int seconds);

    bool IsFirstStart() const;

    int emptyTask(InputMessage &message, CommandResult &result);
    int OnStartIsFirstRun(InputMessage &message, CommandResult &result);
    int OnStartReqAdMsg(InputMessage &message, CommandResult &result);
    int reqMainConfig(InputMessage &message, CommandResult &result);
    int GetIsNeedUpdate(InputMessage &message, CommandResult &result);
    int receiveStatisticsInfo(InputMessage &message, CommandResult &result);
    int AsyncInitData(InputMessage &message, CommandResult &result);
    int MediaPlayerMsgHandler(InputMessage &message, CommandResult &result);
    int LoadChannelEPGINF(InputMessage &message, CommandResult &result);
    int OnMediaPlayerOneEPG(InputMessage &message, CommandResult &result);
    int OnVideoCopyrightOneDay(InputMessage &message, CommandResult &result);
    int LoadHotWord(InputMessage &message, CommandResult &result);
    int LoadAssociationalWord(InputMessage &message, CommandResult &result);
    int GetFeedbackInfo(InputMessage &message, CommandResult &result);
    int SetFeedbackInfo(InputMessage &message, CommandResult &result);
    int GetLiveTalkInfo(InputMessage &message, CommandResult &result);
    int SendLiveTalkInfo(InputMessage &message, CommandResult &result);
    int SendAgreeTalkInfo(InputMessage &message, CommandResult &result);
    int GetAndReqTalkInfo(InputMessage &message, CommandResult &result);
    int ReqreqTalkInfo(InputMessage &message, CommandResult &result);

    std::string GetOneDayShiftTimeEPG(const std::string &channel, long long instant);
    std::string GetVideoCopyrightOneDay(const std::string &channel, long long dayTime);

    // Whether the sender of a command waits for its answer.
    static bool waitsForAnswer(unsigned long long cmd);

private:
    void answer(const InputMessage &message, CommandResult &result);
    long long now() const;
    bool isSubscribed(const std::string &programmeId) const;
    std::string currentPlayId() const;

    IOrvaCommonData *m_commonData;
    CUsercenterFactory *m_usercenterFactory = nullptr;
    OrvaIndexWord *m_indexWord = nullptr;
    Clock m_clock;
    SubscriptionTest m_subscriptionTest;
    PlayIdSource m_playIdSource;
    int m_feedbackTimeout = 10;
    bool m_answered = false;
};
