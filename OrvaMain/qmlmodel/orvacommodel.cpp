/*
 * Turns calls from QML into signals for the pages, actions for the player and tasks for the hub.
 * Window states are stored before their change signal goes out, so a listener that asks the model
 * back reads the new value. Player actions travel through m_mediaData and tasks through m_taskHub;
 * where the one needed is absent, the call is dropped quietly. Replies return through the handler
 * the constructor registers. The search history lives in m_searchHistory and is written out whole,
 * at the latest by the destructor.
 */
#include "OrvaMain/qmlmodel/orvacommodel.h"

#include "Common/base/comfile.h"
#include "Common/base/common_global.h"
#include "Common/base/datanotices.h"
#include "Common/config/comconfig.h"
#include "Common/config/comserverconfig.h"
#include "Common/config/urlmanager.h"
#include "Common/net/comnetserver.h"
#include "Common/net/comversioninfo.h"
#include "Common/toolkit/comtool.h"
#include "OrvaBusinessData/common/commandid.h"
#include "OrvaMain/platform/heappolicy.h"
#include "OrvaMain/platform/iglobalhotkey.h"
#include "OrvaMain/platform/systemshutdown.h"
#include "OrvaMain/qmlmodel/commediadata.h"
#include "OrvaMain/qmlmodel/commodelbufferdata.h"
#include "TaskHub/itaskhub.h"

#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimer>

namespace {

constexpr int kHistoryLimit = 10;
// How long the player stays closed before its freed memory is handed back.
constexpr int kGiveBackAfterCloseMs = 20000;

} // namespace

// With an empty m_userDataDir and a null m_bossKey the history methods touch no file and
// setGlobalShortcut answers false. The heap object is made here too, because hidePlayerWin and
// showPlayerWin use it without a test.
OrvaComModel::OrvaComModel()
    : ComModel(nullptr, nullptr)
    , m_clock([] { return QDateTime::currentMSecsSinceEpoch(); })
    , m_systemShutdown(std::make_shared<SystemShutdown>())
    , m_heapGiveBack(std::make_unique<FreedHeapGiveBack>(kGiveBackAfterCloseMs))
{
}

// m_haveNetwork starts from the present state, so a first report that merely repeats it is dropped
// by updateCurrentNetwork.
OrvaComModel::OrvaComModel(ITaskHub *taskHub, QObject *parent)
    : ComModel(taskHub, parent)
    , m_haveNetwork(isHaveNetWork())
    , m_userDataDir(ComConfig::instance()->getUserDataDir())
    , m_clock([] { return QDateTime::currentMSecsSinceEpoch(); })
    , m_systemShutdown(std::make_shared<SystemShutdown>())
    , m_heapGiveBack(std::make_unique<FreedHeapGiveBack>(kGiveBackAfterCloseMs))
    , m_bossKey(createGlobalHotKey())
{
    connect(ComNetServer::instance(), &ComNetServer::sigCurrentNetwork, this,
            &OrvaComModel::updateCurrentNetwork);
    // Must come before the bind below: it fills m_cutBossKey from the configuration.
    loadSettings();
    setGlobalShortcut(m_cutBossKey);
    // Posted on any thread; QML takes them on this one.
    datanotices::setListener([this] {
        QMetaObject::invokeMethod(this, &OrvaComModel::sigDataNoticesWaiting, Qt::QueuedConnection);
    });
    addHandlerFunc(cmd::reqMainConfig, [this](const CommandResult &result) { replyMainConfig(result); });
}

OrvaComModel::~OrvaComModel()
{
    qDebug() << "OrvaMain Destruct" << "[" << "~OrvaComModel" << "]";
    // The listener holds this object's pointer, so it is cleared first; a later notice would
    // otherwise call into a destroyed object.
    datanotices::setListener(nullptr);
    writeHistorySearchJson();
}

void OrvaComModel::acceptCmd(unsigned long)
{
}

// The function must be callable and return milliseconds: its answer is divided by 1000, and
// calling an empty std::function throws.
void OrvaComModel::setClock(Clock clock)
{
    m_clock = std::move(clock);
}

void OrvaComModel::setSystemShutdown(std::shared_ptr<ISystemShutdown> shutdown)
{
    m_systemShutdown = std::move(shutdown);
}

void OrvaComModel::setGlobalHotKey(std::unique_ptr<IGlobalHotKey> hotKey)
{
    // Destroys the object held so far. With null as the new one, the bind below returns false.
    m_bossKey = std::move(hotKey);
    setGlobalShortcut(m_cutBossKey);
}

void OrvaComModel::sendPlayerAction(const QJsonObject &action)
{
    if (m_mediaData)
        emit m_mediaData->sigPlayerAction(action);
}

// --- Window states ---

void OrvaComModel::setIsFullScreen(bool isFullScreen)
{
    if (isFullScreen == m_isFullScreen)
        return;
    // Sent before the member changes, so a directly connected receiver that reads isFullScreen()
    // at this point still gets the old value.
    if (m_mediaData)
        emit m_mediaData->sigSetFullScreen(isFullScreen);
    m_isFullScreen = isFullScreen;
    emit isFullScreenChanged(isFullScreen);
}

void OrvaComModel::setIsResetFocus(bool isResetFocus)
{
    m_isResetFocus = isResetFocus;
    emit isResetFocusChanged(isResetFocus);
}

void OrvaComModel::setIsMiniMode(bool isMiniMode)
{
    // Sent before the equality test, so the player hears a repeated request as well, while the
    // steps below run on a change alone.
    sendPlayerAction({{QStringLiteral("type"), QStringLiteral("miniMode")},
                      {QStringLiteral("isMiniMode"), isMiniMode}});
    if (isMiniMode == m_isMiniMode)
        return;
    qDebug() << "[UserAction]"
             << (isMiniMode ? "User click separate button" : "User click cancel separate button");
    m_isMiniMode = isMiniMode;
    m_isAppMax = false;
    emit isAppMaxChanged(false);
    // Entering mini mode ends full screen. m_isMiniMode is set by now, so listeners to the
    // full-screen change see the new mode, and isMiniModeChanged comes last, when the other two
    // states have settled.
    if (m_isMiniMode)
        setIsFullScreen(false);
    emit isMiniModeChanged(isMiniMode);
}

void OrvaComModel::setIsAppTop(bool isAppTop)
{
    if (isAppTop == m_isAppTop)
        return;
    m_isAppTop = isAppTop;
    emit sigSetMiniPlayerTop(isAppTop);
}

void OrvaComModel::setIsAppMax(bool isAppMax)
{
    m_isAppMax = isAppMax;
    emit isAppMaxChanged(isAppMax);
}

void OrvaComModel::setIsMainAppMax(bool isMainAppMax)
{
    m_isMainAppMax = isMainAppMax;
    emit isMainAppMaxChanged(isMainAppMax);
}

// --- Relays ---

void OrvaComModel::reqQuitOrva() { emit sigQuitOrva(); }
void OrvaComModel::reqMiniToTray() { emit sigMiniToTray(); }
void OrvaComModel::reqShowNormalOrva() { emit sigShowMainWin(); }
void OrvaComModel::reqShowPlayer() { emit sigShowPlayer(); }

void OrvaComModel::reqChangeCurrentTab(int maintab, int type, QString url)
{
    emit sigCurrentTabChanged(maintab, type, url);
}

void OrvaComModel::reqShowMediaLibTabPage() { emit sigShowMediaLibTabPage(); }
void OrvaComModel::reqShowMediaDetailTabPage() {}

void OrvaComModel::reqShowProgramInfoPage(QString strChannelId, bool bFromPlayer)
{
    // Asks at the moment of the call instead of using m_haveNetwork. Offline, the page stays
    // closed and the media data sends its no-network signal.
    if (isHaveNetWork())
        emit sigShowProgramInfoPage(bFromPlayer, strChannelId);
    else if (m_mediaData)
        emit m_mediaData->sigHaveNoNetworkOnReqData();
}

void OrvaComModel::reqShowDesktopPannel() { emit sigShowShortcutPannel(); }
void OrvaComModel::reqShowAdPop() { emit sigShowAdPop(); }
void OrvaComModel::reqShowHeader() { emit sigShowHeader(); }
void OrvaComModel::reqHideHeader() { emit sigHideHeader(); }
void OrvaComModel::reqShowFeedBackDialog() { emit sigShowFeedBackDialog(); }
void OrvaComModel::reqOpenOrvaReportPage() { emit sigShowFeedBackDialog(); }
void OrvaComModel::reqFreshPage() { emit sigReqFreshPage(); }
void OrvaComModel::activeMiniPlayer() { emit sigActiveMiniPlayer(); }
void OrvaComModel::hidePlayerWin()
{
    emit sigHidePlayerWin();
    m_heapGiveBack->playerClosed();
}

void OrvaComModel::showPlayerWin()
{
    // Comes before the signal, so the heap object knows the player is open before a directly
    // connected receiver starts to show it.
    m_heapGiveBack->playerShown();
    emit sigShowPlayerWin();
}

void OrvaComModel::reqResizeEvent() { emit sigResizeEvent(); }

void OrvaComModel::reqMoveMiniPlayer(int x, int y)
{
    if (!m_isAppMax)
        emit sigMoveMiniPlayer(x, y);
}

void OrvaComModel::reqCloseBplayerAndType(bool m_bPlayer, int m_nType)
{
    emit sigPlayerAndType(m_bPlayer, m_nType);
}

void OrvaComModel::setPlayerMouseActive() { emit sigPlayerMouseActive(); }

void OrvaComModel::changePlayerTab(bool isPlayerTab)
{
    m_isPlayerTab = isPlayerTab;
    emit sigChangePlayerTab(isPlayerTab);
}

void OrvaComModel::setOrvaAppXY(int x, int y)
{
    m_appX = x;
    m_appY = y;
}

void OrvaComModel::setChangeFristPageUrl(QString pageUrl) { emit sigFristPageUrlChange(pageUrl); }
void OrvaComModel::reqSearchInfo(QString strInfo) { emit sigSearchInfo(strInfo); }

void OrvaComModel::reqTopbarShareMedia()
{
    const QString url = m_mediaData ? m_mediaData->getSharedUrls() : QString();
    if (!url.isEmpty())
        emit sigShowSharePanel(url);
}

void OrvaComModel::reqTopbarShortcut() {}

void OrvaComModel::reqSetMiniPlayerTop(bool isTop)
{
    if (isTop) {
        sendPlayerAction({{QStringLiteral("type"), QStringLiteral("playWindowStayOnTop")}});
        qDebug() << "[UserAction]" << "User click top button";
    } else {
        qDebug() << "[UserAction]" << "User click cancel top button";
    }
    setIsAppTop(isTop);
}

void OrvaComModel::reqSetNormalPlayerTop(bool isTop)
{
    qDebug() << "[UserAction]" << (isTop ? "User click top button" : "User click cancel top button");
    if (m_isFullScreen)
        m_isAppTop = true;
    emit sigSetNormalPlayerTop(isTop);
}

void OrvaComModel::reqTopRedPacket(bool isShow) { emit sigShowRedPacket(isShow); }

void OrvaComModel::setRedPacketisScan()
{
    qDebug() << "[UserAction]" << "User click redpacket";
    emit sigShowRedPacketScan();
}

void OrvaComModel::setRedPacketisClose()
{
    qDebug() << "[UserAction]" << "User click close redpacket";
    emit sigCloseRedPacket();
}

void OrvaComModel::reqMenuShowSystemShutDownDialog() { emit sigMenuShowSystemShutDownDialog(); }
void OrvaComModel::reqMenuShowSystemAboutDialog() { emit sigMenuShowSystemAboutDialog(); }
void OrvaComModel::reqMenuShowVersionCheckDialog() { emit sigMenuShowVersionCheckDialog(); }

void OrvaComModel::reqMenuShowSystemSettingDialog()
{
    sendPlayerAction({{QStringLiteral("type"), QStringLiteral("useSetting")}});
    emit sigMenuShowSystemSettingDialog();
}

// --- Network ---

void OrvaComModel::updateCurrentNetwork(bool isConnected)
{
    // Reports may repeat; a real change goes on to QML, and to the task hub if there is one.
    if (isConnected == m_haveNetwork)
        return;
    m_haveNetwork = isConnected;
    emit sigCurrentNetWorkChanged(isConnected);
    if (!m_taskHub)
        return;
    Poco::DynamicStruct params;
    params.insert("ishavenetwork", isConnected);
    m_taskHub->addTask(cmd::GetNetWorkStatus, &params);
}

bool OrvaComModel::isNetworkConnected()
{
    return isHaveNetWork();
}

// --- Clock and system ---

qint64 OrvaComModel::nowSeconds() const
{
    // Whole seconds, the rest cut off: 5999 ms gives 5. This is the local clock; reqGetServiceTime
    // passes the same reading through serviceMSecs first, so the two results are not
    // interchangeable.
    return m_clock() / 1000;
}

qlonglong OrvaComModel::reqGetServiceTime()
{
    return serviceMSecs(m_clock()) / 1000;
}

QString OrvaComModel::getCurrentSystem()
{
    const QString system = QString::fromStdString(ComTool::getSystemInfo());
    // Both searches are case-sensitive. A text with neither word, such as one naming Linux, gives
    // an empty string, so callers need a third case.
    if (system.contains(QLatin1String("Windows")))
        return QStringLiteral("win");
    if (system.contains(QLatin1String("mac")))
        return QStringLiteral("mac");
    return QString();
}

QString OrvaComModel::getOrvaVersionStr()
{
    return ComVersionInfo::instance()->getOrvaFileVersion();
}

bool OrvaComModel::isLogined()
{
    return m_bufferData && m_bufferData->isLogined();
}

void OrvaComModel::logShowMainWin()
{
    // An invalid timer counts as 0 seconds, and the last line invalidates it, so a second call
    // logs nothing unless the timer was started again. The division drops the rest: 20999 ms gives
    // 20 and stays silent, 21000 ms gives 21 and can be logged.
    const qint64 seconds = g_elapsedTimer.isValid() ? g_elapsedTimer.elapsed() / 1000 : 0;
    if (ComServerConfig::instance()->get_log_upload_enable() && seconds > 20)
        qDebug() << "Function:" << "logShowMainWin" << "start timeout:" << seconds;
    g_elapsedTimer.invalidate();
}

// --- Server configuration and texts ---

QString OrvaComModel::reqWebMainAddress()
{
    return ComServerConfig::instance()->getFirstWebPage();
}

QString OrvaComModel::getCopyrightPublicInfo(int videoType, QString channel)
{
    const ComServerConfig *config = ComServerConfig::instance();
    QString notice;
    // 0 is the live case and the one that uses the channel; 1 and 3 share the shift text; any
    // other number, negative ones too, takes the on-demand text.
    if (videoType == 0)
        notice = config->get_copyright_live_info(channel);
    else if (videoType == 1 || videoType == 3)
        notice = config->get_copyright_shift_info();
    else
        notice = config->get_copyright_vod_info();
    // An empty text from whichever branch is replaced by this fixed notice, so the caller always
    // has something to show.
    return notice.isEmpty() ? QStringLiteral("由于播出安排变更，暂不支持播放该时段内容") : notice;
}

QString OrvaComModel::getExceptionInfo(QString strCode)
{
    return ComServerConfig::instance()->getExceptionInfo(strCode);
}

void OrvaComModel::reqMainConfig()
{
    if (!m_taskHub)
        return;
    const Poco::DynamicStruct params;
    m_taskHub->addTask(cmd::reqMainConfig, &params);
}

void OrvaComModel::replyMainConfig(CommandResult result)
{
    // The null test has to come first, since the others read through the result. A reply without
    // SUCCESS counts as failed here, unlike under the rule of ReplyReader, and the present
    // configuration then stays.
    if (result.isNull() || !result->optValue<bool>("SUCCESS", false) || !result->has("data"))
        return;
    const QString text = QString::fromStdString(result->getValue<std::string>("data"));
    // Checks the document and replaces the live configuration; the task that fetched it wrote
    // the cache.
    UrlManager::instance()->applyWebConfig(text);
}

// --- Update and web pages ---

void OrvaComModel::reqUpdateNewVersion()
{
    // The browser is started first, because a receiver of the quit signal may end the program.
    ComTool::openUrlWithBorwer(ComVersionInfo::instance()->updateState().updateUrl.toStdString());
    emit sigQuitOrva();
}

void OrvaComModel::reqWaitUpdateOrvaApp()
{
    // A copy, so the tests below look at one and the same state. Type 1 records the waiting date,
    // type 2 quits, and other types do nothing.
    const ComVersionInfo::UpdateState update = ComVersionInfo::instance()->updateState();
    if (!update.isUpdate)
        return;
    if (update.updateType == 1)
        ComVersionInfo::instance()->setWaitUpdateDate();
    else if (update.updateType == 2)
        emit sigQuitOrva();
}

void OrvaComModel::openWebPage(int urlType)
{
    // The cast checks nothing, so pass UrlManager::URL_TYPE constants, as the three callers below
    // do.
    ComTool::openUrlWithBorwer(
        UrlManager::instance()->mainUrlWithData(static_cast<UrlManager::URL_TYPE>(urlType)).toStdString());
}

void OrvaComModel::reqOpenOrvaWebPage() { openWebPage(UrlManager::ORVA_DOWNLOAD_WEB_URL); }
void OrvaComModel::reqOpenOrvaHelpPage() { openWebPage(UrlManager::MAC_HELP_URL); }
void OrvaComModel::reqOpenWebKetu() { openWebPage(UrlManager::KETU_URL); }

// --- Search history ---

QString OrvaComModel::historyFilePath() const
{
    // Joined without a separator, so m_userDataDir must end with one: "/data/" gives
    // "/data/historysearch.json", while "/data" would name a file beside the folder.
    return m_userDataDir + QStringLiteral("historysearch.json");
}

void OrvaComModel::reqSaveHisSearchKeywords(QString strKeywords)
{
    // No duplicate check: the search panel sends only words it does not list yet.
    if (m_searchHistory.size() >= kHistoryLimit)
        m_searchHistory.removeLast();
    // Newest first, which is why the cut above takes the last entry: with 10 words kept, the
    // oldest goes and the list holds 10 again.
    m_searchHistory.prepend(strKeywords);
    writeHistorySearchJson();
}

void OrvaComModel::writeHistorySearchJson()
{
    if (m_userDataDir.isEmpty())
        return;
    ComFile::writeContent(historyFilePath(),
                          QString::fromUtf8(QJsonDocument(m_searchHistory).toJson(QJsonDocument::Indented)),
                          true);
}

void OrvaComModel::readHistorySearchJson()
{
    if (m_userDataDir.isEmpty())
        return;
    const QString text = ComFile::getFileContent(historyFilePath(), true);
    if (text.isEmpty())
        return;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &error);
    // Text that does not parse, or is not an array, is logged and ignored: the list in memory
    // stays and QML gets no signal.
    if (error.error != QJsonParseError::NoError || !document.isArray()) {
        qDebug() << "readHistorySearchJson" << "line:" << __LINE__ << text;
        return;
    }
    m_searchHistory = document.array();
    // Carries the file's JSON text as it was read, so the receiver has to parse it.
    emit sigSendHisSearchKeywords(text);
}

void OrvaComModel::emptyHistorySearchJson()
{
    if (!m_userDataDir.isEmpty() && QFile::exists(historyFilePath()))
        QFile::remove(historyFilePath());
    // Cleared along with the file: the next write, at the latest the one in the destructor, would
    // otherwise bring the old words back.
    m_searchHistory = QJsonArray();
}

// --- Share QR image ---

QString OrvaComModel::getVideoUrlQRCode(QString strQrCode)
{
    // Without a user-data folder the share folder would resolve against the working
    // directory: nothing is deleted or created then.
    if (m_userDataDir.isEmpty())
        return QString();
    const QString seconds = QString::number(reqGetServiceTime());
    const QString path = QStringLiteral("%1/shareqrocde/qrcode_%2.bmp").arg(m_userDataDir, seconds);
    QDir folder(m_userDataDir + QStringLiteral("shareqrocde"));
    // Keeps images from piling up, since the time in the name makes a new file for each second.
    // Nothing else may be stored in this folder, as it is deleted with all its content.
    if (folder.exists())
        folder.removeRecursively();
    QDir().mkpath(folder.path());
    ComTool::getQRCodeImg(strQrCode.toStdString(), path.toStdString());
    return path;
}

QString OrvaComModel::takeDataNotices()
{
    QJsonArray notices;
    for (const datanotices::Notice &notice : datanotices::take())
        notices.append(QJsonObject{{"title", notice.title}, {"text", notice.text}});
    return QString::fromUtf8(QJsonDocument(notices).toJson(QJsonDocument::Compact));
}
