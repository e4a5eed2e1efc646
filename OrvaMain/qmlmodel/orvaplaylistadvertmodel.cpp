/*
 * Requests adverts through the task hub and binds the answers and notices of many commands to
 * member functions. The constructor registers the handlers first, then starts two one-shot timers
 * and sends the initial data command. An advert request carries no parameters; its answer arrives
 * later at the handler registered for the same command id, as with reqPlayerIconAdInfo() and
 * setIconAdData(). Clock, network state and timer delays come from one process-wide set of
 * replaceable sources, shared by all instances of the model.
 */
#include "OrvaMain/qmlmodel/orvaplaylistadvertmodel.h"

#include "Common/base/common_global.h"
#include "Common/net/comnetserver.h"
#include "Common/nettool/comnettool.h"
#include "OrvaBusinessData/common/commandid.h"
#include "OrvaMain/qmlmodel/commediadata.h"
#include "OrvaMain/qmlmodel/modeltext.h"
#include "TaskHub/itaskhub.h"

#include <QDateTime>
#include <QDebug>
#include <QTime>
#include <QTimer>

namespace {

// The delays are in milliseconds: one minute for the pop-up advert and ten seconds for the CMS
// image.
constexpr int kPopAdvertMs = 60000;
constexpr int kCmsImageMs = 10000;

// An empty function means that the real source is used, so a default-constructed Seams gives
// normal behaviour.
struct Seams
{
    std::function<int()> timeOfDay;
    std::function<bool()> network;
    int popAdvertMs = kPopAdvertMs;
    int cmsImageMs = kCmsImageMs;
    std::function<qint64()> reportClock;
};

Seams &seams()
{
    // Created on first use, which spares callers any dependence on the initialization order of
    // globals.
    static Seams value;
    return value;
}

} // namespace

OrvaPlayListAdvertModel::OrvaPlayListAdvertModel(ITaskHub *taskHub, QObject *parent)
    : ComModel(taskHub, parent)
{
    // Handlers are registered before anything is sent, so an answer to the first command already
    // finds its reader.
    registerReply(cmd::GetPopAdInfo, &OrvaPlayListAdvertModel::setPopAdData);
    registerReply(cmd::GetStartPageAdInfo, &OrvaPlayListAdvertModel::setStartPageAdData);
    registerReply(cmd::GetPauseAdInfo, &OrvaPlayListAdvertModel::setPauseAdData);
    registerReply(cmd::GetAfterAdInfo, &OrvaPlayListAdvertModel::setAfterAdData);
    registerReply(cmd::GetBannerAdInfo, &OrvaPlayListAdvertModel::setBannerAdData);
    registerReply(cmd::GetIconAdInfo, &OrvaPlayListAdvertModel::setIconAdData);
    registerReply(cmd::GetPlayListBannerAdInfo, &OrvaPlayListAdvertModel::setPlayListBannerAdData);
    registerReply(cmd::GetVodTextAdInfo, &OrvaPlayListAdvertModel::setVodTextAdData);
    registerReply(cmd::LoadPlaylistFromOrvaService, &OrvaPlayListAdvertModel::playlistFromService);
    registerReply(cmd::LoadPlaylistFromUserCenture, &OrvaPlayListAdvertModel::playlistFromUserCenter);
    registerReply(cmd::LoadPlatlistFromListInner, &OrvaPlayListAdvertModel::playlistFromInner);
    registerReply(cmd::LoadPlaylistFromWeb, &OrvaPlayListAdvertModel::playlistFromWeb);
    registerReply(cmd::LoadPlaylistFromEPG, &OrvaPlayListAdvertModel::playlistFromEPG);
    registerReply(cmd::LoadMoreVsetList, &OrvaPlayListAdvertModel::getMoreVsetList);
    registerReply(cmd::GetPlaylistTableData, &OrvaPlayListAdvertModel::platlistVMSTableData);
    registerReply(cmd::OnGetVSetList, &OrvaPlayListAdvertModel::getVSetListUserFavor);
    registerReply(cmd::GetDownLoadListData, &OrvaPlayListAdvertModel::GetDownLoadList);
    registerReply(cmd::PlayLoadingNotice, &OrvaPlayListAdvertModel::slotLoadingStatistics);
    registerReply(cmd::LoadPlayerVTypeInfo, &OrvaPlayListAdvertModel::playerTabViewData);
    registerReply(cmd::addMediaSubscription, &OrvaPlayListAdvertModel::replyAddSubscription);
    registerReply(cmd::getMediaSubscriptionInfo, &OrvaPlayListAdvertModel::replyMediaSubscriptionInfo);
    registerReply(cmd::delMediaSubscription, &OrvaPlayListAdvertModel::replyDelSubscription);
    registerReply(cmd::addLikeVideo, &OrvaPlayListAdvertModel::replyAddLikeVideo);
    registerReply(cmd::delLikeVideo, &OrvaPlayListAdvertModel::replyDelLikeVideo);
    registerReply(cmd::reqMediaVideoInfo, &OrvaPlayListAdvertModel::replyMediaVideoInfo);
    registerReply(cmd::reqMediaVideoLikedInfos, &OrvaPlayListAdvertModel::replyMediaVideoLikedInfos);
    registerReply(cmd::reqCancelCard, &OrvaPlayListAdvertModel::replyCancelCard);
    registerReply(cmd::reqCheckPaymentStatus, &OrvaPlayListAdvertModel::replyCheckPaymentStatus);
    registerReply(cmd::refreshPlayerMatchInfo, &OrvaPlayListAdvertModel::playerTabMatchData);
    registerReply(cmd::LoadInterestListByItemId, &OrvaPlayListAdvertModel::playerIterestListData);
    registerReply(cmd::LoginFirstNotice, &OrvaPlayListAdvertModel::reqPaymentLogin);
    registerReply(cmd::PaymentDialogNotice, &OrvaPlayListAdvertModel::reqPayment);
    registerReply(cmd::UserAuthNotice, &OrvaPlayListAdvertModel::reqUserAuth);
    registerReply(cmd::PreparePaymentNotice, &OrvaPlayListAdvertModel::reqShowPreparePayemntDialog);
    registerReply(cmd::SkipAdvertNotice, &OrvaPlayListAdvertModel::reqSkipPlayAd);
    registerReply(cmd::PlayMediaReply, &OrvaPlayListAdvertModel::reqPlayMedia);

    // The delays are read once, here, so setTimerIntervals() affects only models constructed
    // afterwards. Passing this as the context object cancels a pending shot when the model is
    // destroyed.
    QTimer::singleShot(seams().popAdvertMs, this, &OrvaPlayListAdvertModel::reqPopAdInfo);
    QTimer::singleShot(seams().cmsImageMs, this, &OrvaPlayListAdvertModel::reqSaveCmsImage);
    asyncInitData();
}

// Members are destroyed only after this body has run, so the explicit clear lets the adverts go
// while the rest of the model is still alive.
OrvaPlayListAdvertModel::~OrvaPlayListAdvertModel()
{
    qDebug() << "OrvaMain Destruct" << "[" << "~OrvaPlayListAdvertModel" << "]";
    // The advert objects call back into the model: they go first.
    m_adverts.clear();
}

// Wraps the member function in a lambda bound to this model and notes the id, so
// m_registrationOrder lists the ids in the order of the calls.
void OrvaPlayListAdvertModel::registerReply(int commandId, Handler handler)
{
    m_registrationOrder.push_back(commandId);
    addHandlerFunc(commandId, [this, handler](CommandResult result) { (this->*handler)(result); });
}

void OrvaPlayListAdvertModel::setTimeOfDaySource(std::function<int()> source)
{
    seams().timeOfDay = std::move(source);
}

int OrvaPlayListAdvertModel::timeOfDayMs()
{
    // A replacement source must also return milliseconds since midnight: 01:00:00.500 is 3600500.
    return seams().timeOfDay ? seams().timeOfDay() : QTime::currentTime().msecsSinceStartOfDay();
}

void OrvaPlayListAdvertModel::resetProcessState()
{
    // Assigning a fresh Seams puts back all sources and both timer delays at once; timers already
    // running keep their delay.
    seams() = Seams();
    resetDuplicateGate();
}

void OrvaPlayListAdvertModel::setNetworkSource(std::function<bool()> source)
{
    seams().network = std::move(source);
}

void OrvaPlayListAdvertModel::setTimerIntervals(int popAdvertMs, int cmsImageMs)
{
    seams().popAdvertMs = popAdvertMs;
    seams().cmsImageMs = cmsImageMs;
}

void OrvaPlayListAdvertModel::setReportClock(std::function<qint64()> source)
{
    seams().reportClock = std::move(source);
}

qint64 OrvaPlayListAdvertModel::reportClockMs()
{
    // The fallback is wall-clock time, which can jump when the system clock is set.
    return seams().reportClock ? seams().reportClock() : QDateTime::currentMSecsSinceEpoch();
}

bool OrvaPlayListAdvertModel::networkUp() const
{
    return seams().network ? seams().network() : isHaveNetWork();
}

void OrvaPlayListAdvertModel::send(unsigned long commandId, const Poco::DynamicStruct &params)
{
    // The hub receives an address, not a copy. Many callers pass a temporary DynamicStruct, which
    // exists only until send() returns.
    if (m_taskHub)
        m_taskHub->addTask(commandId, &params);
}

QString OrvaPlayListAdvertModel::nextId(qint64 &previous)
{
    // Ids of one millisecond would match each other's replies: the next one is always higher.
    const qint64 now = serviceMSecs(ComNetTool::GetServiceMTime(true));
    // With previous at 1000, a clock reading of 1000 or 990 gives 1001, and 1500 gives 1500, so
    // ids rise even if the service time steps back. The guarantee holds per counter: two callers
    // with separate previous values can get the same id.
    previous = now > previous ? now : previous + 1;
    return QString::number(previous, 10);
}

void OrvaPlayListAdvertModel::initialize()
{
    // Media data must be set before this call, or the replay signal stays unconnected. Call it
    // once, since a second call adds a second connection and the slot would run twice per signal.
    // The queued connection runs the slot from the event loop, not inside the emitter.
    if (m_mediaData)
        connect(m_mediaData, &ComMediaData::sigReplayCurrentMedia, this,
                &OrvaPlayListAdvertModel::slotReplayCurrentMedia, Qt::QueuedConnection);
}

void OrvaPlayListAdvertModel::asyncInitData()
{
    send(cmd::AsyncInitData, Poco::DynamicStruct());
}

// Advert requests; the advert objects, their data and reports are in
// orvaplaylistadvertmodel_advert.cpp.

void OrvaPlayListAdvertModel::reqPopAdInfo()
{
    // The first call comes from a timer long after construction, when the program may already be
    // shutting down.
    if (g_exit.load())
        return;
    send(cmd::GetPopAdInfo, Poco::DynamicStruct());
}

void OrvaPlayListAdvertModel::reqPauseAdInfo()
{
    send(cmd::GetPauseAdInfo, Poco::DynamicStruct());
}

void OrvaPlayListAdvertModel::reqAfterAdInfo()
{
    send(cmd::GetAfterAdInfo, Poco::DynamicStruct());
}

void OrvaPlayListAdvertModel::reqBannerAdInfo()
{
    send(cmd::GetBannerAdInfo, Poco::DynamicStruct());
}

void OrvaPlayListAdvertModel::reqPlayListBannerAdInfo()
{
    // Emptied first: a medium without a play-list banner must not show the previous one.
    if (m_mediaData)
        m_mediaData->setPlayListBannerData(QString());
    send(cmd::GetPlayListBannerAdInfo, Poco::DynamicStruct());
}

void OrvaPlayListAdvertModel::reqPlayerIconAdInfo()
{
    send(cmd::GetIconAdInfo, Poco::DynamicStruct());
}

void OrvaPlayListAdvertModel::reqSaveCmsImage()
{
    // Skipped only when media data exists and reports no CMS advert; without media data the
    // command is still sent. No handler is registered for its answer.
    if (m_mediaData && !m_mediaData->getHasCmsAd())
        return;
    send(cmd::SaveCmsImage, Poco::DynamicStruct());
}

void OrvaPlayListAdvertModel::setIconAdData(Poco::JSON::Object::Ptr result)
{
    const ReplyReader reply(result);
    // The null test comes first so that success() is not asked about a missing result. A null,
    // unsuccessful or empty answer emits nothing, and the page keeps the icon advert it has.
    if (reply.isNull() || !reply.success())
        return;
    const QString data = reply.text("data");
    if (!data.isEmpty())
        emit sigSetIconAdData(data);
}
