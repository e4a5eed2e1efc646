// The on-demand look-ups of CVodVideoData: sets, albums, video information, recommendations.
#include "OrvaBusinessData/videorecord/cvodvideodata.h"

#include "Common/base/comcode.h"
#include "Common/base/comjson.h"
#include "Common/base/swallowed.h"
#include "Common/config/urlmanager.h"
#include "Common/nettool/comnettool.h"
#include "Common/toolkit/comtool.h"
#include "OrvaBusinessData/videorecord/recordrequest.h"

#include <QDebug>
#include <QJsonArray>
#include <QJsonDocument>
#include <map>
#include <mutex>

namespace {

using recordrequest::get;
using recordrequest::qs;

CDealHttpData request(UrlManager::URL_TYPE type)
{
    return UrlManager::instance()->getMainUrl(type, 1);
}

// Album answers by VMS id, for the whole run. Only usable answers are kept, so a failed or
// garbled answer is asked for again next time.
class AlbumCache
{
public:
    static AlbumCache &instance()
    {
        static AlbumCache cache;
        return cache;
    }
    bool find(const std::string &vmsId, std::string &answer)
    {
        std::lock_guard<std::mutex> lock(m_lock);
        const auto it = mapCachedAlbumInfo.find(vmsId);
        if (it == mapCachedAlbumInfo.end())
            return false;
        answer = it->second;
        return true;
    }
    void store(const std::string &vmsId, const std::string &answer)
    {
        std::lock_guard<std::mutex> lock(m_lock);
        mapCachedAlbumInfo[vmsId] = answer;
    }

private:
    std::mutex m_lock;
    std::map<std::string, std::string> mapCachedAlbumInfo;
};

} // namespace

bool CVodVideoData::getFirstVodInfoFromPlayList(const std::string &vsetIdOfList)
{
    try {
        CDealHttpData list = request(UrlManager::PLAYER_GET_VIDEOLIST_BYVSETID);
        list.putData("serviceId", "roveda");
        list.putData("id", vsetIdOfList);
        for (;;) {
            const std::string answer = get(list.getMainUrlAndEncodeData());
            if (answer.empty()) {
                qDebug() << "[OrvaBusinessdata]" << __FUNCTION__ << " line: " << __LINE__
                         << "End request playlistfirstid data";
                errorInfo.setErrType(ORVA_ERR_META_VIDEO_INFO);
                return false;
            }
            QJsonObject reply;
            if (!ComTool::getJsonObject(qs(answer), reply)) {
                qDebug() << "[OrvaBusinessdata]" << __FUNCTION__ << " line: " << __LINE__ << qs(answer);
                return false;
            }
            const QJsonObject data = reply.value(QLatin1String("data")).toObject();
            if (data.contains(QLatin1String("cs")))
                vsetType = comjson::text(data, "cs");
            if (!data.contains(QLatin1String("list"))) {
                errorInfo.setErrType(ORVA_ERR_META_VOD_NO_LIST);
                return false;
            }
            const QJsonArray videos = data.value(QLatin1String("list")).toArray();
            if (videos.isEmpty()) {
                // The service lists some sets only in its second mode.
                if (!list.contains("mode")) {
                    list.putData("mode", "1");
                    continue;
                }
                errorInfo.setErrType(ORVA_ERR_META_VOD_LIST_EMPTY);
                return false;
            }
            const QJsonObject first = videos.first().toObject();
            mediaId = comjson::text(first, "guid");
            mediaTitle = comjson::text(first, "title");
            if (first.contains(QLatin1String("ad")) && comjson::text(first, "ad") == "0")
                adid = "0";
            fc = comjson::text(first, "fc");
            sc = comjson::text(first, "sc");
            sharedUrl = comjson::text(first, "url");
            vide = comjson::text(first, "album_id");
            img = comjson::text(first, "image");
            if (first.contains(QLatin1String("vip_flag")))
                vipFlag = static_cast<int>(comjson::textOrNumber(first.value(QLatin1String("vip_flag"))));
            videoDuration = stringToLongForVodDuration(qs(comjson::text(first, "length")));
            return true;
        }
    } catch (...) {
        logSwallowed("CVodVideoData::getFirstVodInfoFromPlayList");
        return false;
    }
}

std::string CVodVideoData::getVSetInfo(const std::string &setId, const std::string &page,
                                       const std::string &pageSize)
{
    if (!setId.empty())
        vsetId = setId;
    if (vsetId.empty())
        return std::string();
    CDealHttpData list = request(UrlManager::PLAYER_GET_VIDEOLIST_BYVSETID);
    list.putData("serviceId", "roveda");
    list.putData("id", vsetId);
    list.putData("p", page);
    list.putData("n", pageSize);
    for (;;) {
        const std::string answer = get(list.getMainUrlAndEncodeData());
        if (answer.empty())
            return std::string();
        QJsonDocument document;
        if (!comjson::readDocument(answer, &document)) {
            qDebug() << "[OrvaBusinessdata]" << __FUNCTION__ << "line:" << __LINE__ << qs(answer);
            return std::string();
        }
        const QJsonValue dataValue = document.object().value(QLatin1String("data"));
        if (!dataValue.isObject()) {
            qDebug() << "[OrvaBusinessdata]" << __FUNCTION__ << "line:" << __LINE__ << qs(answer);
            return std::string();
        }
        const QJsonObject data = dataValue.toObject();
        if (data.value(QLatin1String("list")).toArray().isEmpty() && !list.contains("mode")) {
            list.putData("mode", "1");
            continue;
        }
        if (!data.contains(QLatin1String("cs"))) {
            qDebug() << "[OrvaBusinessdata]" << __FUNCTION__ << "line:" << __LINE__ << qs(answer);
            return std::string();
        }
        vsetType = comjson::text(data, "cs");
        return answer;
    }
}

std::string CVodVideoData::getFirstVideoInfoByVsetId(const std::string &setId, const std::string &setAnswer)
{
    const std::string setText = setAnswer.empty() ? getVSetInfo(setId, "1", "20") : setAnswer;
    QJsonObject reply;
    if (!setText.empty() && ComTool::getJsonObject(qs(setText), reply)) {
        const QJsonArray videos =
            reply.value(QLatin1String("data")).toObject().value(QLatin1String("list")).toArray();
        if (videos.isEmpty()) {
            qDebug() << "[OrvaBusinessdata]" << __FUNCTION__ << "line:" << __LINE__ << "QJsonArray is empty. ";
        } else if (!videos.first().toObject().contains(QLatin1String("guid"))) {
            qDebug() << "[OrvaBusinessdata]" << __FUNCTION__ << "line:" << __LINE__
                     << QJsonDocument(videos).toJson(QJsonDocument::Compact);
        } else {
            const std::string guid = comjson::text(videos.first().toObject(), "guid");
            if (!guid.empty())
                mediaId = guid;
            return guid;
        }
    }
    qDebug() << "[OrvaBusinessdata]" << __FUNCTION__ << "line:" << __LINE__ << "strVsetId = " << qs(setId)
             << "strTmpVsetInfo = " << qs(setText);
    return std::string();
}

std::string CVodVideoData::getAlbumInfoByVmsId(const std::string &vmsId)
{
    std::string answer;
    const bool cached = AlbumCache::instance().find(vmsId, answer);
    if (!cached) {
        CDealHttpData album = request(UrlManager::PLAYER_GET_ALBUMINFO);
        album.putData("serviceId", "roveda");
        album.putData("id", vmsId);
        answer = get(album.getMainUrlAndEncodeData());
        if (answer.empty())
            return std::string();
    }
    QJsonObject reply;
    if (!ComTool::getJsonObject(qs(answer), reply)) {
        qDebug() << "[OrvaBusinessdata]" << __FUNCTION__ << "line:" << __LINE__ << qs(answer);
        return std::string();
    }
    const QJsonValue dataValue = reply.value(QLatin1String("data"));
    if (!dataValue.isObject()) {
        qDebug() << "[OrvaBusinessdata]" << __FUNCTION__ << "line:" << __LINE__ << qs(answer);
        return std::string();
    }
    if (!cached)
        AlbumCache::instance().store(vmsId, answer);
    const QJsonObject data = dataValue.toObject();
    vsetType = comjson::text(data, "cs");
    albumTitle = comjson::text(data, "title");
    videoSetCount = static_cast<int>(comjson::textOrNumber(data.value(QLatin1String("ep_count"))));
    return answer;
}

std::string CVodVideoData::getCustomizeVsetInfo(const std::string &contentId)
{
    CDealHttpData set = request(UrlManager::PLAYER_GET_SELFBUILT_VIDEOSET);
    set.putData("videoSetContentId", contentId);
    set.putData("p", "1");
    set.putData("n", "10");
    return recordrequest::getJson(__FUNCTION__, set.getMainUrlAndEncodeData());
}

CVodVideoData::VodInfo CVodVideoData::getVodInfoByGuid(const std::string &guid)
{
    VodInfo info;
    const std::string answer = ComNetTool::GetVideoInfo(guid);
    // The service reports some failures inside an otherwise well-formed answer.
    if (answer.empty() || answer.find("errcode") != std::string::npos) {
        qDebug() << "[OrvaBusinessdata]" << __FUNCTION__ << "line:" << __LINE__ << "guid:" << qs(guid)
                 << " data:" << qs(answer);
        return info;
    }
    if (!ComTool::getJsonObject(qs(answer), info.object))
        return info;
    info.ok = true;
    info.text = answer;
    return info;
}

std::string CVodVideoData::getRecommendProgram(const std::string &guid, std::string &videoInfo)
{
    CDealHttpData recommend = UrlManager::instance()->getMainUrl(UrlManager::PLAYLIST_LIKE_HOME_SECOND_URL, 0);
    recommend.putData("utdid", ComCode::getMd5(ComNetTool::GetMacAddress()));
    recommend.putData("guid", guid);
    recommend.putData("type", "0");
    recommend.putData("serviceId", "roveda");

    QJsonObject information;
    bool ok = false;
    if (videoInfo.empty()) {
        VodInfo fetched = getVodInfoByGuid(guid);
        videoInfo = fetched.text;
        information = fetched.object;
        ok = fetched.ok;
    } else {
        ok = ComTool::getJsonObject(qs(videoInfo), information);
    }
    if (!ok)
        return std::string();
    if (!information.contains(QLatin1String("fc")) || !information.contains(QLatin1String("sc"))) {
        qDebug() << "[OrvaBusinessdata]" << __FUNCTION__ << "line:" << __LINE__;
        return std::string();
    }
    // The categories come from the video information, not from the record.
    const std::string firstCategory = comjson::text(information, "fc");
    const std::string secondCategory = comjson::text(information, "sc");
    if (firstCategory.empty() || secondCategory.empty()) {
        qDebug() << "[OrvaBusinessdata]" << __FUNCTION__ << "line:" << __LINE__ << "fc or sc param is empty!";
        return std::string();
    }
    recommend.putData("fc", firstCategory);
    recommend.putData("sc", secondCategory);
    return get(recommend.getMainUrlAndEncodeData());
}

std::string CVodVideoData::getVideoListByPid(const std::string &programmeId)
{
    const std::string id = programmeId.empty() ? mediaId : programmeId;
    if (id.empty())
        return std::string();
    CDealHttpData list = request(UrlManager::PLAYER_GET_VIDEOLIST_BYPID);
    list.putData("serviceId", "roveda");
    list.putData("sort", "desc");
    list.putData("guid", id);
    list.putData("p", "1");
    list.putData("n", "20");
    return recordrequest::getJson(__FUNCTION__, list.getMainUrlAndEncodeData());
}
