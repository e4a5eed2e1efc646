#include "OrvaMain/qmlmodel/orvaplaylistadvertmodel.h"

#include "Common/base/comcode.h"
#include "Common/base/comjson.h"
#include "Common/config/urlmanager.h"
#include "Common/toolkit/comtool.h"
#include "OrvaBusinessData/common/commandid.h"
#include "OrvaMain/qmlmodel/commediadata.h"
#include "OrvaMain/qmlmodel/modeltext.h"
#include "PlayMetrics/mediaplayerdata.h"

#include <QDebug>
#include <QJsonArray>
#include <QJsonDocument>

namespace {

constexpr int kEpisodesPerTab = 30;

// The detail address with one parameter; the value is percent-encoded, which leaves plain ids
// as they are.
QString detailAddress(UrlManager::URL_TYPE type, const char *key, const std::string &value)
{
    CDealHttpData address = UrlManager::instance()->getMainUrl(type, 1);
    address.putData(key, ComCode::urlEncode(value));
    return QString::fromStdString(address.getMainUrlAndData());
}

} // namespace

void OrvaPlayListAdvertModel::reqGetPlaylistTableInfo(const QString &setid, int page, int count)
{
    Poco::DynamicStruct params;
    params["playlisttablesetid"] = comjson::utf8(setid);
    params["playlisttablepage"] = page;
    params["count"] = count;
    send(cmd::GetPlaylistTableData, params);
}

void OrvaPlayListAdvertModel::reqMoreVsetList(const QString &strJsonData)
{
    QJsonObject request;
    if (!ComTool::getJsonObject(strJsonData, request)) {
        qDebug() << "reqMoreVsetList" << "line:" << __LINE__ << strJsonData;
        return;
    }
    for (const char *key : {"p", "n", "vsetId", "validTimestamp"}) {
        if (!request.contains(QLatin1String(key))) {
            qDebug() << "reqMoreVsetList" << "line:" << __LINE__ << "missing" << key << strJsonData;
            return;
        }
    }
    Poco::DynamicStruct params;
    params["data"] = comjson::utf8(strJsonData);
    send(cmd::LoadMoreVsetList, params);
}

void OrvaPlayListAdvertModel::reqSavePageMediaSetList(const QString &strSetId, int nSaveType, int startPage,
                                                      int itemNumInOnePage)
{
    if (!networkUp()) {
        // The dialog waits for an answer: offline it gets the failure at once.
        emit sigSavePageMediaSetList(QStringLiteral("0"), QStringLiteral("失败"), QString(), 0, QString(), QString(),
                                     QString());
        return;
    }
    Poco::DynamicStruct params;
    params["vsetid"] = comjson::utf8(strSetId);
    params["vsettype"] = nSaveType;
    params["requestColumnStartPage"] = startPage;
    params["requestColumnVideoNumPerPage"] = itemNumInOnePage;
    send(cmd::OnGetVSetList, params);
}

void OrvaPlayListAdvertModel::platlistVMSTableData(Poco::JSON::Object::Ptr result)
{
    const ReplyReader reply(result);
    if (reply.isNull()) {
        emit sigPlaylistTableInfo(QStringLiteral("0"), QString());
        return;
    }
    const int type = reply.integer("reqtablplaylisttype");
    if (!reply.success()) {
        if (type == 4)
            emit sigPlaylistExpandInfo(QStringLiteral("0"), QString());
        else
            emit sigPlaylistTableInfo(QStringLiteral("0"), QString());
        return;
    }
    const QString table = reply.jsonDecoded("playlisttabledata");
    if (type == 5)
        emit sigPlaylistTableInfo(QStringLiteral("1"), table);
    else if (type == 4 || type == 6)
        emit sigPlaylistExpandInfo(QStringLiteral("1"), table);
}

void OrvaPlayListAdvertModel::getMoreVsetList(Poco::JSON::Object::Ptr result)
{
    const ReplyReader reply(result);
    if (reply.isNull() || !reply.success())
        return;
    if (reply.hasText("validTimestamp") && reply.hasText("data"))
        emit sigMoreVSetList(reply.text("validTimestamp"), reply.text("data"));
}

void OrvaPlayListAdvertModel::getVSetListUserFavor(Poco::JSON::Object::Ptr result)
{
    const ReplyReader reply(result);
    if (reply.isNull() || !reply.success()) {
        emit sigSavePageMediaSetList(QStringLiteral("0"), QStringLiteral("失败"), QString(), 0, QString(), QString(),
                                     QString());
        return;
    }
    emit sigSavePageMediaSetList(QStringLiteral("1"), QStringLiteral("成功"), reply.text("vsetiddata"),
                                 reply.integer("vsetreqtype"), reply.text("vsetdata"), reply.text("vsetlist"),
                                 reply.text("vsetcolumndate"));
}

// The business side answers a page's play command under its own id only to refuse it.
void OrvaPlayListAdvertModel::playlistFromService(Poco::JSON::Object::Ptr) {}
void OrvaPlayListAdvertModel::playlistFromUserCenter(Poco::JSON::Object::Ptr) {}
void OrvaPlayListAdvertModel::playlistFromInner(Poco::JSON::Object::Ptr) {}
void OrvaPlayListAdvertModel::playlistFromEPG(Poco::JSON::Object::Ptr) {}

void OrvaPlayListAdvertModel::playlistFromWeb(Poco::JSON::Object::Ptr result)
{
    const ReplyReader reply(result);
    if (reply.isNull() || reply.success())
        return;
    QJsonObject error;
    QString code;
    const QString errMsg = reply.text("errMsg");
    if (!errMsg.isEmpty() && ComTool::getJsonObject(errMsg, error))
        code = error.value(QStringLiteral("errCode")).toString();
    if (m_mediaData)
        m_mediaData->loadingDataState(21, code);
}

QString OrvaPlayListAdvertModel::loadDetailUrl()
{
    m_detailUrl.clear();
    if (!m_mediaData)
        return m_detailUrl;
    const std::string videoId = m_mediaData->mediaPlayerData().videoId;
    const std::string setId = m_mediaData->mediaPlayerData().videoVsid;
    if (videoId.size() == 36) {
        static const std::string kAlbum = "albumid=";
        const size_t at = setId.find(kAlbum);
        if (at == std::string::npos)
            return m_detailUrl;
        const size_t start = at + kAlbum.size();
        const size_t end = setId.find('&', start);
        if (end == std::string::npos)
            return m_detailUrl;
        m_detailUrl = detailAddress(UrlManager::PLAYLIST_DETAILS_QVR_URL, "albumid", setId.substr(start, end - start));
    } else {
        const bool isAddress = setId.find("http") != std::string::npos;
        m_detailUrl = detailAddress(UrlManager::PLAYLIST_DETAILS_URL, "vsid", isAddress ? std::string() : setId);
    }
    return m_detailUrl;
}

// Download dialog lists.

void OrvaPlayListAdvertModel::reqShowDownLoadPage()
{
    qDebug() << "[UserAction]" << "User click download button";
    if (!m_mediaData)
        return;
    if (!networkUp()) {
        emit m_mediaData->sigHaveNoNetworkOnReqData();
        return;
    }
    emit sigShowDownLoadPage(m_mediaData->getDownLoadType());
}

void OrvaPlayListAdvertModel::reqDownloadlistInfo()
{
    const bool onDemand = m_mediaData && m_mediaData->getMediaType() == 2;
    Poco::DynamicStruct params;
    params["vsetId"] = onDemand ? comjson::utf8(m_mediaData->getVideoVsId()) : std::string();
    send(cmd::GetDownLoadListData, params);
}

void OrvaPlayListAdvertModel::GetDownLoadList(Poco::JSON::Object::Ptr result)
{
    const ReplyReader reply(result);
    if (reply.isNull() || !reply.success()) {
        emit sigGetDownloadError();
        return;
    }
    const int type = reply.integer("reqdownloadlisttype");
    const QString data = reply.jsonDecoded("reqdownloadlistdata");
    switch (type) {
    case 4:
    case 6:
        emit sigGetDownloadListInfo(QStringLiteral("1"), data, reply.integer("videoListCount"));
        break;
    case 3:
        emit sigGetDownloadSignleInfo(QStringLiteral("1"), data);
        break;
    case 5:
        emit sigGetDownloadEpisodeInfo(QStringLiteral("1"), data);
        break;
    default:
        emit sigGetDownloadError();
        break;
    }
}

QString OrvaPlayListAdvertModel::reqEpisodeTabModel()
{
    const int count = m_mediaData ? m_mediaData->getDownLoadVideoCount() : 0;
    QJsonArray tabs;
    const int fullBlocks = count / kEpisodesPerTab;
    for (int block = 0; block < fullBlocks; ++block)
        tabs.append(QJsonObject{{QStringLiteral("videotab"), QStringLiteral("%1-%2")
                                                                 .arg(block * kEpisodesPerTab + 1)
                                                                 .arg((block + 1) * kEpisodesPerTab)}});
    if (count > 0 && count % kEpisodesPerTab != 0)
        tabs.append(QJsonObject{
            {QStringLiteral("videotab"), QStringLiteral("%1-%2").arg(fullBlocks * kEpisodesPerTab + 1).arg(count)}});
    return QString::fromUtf8(QJsonDocument(tabs).toJson(QJsonDocument::Compact));
}

QString OrvaPlayListAdvertModel::reqUpdateMonths(int)
{
    return QString();
}
