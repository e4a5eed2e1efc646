#include "Common/web/orvawebengineobject.h"

#include "Common/base/comjson.h"
#include "Common/base/swallowed.h"
#include "Common/config/liveconfig.h"
#include "Common/net/comversioninfo.h"
#include "Common/nettool/comnettool.h"
#include "Common/toolkit/comtool.h"

#include <QDateTime>
#include <QDebug>
#include <QJsonDocument>
#include <QJsonParseError>
#include <limits>

namespace {

const char kOsVer[] = "111111111111111111";

QString compact(const QJsonObject &obj)
{
    return QString::fromUtf8(QJsonDocument(obj).toJson(QJsonDocument::Compact));
}

void copyText(const QJsonObject &from, const char *fromKey, QJsonObject &to, const char *toKey)
{
    if (from.contains(QLatin1String(fromKey)))
        to.insert(QLatin1String(toKey), comjson::qtext(from, fromKey));
}

} // namespace

OrvaWebEngineObject::OrvaWebEngineObject(QObject *parent)
    : QObject(parent)
{
    setOrvaVersion(ComVersionInfo::instance()->getOrvaFileVersion());
    setPcMac(QString::fromStdString(ComNetTool::GetMacAddress()));
    setUid(QString());
    setServerTime(static_cast<uint>(ComNetTool::GetServiceTime(false)));
    setOsVer(QString::fromLatin1(kOsVer));
    setIsMacOs(true);
}

OrvaWebEngineObject::~OrvaWebEngineObject() = default;

bool OrvaWebEngineObject::getJsonObject(const QString &text, QJsonObject &obj, QString &vtype)
{
    qDebug() << "logkey_player_detail" << "getJsonObject" << __LINE__ << "web data: " << text;
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8(), &error);
    if (error.error == QJsonParseError::NoError) {
        obj = doc.object();
        if (obj.contains("vtype") && obj.contains("adid") && obj.contains("vipFlag")) {
            vtype = obj.value("vtype").toString();
            return true;
        }
    }
    qDebug() << "getJsonObject" << "line:" << __LINE__ << "web:videoData = " << text;
    return false;
}

bool OrvaWebEngineObject::acceptPlayRequest(const char *function, const QString &videoData,
                                            const QString &code, const QStringList &required,
                                            QJsonObject &obj)
{
    QString vtype;
    if (!getJsonObject(videoData, obj, vtype))
        return false;
    bool complete = vtype == code;
    for (const QString &key : required)
        complete = complete && obj.contains(key);
    if (!complete)
        qDebug() << function << "line:" << __LINE__ << "web data error:" << videoData;
    return complete;
}

void OrvaWebEngineObject::emitWithSourceType(QJsonObject obj, int sourceType)
{
    obj.insert("sourceType", sourceType);
    emit sigPlayVideoFromWeb(compact(obj));
}

QString OrvaWebEngineObject::GetItem(QString itemType, QString itemId)
{
    m_bookProgramInfo = compact(
        QJsonObject{{"itemId", QString()}, {"columnId", QString()}, {"columnName", QString()}});
    if (itemType == QLatin1String("subscribe") && !itemId.isEmpty()) {
        // The listener answers through setIsBookProgramInfo before the emission returns.
        emit sigIsBookProgram(itemId);
        emit getItemCallback(m_bookProgramInfo);
    }
    return m_bookProgramInfo;
}

bool OrvaWebEngineObject::IsSupportLookBack(QString channelId)
{
    const bool supported = LiveConfig::instance()->IsSupportShifting(channelId.toStdString());
    emit isSupportLookBackCallback(supported);
    return supported;
}

QString OrvaWebEngineObject::GetCurrentEPG()
{
    return QStringLiteral("test");
}

void OrvaWebEngineObject::sendStringToHtml(QString text)
{
    emit sendStringSignal(text);
}

void OrvaWebEngineObject::fromCppCallHtmlJsFun(QString strKey)
{
    emit sentGoSearchToHtml(strKey);
}

void OrvaWebEngineObject::execLiveOpenMobileLiveTab() {}

void OrvaWebEngineObject::goSearchToHtml(QString strKey)
{
    emit sentGoSearchToHtml(strKey);
}

void OrvaWebEngineObject::setIsBookProgramInfo(QString strInfo)
{
    m_bookProgramInfo = strInfo;
}

void OrvaWebEngineObject::setFirstPageHistory(QString strInfo)
{
    m_firstPageHistory = strInfo;
}

QString OrvaWebEngineObject::GetHistory()
{
    // The listener stores the answer through setFirstPageHistory during the emission.
    emit sigFirstPageHistory();
    return m_firstPageHistory;
}

void OrvaWebEngineObject::OpenHistoryPage()
{
    emit sigOpenUsercenterHistoryPage();
}

void OrvaWebEngineObject::updateUserHistory()
{
    emit sigUpdateHistory();
}

void OrvaWebEngineObject::freshPage()
{
    emit sigFreshPage();
}

void OrvaWebEngineObject::SetUserAgent(QString url)
{
    emit sigSetUserAgent(url);
}

void OrvaWebEngineObject::recvStringSlot(QString) {}

void OrvaWebEngineObject::HevcFireEvent4(QString szMediaTitle, QString szMediaAddress,
                                         QString szMediaId)
{
    emit sigPlayWebPageMedia(compact(QJsonObject{{"eventType", "HevcFireEvent4"},
                                                 {"videoTitle", szMediaTitle},
                                                 {"szMediaAddress", szMediaAddress},
                                                 {"szMediaId", szMediaId}}));
}

void OrvaWebEngineObject::HistoryPlayEvent(QString videoData)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(videoData.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError) {
        qDebug() << "HistoryPlayEvent" << "line:" << __LINE__ << "Parse error, data:" << videoData;
        return;
    }
    if (!doc.isObject())
        return;
    const QJsonObject obj = doc.object();
    QJsonObject media;
    copyText(obj, "mediaId", media, "mediaId");
    copyText(obj, "videoTitle", media, "videoTitle");
    if (obj.contains("videoType"))
        media.insert("videoType", obj.value("videoType").toInt(0));
    media.insert("userPageType", 2);
    emit sigPlayWebHistoryPageMedia(compact(media));
}

void OrvaWebEngineObject::GSReport(QString actionName, QString category, QString label)
{
    emit sigGSReport(actionName, category, label);
}

void OrvaWebEngineObject::FireNewPage(QString Url)
{
    // The browser call refuses anything but http and https addresses itself.
    try {
        ComTool::openUrlWithBorwer(Url.toUtf8().toStdString());
    } catch (...) {
        logSwallowed("OrvaWebEngineObject::FireNewPage");
    }
}

void OrvaWebEngineObject::FireLiveVR(QString) {}

void OrvaWebEngineObject::FireVodVR(QString) {}

QString OrvaWebEngineObject::programmeTime(const QString &text)
{
    const QDateTime time =
        QDateTime::fromString(text, QStringLiteral("yyyy/MM/dd hh:mm"));
    if (!time.isValid())
        return QString();
    const qint64 seconds = time.toSecsSinceEpoch();
    // The subscription records keep the time as an unsigned 32-bit count.
    if (seconds < 0 || seconds >= qint64(std::numeric_limits<quint32>::max()))
        return QString();
    return QString::number(seconds);
}

void OrvaWebEngineObject::AddItem(QString itemType, QString itemId)
{
    if (itemType != QLatin1String("subscribe") || itemId.isEmpty())
        return;
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(itemId.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError)
        qDebug() << "AddItem" << "line:" << __LINE__ << "Parse error, data:" << itemId;
    const QJsonObject obj = doc.object();
    QJsonObject item;
    copyText(obj, "channel", item, "title");
    copyText(obj, "Name", item, "program");
    copyText(obj, "playAddress", item, "url");
    // A programme whose time cannot be read would become a reminder at a meaningless time:
    // the item is dropped instead.
    const std::pair<const char *, const char *> times[] = {{"playtime", "st"}, {"endTime", "et"}};
    for (const auto &field : times) {
        if (!obj.contains(QLatin1String(field.first)))
            continue;
        const QString seconds = programmeTime(comjson::qtext(obj, field.first));
        if (seconds.isEmpty()) {
            qDebug() << "AddItem" << "line:" << __LINE__ << "bad time, item skipped:" << itemId;
            return;
        }
        item.insert(QLatin1String(field.second), seconds);
    }
    copyText(obj, "columnId", item, "channel");
    emit sigAddOneBookMediaData(compact(item));
}

void OrvaWebEngineObject::DelItem(QString itemType, QString itemId)
{
    if (itemType == QLatin1String("subscribe") && !itemId.isEmpty())
        emit sigDeleteOneBookMediaData(itemId);
}

void OrvaWebEngineObject::OpenInteractDetail(const QString &) {}

void OrvaWebEngineObject::OpenMobileLiveTab()
{
    emit sigChangeLivePlayTab();
}

void OrvaWebEngineObject::setOrvaVersion(QString orvaVersion)
{
    if (m_orvaVersion == orvaVersion)
        return;
    m_orvaVersion = orvaVersion;
    emit orvaVersionChanged(m_orvaVersion);
}

void OrvaWebEngineObject::setCurrentEPG(QString currentEPG)
{
    if (m_currentEPG == currentEPG)
        return;
    m_currentEPG = currentEPG;
    emit currentEPGChanged(m_currentEPG);
}

void OrvaWebEngineObject::setServerTime(uint serverTime)
{
    if (m_serverTime == serverTime)
        return;
    m_serverTime = serverTime;
    emit serverTimeChanged(static_cast<int>(m_serverTime));
}

void OrvaWebEngineObject::setPcMac(QString pcMac)
{
    if (m_pcMac == pcMac)
        return;
    m_pcMac = pcMac;
    emit pcMacChanged(m_pcMac);
}

void OrvaWebEngineObject::setUid(QString uid)
{
    if (m_uid == uid)
        return;
    m_uid = uid;
    emit uidChanged(m_uid);
}

void OrvaWebEngineObject::setOsVer(QString osVer)
{
    if (m_osVer == osVer)
        return;
    m_osVer = osVer;
    emit osVerChanged(m_osVer);
}

void OrvaWebEngineObject::setIsMacOs(bool isMacOs)
{
    if (m_isMac == isMacOs)
        return;
    m_isMac = isMacOs;
    emit isMacChange(m_isMac);
}

uint OrvaWebEngineObject::GetServerTime()
{
    return static_cast<uint>(ComNetTool::GetServiceTime(false));
}

QString OrvaWebEngineObject::GetUID()
{
    return QString();
}

QString OrvaWebEngineObject::GetOSVer()
{
    return QString::fromLatin1(kOsVer);
}

QString OrvaWebEngineObject::GetOrvaVersion()
{
    return ComVersionInfo::instance()->getOrvaFileVersion();
}

bool OrvaWebEngineObject::GetIsMacOs()
{
    return true;
}

void OrvaWebEngineObject::Feedback()
{
    emit sigFeedback();
}

void OrvaWebEngineObject::playVodVideo(QString videoData)
{
    QJsonObject obj;
    if (!acceptPlayRequest("playVodVideo", videoData, "1", {"itemId"}, obj))
        return;
    QJsonObject media{{"szItemId", comjson::qtext(obj, "itemId")},
                      {"title", comjson::qtext(obj, "title")},
                      {"videoType", 2},
                      {"eventType", "FirePlayEvent"},
                      {"adid", comjson::qtext(obj, "adid")},
                      {"fc", comjson::qtext(obj, "fc")},
                      {"sc", comjson::qtext(obj, "sc")},
                      {"vipFlag", comjson::qtext(obj, "vipFlag")},
                      {"sourceType", 1}};
    copyText(obj, "videoSetId", media, "videoSetId");
    emit sigPlayWebPageMedia(compact(media));
    emit sigPlayVideoFromWeb(videoData);
}

void OrvaWebEngineObject::playVSetVideo(QString videoData)
{
    QJsonObject obj;
    if (!acceptPlayRequest("playVSetVideo", videoData, "2", {"videoSetId", "vsetCs"}, obj))
        return;
    const QJsonObject media{{"szItemId", comjson::qtext(obj, "itemId")},
                            {"title", comjson::qtext(obj, "title")},
                            {"videoType", 2},
                            {"eventType", "FirePlayEvent"},
                            {"adid", comjson::qtext(obj, "adid")},
                            {"fc", comjson::qtext(obj, "fc")},
                            {"sc", comjson::qtext(obj, "sc")},
                            {"vipFlag", comjson::qtext(obj, "vipFlag")},
                            {"sourceType", 1},
                            {"videoSetId", comjson::qtext(obj, "videoSetId")}};
    emit sigPlayWebPageMedia(compact(media));
    emit sigPlayVideoFromWeb(videoData);
}

void OrvaWebEngineObject::playLiveVideo(QString videoData)
{
    QJsonObject obj;
    if (!acceptPlayRequest("playLiveVideo", videoData, "8", {"chId"}, obj))
        return;
    const QJsonObject media{{"szItemId", comjson::qtext(obj, "chId")},
                            {"title", comjson::qtext(obj, "title")},
                            {"videoType", 0},
                            {"eventType", "FireEvent4"},
                            {"adid", comjson::qtext(obj, "adid")},
                            {"vipFlag", comjson::qtext(obj, "vipFlag")},
                            {"sourceType", 4}};
    emit sigPlayWebPageMedia(compact(media));
    emit sigPlayVideoFromWeb(videoData);
}

void OrvaWebEngineObject::playMultiViewVideo(QString videoData)
{
    QJsonObject obj;
    if (acceptPlayRequest("playMultiViewVideo", videoData, "16", {"id"}, obj))
        emitWithSourceType(obj, 5);
}

void OrvaWebEngineObject::playCustomizeVideo(QString videoData)
{
    QJsonObject obj;
    if (acceptPlayRequest("playCustomizeVideo", videoData, "29", {"videoSetId"}, obj))
        emitWithSourceType(obj, 7);
}

void OrvaWebEngineObject::playGameDetail(QString videoData)
{
    QJsonObject obj;
    if (acceptPlayRequest("playGameDetail", videoData, "38", {"id"}, obj))
        emitWithSourceType(obj, 6);
}

void OrvaWebEngineObject::playMediumVideo(QString videoData)
{
    QJsonObject obj;
    if (!acceptPlayRequest("playMediumVideo", videoData, "20", {"mediaId"}, obj))
        return;
    const QString itemId = comjson::qtext(obj, "itemId");
    if (!itemId.trimmed().isEmpty()) {
        const QJsonObject media{{"szItemId", itemId},
                                {"title", comjson::qtext(obj, "title")},
                                {"videoType", 2},
                                {"eventType", "FirePlayEvent"},
                                {"adid", comjson::qtext(obj, "adid")},
                                {"fc", comjson::qtext(obj, "fc")},
                                {"sc", comjson::qtext(obj, "sc")},
                                {"vipFlag", comjson::qtext(obj, "vipFlag")},
                                {"sourceType", 8}};
        emit sigPlayWebPageMedia(compact(media));
    }
    emitWithSourceType(obj, 8);
}

void OrvaWebEngineObject::setPopupWindowInfo(QString jsonData)
{
    if (!jsonData.isEmpty())
        m_popupWindowInfo = jsonData;
}

QString OrvaWebEngineObject::getPopupWindowInfo()
{
    return m_popupWindowInfo;
}
