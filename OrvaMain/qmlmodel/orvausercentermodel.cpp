/*
 * Sets up the user-center model's reply handlers and schedule timer, and passes its commands to
 * the task hub. The constructor leaves the timer stopped, so ticks begin once other code starts
 * it. Web profiles and the cookie mirror are made on first use, both through webProfiles(), so
 * they share one profile set.
 */
#include "OrvaMain/qmlmodel/orvausercentermodel.h"

#include "Common/config/urlmanager.h"
#include "Common/net/comnetserver.h"
#include "Common/web/comcookiewebengine.h"
#include "Common/web/webbridgeguard.h"
#include "OrvaBusinessData/common/commandid.h"
#include "OrvaMain/qmlmodel/commodelbufferdata.h"
#include "OrvaMain/qmlmodel/ucwebprofiles.h"
#include "TaskHub/itaskhub.h"

#include <QDebug>
#include <QQuickWebEngineProfile>
#include <QTimer>

namespace {

// 10 seconds between ticks, until setScheduleInterval replaces it.
constexpr int kScheduleIntervalMs = 10000;

} // namespace

OrvaUserCenterModel::OrvaUserCenterModel(ITaskHub *taskHub, QObject *parent)
    : ComModel(taskHub, parent), m_networkProbe(&isHaveNetWork)
{
    registerLoginHandlers();
    registerCodeLoginHandlers();
    registerAccountHandlers();
    registerHistoryHandlers();
    registerFavouriteHandlers();
    registerScheduleHandlers();
    registerDownloadHandlers();
    m_scheduleTimer = new QTimer(this);
    m_scheduleTimer->setInterval(kScheduleIntervalMs);
    m_scheduleTimer->setSingleShot(false);
    connect(m_scheduleTimer, &QTimer::timeout, this, &OrvaUserCenterModel::updateTimeInfo);
    m_selectedDownloads.clear();
}

OrvaUserCenterModel::~OrvaUserCenterModel()
{
    // The timer itself is freed later, as a child of this QObject; m_webProfiles goes right after
    // this body.
    m_scheduleTimer->stop();
    qDebug() << "OrvaMain Destruct" << "[" << "~OrvaUserCenterModel" << "]";
    // The mirror takes no parent; it watches the private profile's store, so it goes first.
    delete m_cookieEngine;
    m_cookieEngine = nullptr;
}

void OrvaUserCenterModel::setNetworkProbe(NetworkProbe probe)
{
    // An empty probe selects isHaveNetWork, because calling an empty std::function throws.
    m_networkProbe = probe ? std::move(probe) : NetworkProbe(&isHaveNetWork);
}

void OrvaUserCenterModel::setWebProfiles(std::unique_ptr<UcWebProfiles> profiles)
{
    // A mirror already made is not rebuilt and stays tied to the earlier set's cookie store, hence
    // the required order.
    m_webProfiles = std::move(profiles);
}

void OrvaUserCenterModel::setScheduleInterval(int msecs)
{
    // On a running timer this restarts the wait with the new interval.
    m_scheduleTimer->setInterval(msecs);
}

UcWebProfiles &OrvaUserCenterModel::webProfiles()
{
    if (!m_webProfiles)
        m_webProfiles = UcWebProfiles::engine();
    return *m_webProfiles;
}

QQuickWebEngineProfile *OrvaUserCenterModel::privateWebProfile()
{
    return webProfiles().privateProfile();
}

QString OrvaUserCenterModel::webBridgeGuardScript() const
{
    return WebBridgeGuard::guardScriptSource();
}

ComCookieWebEngine *OrvaUserCenterModel::getCookWebEngine()
{
    if (!m_cookieEngine)
        m_cookieEngine = new ComCookieWebEngine(nullptr, webProfiles().cookieStore(UcWebProfiles::Private));
    return m_cookieEngine;
}

void OrvaUserCenterModel::sendTask(unsigned long commandId, const Poco::DynamicStruct &params)
{
    // Without a hub the command is dropped. The hub receives the address of the caller's object,
    // often a temporary that ends with the call.
    if (m_taskHub)
        m_taskHub->addTask(commandId, &params);
}

void OrvaUserCenterModel::updateTimeInfo()
{
    // A tick already queued when the program quits, or after the timer was stopped, sends nothing.
    if (!bookUpdateEnabled || !m_scheduleTimer->isActive())
        return;
    sendTask(cmd::OnSchedulePlay);
}

void OrvaUserCenterModel::reqSetFeedbackClick(bool isFeedClick)
{
    m_feedbackClicked = isFeedClick;
}

void OrvaUserCenterModel::setPaymentUserInfo(QString strPaymentInfoJosnData)
{
    if (m_bufferData)
        m_bufferData->setPaymentInfo(strPaymentInfoJosnData);
}

QString OrvaUserCenterModel::reqGetMainUrl(int type)
{
    // Checked before the cast because the slot takes a plain int; both bounds are accepted, so
    // UNKNOW_URL itself reaches the lookup.
    if (type < UrlManager::GLOBAL_CONFIG_WINXP_URL || type > UrlManager::UNKNOW_URL)
        return QString();
    return UrlManager::instance()->mainUrlWithData(static_cast<UrlManager::URL_TYPE>(type));
}
