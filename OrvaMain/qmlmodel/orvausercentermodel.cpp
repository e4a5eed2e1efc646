#include "orvausercentermodel.h"

#include "comcookiewebengine.h"
#include "commodelbufferdata.h"
#include "comnetserver.h"
#include "itaskhub.h"
#include "ucwebprofiles.h"
#include "urlmanager.h"

#include <QDebug>
#include <QQuickWebEngineProfile>
#include <QTimer>

namespace {

constexpr int kScheduleIntervalMs = 10000;
constexpr unsigned long kScheduleUpdateCommand = 2141;

} // namespace

OrvaUserCenterModel::OrvaUserCenterModel(ITaskHub *taskHub, QObject *parent)
    : ComModel(taskHub, parent), m_networkProbe(&isHaveNetWork)
{
    registerLoginHandlers();
    registerCodeLoginHandlers();
    registerAccountHandlers();
    m_scheduleTimer = new QTimer(this);
    m_scheduleTimer->setInterval(kScheduleIntervalMs);
    m_scheduleTimer->setSingleShot(false);
    connect(m_scheduleTimer, &QTimer::timeout, this, &OrvaUserCenterModel::updateTimeInfo);
    m_selectedDownloads.clear();
}

OrvaUserCenterModel::~OrvaUserCenterModel()
{
    m_scheduleTimer->stop();
    qDebug() << "OrvaMain Destruct" << "[" << "~OrvaUserCenterModel" << "]";
    // The mirror takes no parent; it watches the private profile's store, so it goes first.
    delete m_cookieEngine;
    m_cookieEngine = nullptr;
}

void OrvaUserCenterModel::setNetworkProbe(NetworkProbe probe)
{
    m_networkProbe = probe ? std::move(probe) : NetworkProbe(&isHaveNetWork);
}

void OrvaUserCenterModel::setWebProfiles(std::unique_ptr<UcWebProfiles> profiles)
{
    m_webProfiles = std::move(profiles);
}

void OrvaUserCenterModel::setScheduleInterval(int msecs)
{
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

ComCookieWebEngine *OrvaUserCenterModel::getCookWebEngine()
{
    if (!m_cookieEngine)
        m_cookieEngine = new ComCookieWebEngine(nullptr, webProfiles().cookieStore(UcWebProfiles::Private));
    return m_cookieEngine;
}

void OrvaUserCenterModel::sendTask(unsigned long commandId, const Poco::DynamicStruct &params)
{
    if (m_taskHub)
        m_taskHub->addTask(commandId, &params);
}

void OrvaUserCenterModel::updateTimeInfo()
{
    // A tick already queued when the program quits, or after the timer was stopped, sends nothing.
    if (!bookUpdateEnabled || !m_scheduleTimer->isActive())
        return;
    sendTask(kScheduleUpdateCommand);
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
    if (type < UrlManager::GLOBAL_CONFIG_WINXP_URL || type > UrlManager::UNKNOW_URL)
        return QString();
    return UrlManager::instance()->mainUrlWithData(static_cast<UrlManager::URL_TYPE>(type));
}

// The families below arrive with the records and download parts of the model; until then the
// pages can call them and nothing happens.
std::string OrvaUserCenterModel::toJsonStr() { return std::string(); }
void OrvaUserCenterModel::reqGetAllHomeData() {}
void OrvaUserCenterModel::reqGetNextHomeData() {}
void OrvaUserCenterModel::reqGetHistoryData(int) {}
void OrvaUserCenterModel::reqGetOneHistoryInfo(QString) {}
void OrvaUserCenterModel::reqAddHistoryData(QString) {}
void OrvaUserCenterModel::reqDeleteHistoryData(QString) {}
void OrvaUserCenterModel::reqDeleteAllHistoryData() {}
void OrvaUserCenterModel::reqAddCurrentMediaInfo(QString, QString, QString) {}
QString OrvaUserCenterModel::reqFirstPage8History() { return QString(); }
void OrvaUserCenterModel::reqGetFavData(int, int, int) {}
void OrvaUserCenterModel::reqGetOneFavData(QString) {}
void OrvaUserCenterModel::reqAddFavData(QString) {}
void OrvaUserCenterModel::reqDeleteOneFavData(QString, int, QString) {}
void OrvaUserCenterModel::reqDeleteAllFavDate() {}
void OrvaUserCenterModel::reqGetFavLiveMediaImage(QString) {}
void OrvaUserCenterModel::reqSavePageClearSaveNum() {}
void OrvaUserCenterModel::reqTopbarSaveMedia(bool) {}
void OrvaUserCenterModel::reqBookMediaData() {}
void OrvaUserCenterModel::reqAddOneBookMediaData(QString) {}
bool OrvaUserCenterModel::reqCheckBook(QString, QString) { return false; }
void OrvaUserCenterModel::reqDeleteOneBookMediaData(QString) {}
void OrvaUserCenterModel::reqDeleteAllBookMediaData() {}
void OrvaUserCenterModel::reqBookMediaPlayUpdate() {}
void OrvaUserCenterModel::reqIsRunBookTimer() {}
QString OrvaUserCenterModel::reqIsBookProgram(QString) { return QString(); }
void OrvaUserCenterModel::reqDownMediaList(int) {}
void OrvaUserCenterModel::reqAddOneDownMedia(QString) {}
void OrvaUserCenterModel::reqDowmMediaUpdate(QString) {}
void OrvaUserCenterModel::reqDownSettingInfo() {}
bool OrvaUserCenterModel::reqCheckDownSettingPath(QString) { return false; }
void OrvaUserCenterModel::reqSetDownSettingInfo(QString) {}
void OrvaUserCenterModel::reqDeleteOneDownMedia(QString, QString) {}
void OrvaUserCenterModel::reqStartDownMediaItem(QString) {}
void OrvaUserCenterModel::reqPauseDownMediaItem(QString) {}
void OrvaUserCenterModel::reqShowDownFloder() {}
void OrvaUserCenterModel::reqSelectDownFloder(QString) {}
void OrvaUserCenterModel::reqSetDownTaskCompletedCloseComputer(bool) {}
void OrvaUserCenterModel::reqGetDownTaskCompletedCloseComputer() {}
void OrvaUserCenterModel::reqInitDownloadControler() {}
void OrvaUserCenterModel::reqStartDownLoadVideos() {}
void OrvaUserCenterModel::reqSaveSelectDownVideoInfo(QString, QString) {}
void OrvaUserCenterModel::reqDeleteSelectDownVideoInfo(QString) {}
int OrvaUserCenterModel::reqIsSelectedCurrentItem(QString) { return 0; }
void OrvaUserCenterModel::reqClearSelectDownVideoInfo() {}
void OrvaUserCenterModel::setDownNotTip(bool) {}
void OrvaUserCenterModel::reqDownMediaIsPlaying(QString) {}
void OrvaUserCenterModel::reqChangeDownPath(QString) {}
void OrvaUserCenterModel::reqGetDownMediaListByMediaSetId(QString) {}
void OrvaUserCenterModel::reqDownMediaSetUpdate(QString) {}
void OrvaUserCenterModel::reqDeleteOneDownMediaSet(QString) {}
void OrvaUserCenterModel::reqDownMediaSetIsPlaying(QString) {}
void OrvaUserCenterModel::reqDownMediaLoadedSuccess() {}
void OrvaUserCenterModel::reqSetDownMediaLoadedSuccessNotTip(bool) {}
void OrvaUserCenterModel::reqDownloadVideoIsExist(QString) {}
void OrvaUserCenterModel::reqRepeatDownloadTask(QString) {}
void OrvaUserCenterModel::reqDeleteOneDownMediaSet(QString, QString, QString, bool) {}
void OrvaUserCenterModel::reqBeginNextWaitTask() {}
