#include "orvaplaylistadvertmodel.h"

#include "common_global.h"
#include "commediadata.h"
#include "comnetserver.h"
#include "comnettool.h"
#include "itaskhub.h"
#include "modeltext.h"

#include <QDateTime>
#include <QDebug>
#include <QTime>
#include <QTimer>

namespace {

constexpr int kPopAdvertMs = 60000;
constexpr int kCmsImageMs = 10000;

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
    static Seams value;
    return value;
}

} // namespace

OrvaPlayListAdvertModel::OrvaPlayListAdvertModel(ITaskHub *taskHub, QObject *parent)
    : ComModel(taskHub, parent)
{
    registerReply(2636, &OrvaPlayListAdvertModel::setPopAdData);
    registerReply(2644, &OrvaPlayListAdvertModel::setStartPageAdData);
    registerReply(2639, &OrvaPlayListAdvertModel::setPauseAdData);
    registerReply(2640, &OrvaPlayListAdvertModel::setAfterAdData);
    registerReply(2641, &OrvaPlayListAdvertModel::setBannerAdData);
    registerReply(2648, &OrvaPlayListAdvertModel::setIconAdData);
    registerReply(2642, &OrvaPlayListAdvertModel::setPlayListBannerAdData);
    registerReply(2643, &OrvaPlayListAdvertModel::setVodTextAdData);
    registerReply(2345, &OrvaPlayListAdvertModel::playlistFromService);
    registerReply(2346, &OrvaPlayListAdvertModel::playlistFromUserCenter);
    registerReply(2338, &OrvaPlayListAdvertModel::playlistFromInner);
    registerReply(2339, &OrvaPlayListAdvertModel::playlistFromWeb);
    registerReply(2344, &OrvaPlayListAdvertModel::playlistFromEPG);
    registerReply(2353, &OrvaPlayListAdvertModel::getMoreVsetList);
    registerReply(2349, &OrvaPlayListAdvertModel::platlistVMSTableData);
    registerReply(1943, &OrvaPlayListAdvertModel::getVSetListUserFavor);
    registerReply(2249, &OrvaPlayListAdvertModel::GetDownLoadList);
    registerReply(2538, &OrvaPlayListAdvertModel::slotLoadingStatistics);
    registerReply(3136, &OrvaPlayListAdvertModel::playerTabViewData);
    registerReply(3139, &OrvaPlayListAdvertModel::replyAddSubscription);
    registerReply(3141, &OrvaPlayListAdvertModel::replyMediaSubscriptionInfo);
    registerReply(3140, &OrvaPlayListAdvertModel::replyDelSubscription);
    registerReply(3142, &OrvaPlayListAdvertModel::replyAddLikeVideo);
    registerReply(3143, &OrvaPlayListAdvertModel::replyDelLikeVideo);
    registerReply(3144, &OrvaPlayListAdvertModel::replyMediaVideoInfo);
    registerReply(3145, &OrvaPlayListAdvertModel::replyMediaVideoLikedInfos);
    registerReply(3146, &OrvaPlayListAdvertModel::replyCancelCard);
    registerReply(3147, &OrvaPlayListAdvertModel::replyCheckPaymentStatus);
    registerReply(3137, &OrvaPlayListAdvertModel::playerTabMatchData);
    registerReply(3138, &OrvaPlayListAdvertModel::playerIterestListData);
    registerReply(3148, &OrvaPlayListAdvertModel::reqPaymentLogin);
    registerReply(3150, &OrvaPlayListAdvertModel::reqPayment);
    registerReply(3153, &OrvaPlayListAdvertModel::reqUserAuth);
    registerReply(3155, &OrvaPlayListAdvertModel::reqShowPreparePayemntDialog);
    registerReply(3156, &OrvaPlayListAdvertModel::reqSkipPlayAd);
    registerReply(3152, &OrvaPlayListAdvertModel::reqPlayMedia);

    QTimer::singleShot(seams().popAdvertMs, this, &OrvaPlayListAdvertModel::reqPopAdInfo);
    QTimer::singleShot(seams().cmsImageMs, this, &OrvaPlayListAdvertModel::reqSaveCmsImage);
    asyncInitData();
}

OrvaPlayListAdvertModel::~OrvaPlayListAdvertModel()
{
    qDebug() << "OrvaMain Destruct" << "[" << "~OrvaPlayListAdvertModel" << "]";
    // The advert objects call back into the model: they go first.
    m_adverts.clear();
}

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
    return seams().timeOfDay ? seams().timeOfDay() : QTime::currentTime().msecsSinceStartOfDay();
}

void OrvaPlayListAdvertModel::resetProcessState()
{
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
    return seams().reportClock ? seams().reportClock() : QDateTime::currentMSecsSinceEpoch();
}

bool OrvaPlayListAdvertModel::networkUp() const
{
    return seams().network ? seams().network() : isHaveNetWork();
}

void OrvaPlayListAdvertModel::send(unsigned long commandId, const Poco::DynamicStruct &params)
{
    if (m_taskHub)
        m_taskHub->addTask(commandId, &params);
}

QString OrvaPlayListAdvertModel::nextId(qint64 &previous)
{
    // Ids of one millisecond would match each other's replies: the next one is always higher.
    const qint64 now = serviceMSecs(ComNetTool::GetServiceMTime(true));
    previous = now > previous ? now : previous + 1;
    return QString::number(previous, 10);
}

void OrvaPlayListAdvertModel::initialize()
{
    if (m_mediaData)
        connect(m_mediaData, &ComMediaData::sigReplayCurrentMedia, this,
                &OrvaPlayListAdvertModel::slotReplayCurrentMedia, Qt::QueuedConnection);
}

void OrvaPlayListAdvertModel::asyncInitData()
{
    send(2647, Poco::DynamicStruct());
}

// Advert requests; the advert objects, their data and reports are in
// orvaplaylistadvertmodel_advert.cpp.

void OrvaPlayListAdvertModel::reqPopAdInfo()
{
    if (g_exit.load())
        return;
    send(2636, Poco::DynamicStruct());
}

void OrvaPlayListAdvertModel::reqPauseAdInfo()
{
    send(2639, Poco::DynamicStruct());
}

void OrvaPlayListAdvertModel::reqAfterAdInfo()
{
    send(2640, Poco::DynamicStruct());
}

void OrvaPlayListAdvertModel::reqBannerAdInfo()
{
    send(2641, Poco::DynamicStruct());
}

void OrvaPlayListAdvertModel::reqPlayListBannerAdInfo()
{
    // Emptied first: a medium without a play-list banner must not show the previous one.
    if (m_mediaData)
        m_mediaData->setPlayListBannerData(QString());
    send(2642, Poco::DynamicStruct());
}

void OrvaPlayListAdvertModel::reqPlayerIconAdInfo()
{
    send(2648, Poco::DynamicStruct());
}

void OrvaPlayListAdvertModel::reqSaveCmsImage()
{
    if (m_mediaData && !m_mediaData->getHasCmsAd())
        return;
    send(2645, Poco::DynamicStruct());
}

void OrvaPlayListAdvertModel::setIconAdData(Poco::JSON::Object::Ptr result)
{
    const ReplyReader reply(result);
    if (reply.isNull() || !reply.success())
        return;
    const QString data = reply.text("data");
    if (!data.isEmpty())
        emit sigSetIconAdData(data);
}
