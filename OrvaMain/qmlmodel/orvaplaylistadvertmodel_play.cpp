#include "OrvaMain/qmlmodel/orvaplaylistadvertmodel.h"

#include "Common/base/comcode.h"
#include "Common/base/comjson.h"
#include "Common/base/orvaerror.h"
#include "Common/config/liveconfig.h"
#include "Common/log/comlog.h"
#include "Common/nettool/comnettool.h"
#include "Common/toolkit/comtool.h"
#include "Common/trace/playtrace.h"
#include "OrvaBusinessData/common/commandid.h"
#include "OrvaMain/qmlmodel/commediadata.h"
#include "OrvaMain/qmlmodel/modeltext.h"
#include "OrvaPlayer/iplaysessionmanager.h"

#include <QClipboard>
#include <QDateTime>
#include <QDebug>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QScreen>
#include <QThread>
#include <map>

namespace {

constexpr int kNoRights = 1080;
constexpr qlonglong kUnreadableTime = 4294967295LL;

// The duplicate gate: the last accepted text and its time of day, for the whole process.
struct DuplicateGate
{
    QString text;
    int timeOfDayMs = 0;
};

DuplicateGate &gate()
{
    static DuplicateGate value;
    return value;
}

// The value of a start option after its "name=", or empty when the option has no "=".
QString optionValue(const QString &argument, const QString &name)
{
    const QString withEquals = name + QLatin1Char('=');
    const int at = argument.indexOf(withEquals);
    return at < 0 ? QString() : argument.mid(at + withEquals.size());
}

} // namespace

void OrvaPlayListAdvertModel::resetDuplicateGate()
{
    gate() = DuplicateGate();
}

void OrvaPlayListAdvertModel::reqPlayVideoLibraryMedia(const QString &mediaInfo)
{
    qDebug() << "[UserAction]" << "User click videoLib,data:" << mediaInfo;
    playRequest(cmd::LoadPlaylistFromCatalog, "videocatalogdata", mediaInfo, true, false);
}

void OrvaPlayListAdvertModel::reqPlayDetailPageMedia(const QString &mediaInfo)
{
    playRequest(cmd::LoadPlatlistFromListInner, "playlistinnerdata", mediaInfo, true, false);
}

void OrvaPlayListAdvertModel::reqPlayWebPageMedia(const QString &mediaInfo)
{
    playRequest(cmd::LoadPlaylistFromWeb, "playlistwebdata", mediaInfo, false, false);
}

void OrvaPlayListAdvertModel::reqPlayEPGPageMedia(const QString &mediaInfo)
{
    playRequest(cmd::LoadPlaylistFromEPG, "epgvideodata", mediaInfo, false, false);
}

void OrvaPlayListAdvertModel::reqPlayOrvaServiceMedia(const QString &mediaInfo)
{
    playRequest(cmd::LoadPlaylistFromOrvaService, "orvaservicedata", mediaInfo, true, false);
}

void OrvaPlayListAdvertModel::reqPlayUserCenterMedia(const QString &mediaInfo, bool isDownFile)
{
    // A downloaded file plays without network.
    if (playRequest(cmd::LoadPlaylistFromUserCenture, "usercenturedata", mediaInfo, true, isDownFile))
        userCenterClickEvent(mediaInfo);
}

bool OrvaPlayListAdvertModel::playRequest(unsigned long commandId, const char *pageKey, const QString &mediaInfo,
                                          bool tabViewFirst, bool allowOffline)
{
    // The panel follows the click even when the play itself is refused below.
    if (tabViewFirst)
        changePlayerTabView(mediaInfo);
    if (isInvalidData(mediaInfo, allowOffline))
        return false;
    Poco::DynamicStruct params;
    params[pageKey] = comjson::utf8(mediaInfo);
    params["sessionId"] = comjson::utf8(m_playSessionId);
    playtrace::mark("play command", pageKey);
    send(commandId, params);
    reqPlayListBannerAdInfo();
    send(cmd::GetIconAdInfo, Poco::DynamicStruct());
    return true;
}

bool OrvaPlayListAdvertModel::isInvalidData(const QString &mediaInfo, bool allowOffline)
{
    if (!networkUp() && !allowOffline) {
        if (m_mediaData)
            emit m_mediaData->sigHaveNoNetworkOnReqData();
        return true;
    }
    QJsonObject info;
    if (!ComTool::getJsonObject(mediaInfo, info)) {
        qDebug() << "isInvalidData" << "line:" << __LINE__ << mediaInfo;
        return true;
    }
    const QJsonValue vipFlag = info.value(QStringLiteral("vipFlag"));
    int type = -1;
    if (info.contains(QStringLiteral("videoType"))) {
        const QJsonValue videoType = info.value(QStringLiteral("videoType"));
        type = videoType.isDouble() ? videoType.toInt() : 0;
    }
    if (type == -1) {
        const QJsonValue vsid = info.value(QStringLiteral("videoVsid"));
        type = vsid.isString() && !vsid.toString().isEmpty() ? 2 : -1;
    }
    if (m_mediaData) {
        m_mediaData->setCurrMediaVipFlag(vipFlag.isString() ? vipFlag.toString() : QString());
        m_mediaData->setMediaType(type);
    }
    if (ComLog *log = ComLog::instance())
        log->startMediaTime();

    // The same item clicked again within two seconds of its accepted request is not sent
    // twice; an earlier reading (after midnight) wraps to a large difference and counts as new.
    const int now = timeOfDayMs();
    const quint32 elapsed = static_cast<quint32>(now) - static_cast<quint32>(gate().timeOfDayMs);
    if (elapsed <= 1999 && mediaInfo == gate().text)
        return true;

    gate().timeOfDayMs = now;
    gate().text = mediaInfo;
    switchLogTime();
    replyMediaInfoFromUI(mediaInfo);
    m_playSessionId = nextId(m_lastPlaySessionMs);
    if (m_mediaData)
        m_mediaData->resetTimeShiftData();
    m_playParams = comjson::textOf(info.value(QStringLiteral("params")), comjson::kPageText);
    return false;
}

void OrvaPlayListAdvertModel::replyMediaInfoFromUI(const QString &mediaInfo)
{
    if (!m_mediaData)
        return;
    m_mediaData->changeNewMediaState();
    m_mediaData->loadingDataState(11, QString());
    m_mediaData->setUIMediaInfoData(mediaInfo);
}

void OrvaPlayListAdvertModel::userCenterClickEvent(const QString &mediaInfo)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(mediaInfo.toUtf8(), &error);
    const QJsonObject info = document.object();
    if (error.error != QJsonParseError::NoError || !info.contains(QStringLiteral("userPageType"))
        || !info.contains(QStringLiteral("videoTitle"))) {
        qDebug() << "userCenterClickEvent" << "line:" << __LINE__ << "data:" << mediaInfo;
        return;
    }
    const QJsonValue pageValue = info.value(QStringLiteral("userPageType"));
    const int pageType = pageValue.isString() ? pageValue.toString().toInt() : pageValue.toInt();
    QString item = info.value(QStringLiteral("videoTitle")).toString();
    if (item.isEmpty() && info.contains(QStringLiteral("mediaId")))
        item = comjson::textOf(info.value(QStringLiteral("mediaId")), comjson::kPageText);
    QString path = QStringLiteral("用户中心-");
    switch (pageType) {
    case 5:
        path += QStringLiteral("我的下载-");
        break;
    case 3:
        path += QStringLiteral("我的收藏-");
        break;
    case 2:
        path += QStringLiteral("观看历史-");
        break;
    default:
        return;
    }
    path += item;
    const QJsonObject event{{QStringLiteral("path"), path}, {QStringLiteral("item"), item}};
    if (m_mediaData)
        emit m_mediaData->sigClickEvent(QString::fromUtf8(QJsonDocument(event).toJson(QJsonDocument::Indented)));
}

void OrvaPlayListAdvertModel::slotLoadingStatistics(Poco::JSON::Object::Ptr result)
{
    const ReplyReader notice(result);
    if (notice.isNull())
        return;
    const std::string key = notice.utf8("playSessionKey");
    const std::string loadingData = notice.utf8("vodaliloadingdata");
    if (loadingData.empty()) {
        qDebug() << "slotLoadingStatistics" << "line:" << __LINE__;
        return;
    }
    IPlaySessionManager *sessions = IPlaySessionManager::Instance();
    sessions->CreateNewPlaySession(key, notice.utf8("playSessionType"), notice.utf8("playSessionBrief"),
                                   loadingData);
    sessions->UpdateSessionInfo(key, "vdnRequestUrl", notice.utf8("playSessionVdnRequestUrl"));
    m_lastSessionKey = QString::fromStdString(key);
    if (m_mediaData)
        emit m_mediaData->sigLoadingNewMedia(m_lastSessionKey);
}

bool OrvaPlayListAdvertModel::checkSessionIdIsValid(Poco::JSON::Object::Ptr result)
{
    const ReplyReader notice(result);
    if (notice.isNull())
        return false;
    if (notice.text("playSessionKey") == m_playSessionId)
        return true;
    qDebug() << "checkSessionIdIsValid" << "line:" << __LINE__ << "player session id expired .";
    return false;
}

void OrvaPlayListAdvertModel::reqPlayMedia(Poco::JSON::Object::Ptr result)
{
    if (result.isNull() || !checkSessionIdIsValid(result))
        return;
    const ReplyReader reply(result);
    playtrace::mark("play reply handled");
    if (reply.success()) {
        if (!reply.has("playervideotype"))
            return;
        const int type = reply.integer("playervideotype");
        qDebug() << "[OrvaBusinessdata]" << "reqPlayMedia" << " line: " << __LINE__
                 << "Get video data, and start parse video data";
        replyMediaInfoFromServer(QStringLiteral("1"), QString(), type, reply.jsonDecoded("playervideodata"));
        return;
    }
    OrvaError error;
    if (reply.hasText("errInfo"))
        error.fromJson(reply.text("errInfo"));
    if (!m_mediaData)
        return;
    if (error.getErrType() == kNoRights) {
        m_mediaData->setIsHaveCopyRight(false);
        return;
    }
    emit m_mediaData->sigPlayFailed(error);
    qDebug() << "reqPlayMedia" << "line:" << __LINE__ << "play failed, type" << error.getErrType();
}

void OrvaPlayListAdvertModel::replyMediaInfoFromServer(const QString &status, const QString &, int type,
                                                       const QString &data)
{
    if (!m_mediaData)
        return;
    m_mediaData->clearMediaData();
    qDebug() << "[OrvaMain]" << "replyMediaInfoFromServer" << " line: " << __LINE__
             << "replyMediaInfoFromServer " << "threadID : "
             << QString::asprintf("%p", static_cast<void *>(QThread::currentThread()));
    if (status == QLatin1String("1")) {
        m_mediaData->setMediaType(type);
        setPreAdData(data);
        m_mediaData->setMediaInfoData(data);
        m_mediaData->setSPACEKeyEnable(false);
    } else {
        m_mediaData->loadingDataState(10, QString());
    }
    m_mediaData->setLoadMediaTitleInfo(QString());
    qDebug() << "[OrvaMain]" << "replyMediaInfoFromServer" << " line: " << __LINE__ << "replyMediaInfoFromServer end!";
}

void OrvaPlayListAdvertModel::slotReplayCurrentMedia(QString sessionKey)
{
    if (sessionKey.isEmpty())
        sessionKey = m_lastSessionKey;
    if (sessionKey.isEmpty())
        return;
    std::map<std::string, std::string> info{{"sessionStartInfo", std::string()}, {"sessionType", std::string()}};
    if (IPlaySessionManager::Instance()->GetPlaySessionInfo(comjson::utf8(sessionKey), info) != 0)
        return;
    const QString startInfo = QString::fromStdString(info["sessionStartInfo"]);
    const std::string &type = info["sessionType"];
    if (type == "playlistwebdata")
        reqPlayWebPageMedia(startInfo);
    else if (type == "playlistinnerdata")
        reqPlayDetailPageMedia(startInfo);
    else if (type == "videocatalogdata")
        reqPlayVideoLibraryMedia(startInfo);
    else if (type == "epgvideodata")
        reqPlayEPGPageMedia(startInfo);
    else if (type == "usercenturedata")
        reqPlayUserCenterMedia(startInfo, false);
    else if (type == "orvaservicedata")
        reqPlayOrvaServiceMedia(startInfo);
}

void OrvaPlayListAdvertModel::initDesktopVideo()
{
    if (!m_mediaData || !m_mediaData->hasDesktopVideo())
        return;
    for (const QString &argument : m_mediaData->arguments()) {
        if (argument.contains(QLatin1String("--desktop"))) {
            reqPlayOrvaServiceMedia(optionValue(argument, QStringLiteral("--desktop")));
            return;
        }
        if (argument.contains(QLatin1String("--playwebmedia"))) {
            reqPlayWebPageMedia(optionValue(argument, QStringLiteral("--playwebmedia")));
            return;
        }
        if (argument.contains(QLatin1String("--changetabview"))) {
            changePlayerTabView(optionValue(argument, QStringLiteral("--changetabview")));
            return;
        }
        if (argument.contains(QLatin1String("--playmediafromserver"))) {
            const std::string decoded =
                ComCode::urlDecode(comjson::utf8(optionValue(argument, QStringLiteral("--playmediafromserver"))));
            const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(decoded));
            if (!document.isObject())
                continue;
            const QJsonObject options = document.object();
            const QString mediaInfo = comjson::textOf(options.value(QStringLiteral("mediaInfo")), comjson::kPageText);
            const QString tabViewMediaInfo =
                comjson::textOf(options.value(QStringLiteral("tabViewMediaInfo")), comjson::kPageText);
            if (!mediaInfo.isEmpty() || !tabViewMediaInfo.isEmpty()) {
                reqPlayWebPageMedia(mediaInfo);
                changePlayerTabView(tabViewMediaInfo);
            }
        }
    }
}

bool OrvaPlayListAdvertModel::isSupportShift(const QString &strChannel)
{
    return LiveConfig::instance()->IsSupportShifting(comjson::utf8(strChannel));
}

int OrvaPlayListAdvertModel::getScreenWidth()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry().width() : 0;
}

int OrvaPlayListAdvertModel::getScreenHeight()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry().height() : 0;
}

void OrvaPlayListAdvertModel::setText(const QString &text)
{
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        clipboard->setText(text, QClipboard::Clipboard);
}

qint64 OrvaPlayListAdvertModel::getServiceTime()
{
    return serviceMSecs(ComNetTool::GetServiceMTime(true)) / 1000;
}

qlonglong OrvaPlayListAdvertModel::getUnixTime(const QString &strTime)
{
    const QDateTime moment = QDateTime::fromString(strTime, QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    if (!moment.isValid())
        return kUnreadableTime;
    return moment.toSecsSinceEpoch();
}

void OrvaPlayListAdvertModel::reqPlayVideoHumanChange(const QString &mediaInfo)
{
    emit sigPlayVideoHumanChange(mediaInfo);
}

void OrvaPlayListAdvertModel::userClickNextVideo()
{
    qDebug() << "[UserAction]" << "User click next button";
}

void OrvaPlayListAdvertModel::reqClickEvent(const QString &data)
{
    if (m_mediaData)
        emit m_mediaData->sigClickEvent(data);
}
