// The favourites as the user interface reads them, and its add request as a record.
#include "Common/config/urlmanager.h"
#include "Common/nettool/comnettool.h"
#include "Common/toolkit/comtool.h"
#include "OrvaBusinessData/common/messageparams.h"
#include "OrvaBusinessData/usercenter/cusercenterfavorite.h"
#include "OrvaBusinessData/usercenter/cusercenterhistory.h"
#include "OrvaBusinessData/usercenter/recordrequest.h"
#include "OrvaBusinessData/usercenter/usercentertext.h"

#include <QDebug>
#include <QJsonArray>
#include <QJsonDocument>
#include <algorithm>
#include <stdexcept>

namespace {

using messageparams::member;

// QJsonObject keeps its keys sorted, so the order of the insert calls below does not show in the
// text. The result is UTF-8 on one line.
std::string compact(const QJsonDocument &document)
{
    return document.toJson(QJsonDocument::Compact).toStdString();
}

QString qs(const std::string &text)
{
    return QString::fromStdString(text);
}

// A page shows a look-back programme by its title's first part.
QString pageTitle(const FavoriteData &record)
{
    const QString title = usercentertext::restoreEscapes(record.title);
    if (record.type != 1)
        return title;
    // Without a semicolon the whole title is kept. For example, "News;Monday" is shown as
    // "[回看]News", and "News" as "[回看]News".
    const int semicolon = title.indexOf(QLatin1Char(';'));
    return QStringLiteral("[回看]") + (semicolon < 0 ? title : title.left(semicolon));
}

// The title arrives ready made because the callers differ: a page shortens look-back titles
// through pageTitle, while FavoriteData2JsonUI passes the full one.
QJsonObject listObject(const FavoriteData &record, const QString &title, int itemIsVsVideo)
{
    QJsonObject object;
    object.insert(QStringLiteral("vid"), qs(record.id));
    object.insert(QStringLiteral("vsId"), qs(record.setId));
    object.insert(QStringLiteral("title"), title);
    object.insert(QStringLiteral("playUrl"), qs(record.playAddress));
    // std::int64_t may be a plain long, which would be ambiguous among QJsonValue's constructors,
    // so it goes in as a double. That is exact up to 2^53.
    object.insert(QStringLiteral("type"), double(record.type));
    object.insert(QStringLiteral("imgUrl"), qs(record.imgUrl));
    object.insert(QStringLiteral("itemIsVsVideo"), itemIsVsVideo);
    return object;
}

} // namespace

void CUserCenterFavorite::GetFavorListJSON(int listType, int page, int pageSize, std::string &json, int &count,
                                           int &totalPages) const
{
    if (listType < 0 || listType >= kListCount)
        return;
    // The 64-bit page size keeps the products with `page` below from overflowing an int. A size of
    // zero or less selects the list's default, so S can serve as a divisor.
    const std::int64_t S = pageSize > 0 ? pageSize : defaultPageSize(listType);
    const int itemIsVsVideo = listType == ColumnList || listType == EpisodeList ? 1 : 0;
    QJsonArray array;
    std::int64_t n = 0;
    {
        // The guard ends with this block, so the text is built without it. n is taken under the
        // same lock as the rows, so the page total matches them.
        std::lock_guard<std::mutex> lock(m_mutex);
        const auto &list = listRef(listType);
        n = std::int64_t(list.size());
        // Page p, newest first: positions n - 1 - (p - 1)S down to n - pS.
        const std::int64_t high = std::min(n - 1 - (std::int64_t(page) - 1) * S, n - 1);
        // With n = 20 and S = 8, page 1 covers positions 19 to 12, and page 3 covers 3 to 0, only
        // four records. Page 4 gives high = -5 and low = 0, so the loop does not run. Page 0 gives
        // high = 19 and low = 20, which is empty as well.
        const std::int64_t low = std::max(n - std::int64_t(page) * S, std::int64_t(0));
        for (std::int64_t i = high; i >= low; --i) {
            const FavoriteData &record = list[std::size_t(i)];
            array.append(listObject(record, pageTitle(record), itemIsVsVideo));
        }
    }
    // Rounds up: with S = 8, 16 records give 2 pages and 17 give 3. An empty list needs its own
    // case, since -1 / 8 + 1 would report one page.
    totalPages = n == 0 ? 0 : int((n - 1) / S + 1);
    // The number of records on this page, not the length of the list.
    count = array.size();
    json = compact(QJsonDocument(array));
}

std::string CUserCenterFavorite::FavoriteData2JsonUI(const FavoriteData &record)
{
    // The record alone decides the flag here, as no list type is at hand.
    const int itemIsVsVideo = record.type == 2 && (record.vodType == 1 || record.vodType == 3) ? 1 : 0;
    return compact(QJsonDocument(listObject(record, usercentertext::restoreEscapes(record.title), itemIsVsVideo)));
}

// The keys "playurl" and "imgurl" are lower case here, unlike in listObject, and the title goes
// out as stored, with its escapes. An unknown id gives an empty string.
std::string CUserCenterFavorite::GetFavorItemJSON(const std::string &id) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // The pointer leads into one of the lists, so it may be used only while the lock is held.
    const FavoriteData *record = findLocked(id);
    if (!record)
        return std::string();
    QJsonObject object;
    object.insert(QStringLiteral("vid"), qs(record->id));
    object.insert(QStringLiteral("vsId"), qs(record->setId));
    object.insert(QStringLiteral("title"), qs(record->title));
    object.insert(QStringLiteral("playurl"), qs(record->playAddress));
    object.insert(QStringLiteral("type"), double(record->type));
    object.insert(QStringLiteral("imgurl"), qs(record->imgUrl));
    return compact(QJsonDocument(object));
}

std::string CUserCenterFavorite::ToPlayInfo(const std::string &id)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const FavoriteData *record = findLocked(id);
    if (!record) {
        // This runs with m_mutex held. The mutex is not recursive, so setErrMsg must not lock it.
        setErrMsg("can not find id: " + id);
        return std::string();
    }
    QJsonObject info;
    info.insert(QStringLiteral("videoType"), double(record->type));
    info.insert(QStringLiteral("videoId"), qs(record->id));
    info.insert(QStringLiteral("videoVsid"), qs(record->setId));
    info.insert(QStringLiteral("videoTitle"), usercentertext::restoreEscapes(record->title));
    info.insert(QStringLiteral("videoStartTime"), record->resumePosition());
    info.insert(QStringLiteral("videoPosition"), 7);
    info.insert(QStringLiteral("videoUrl"), qs(record->playAddress));
    // Any other record leaves both time keys out, rather than sending them empty.
    if (record->type == 1 && record->playAddress.find("startTime") != std::string::npos) {
        std::string start;
        std::string end;
        CUserCenterHistory::getLookBackTimeInfo(record->playAddress, start, end);
        info.insert(QStringLiteral("startTime"), qs(start));
        info.insert(QStringLiteral("endTime"), qs(end));
    }
    info.insert(QStringLiteral("videoCid"), qs(record->cid));
    return compact(QJsonDocument(info));
}

// `text` changes only on success, but `record` may be partly filled when false is returned. The
// look-ups can wait on the network, so m_mutex must not be held by the caller.
bool CUserCenterFavorite::JsonToFavoriteDataUI(std::string &text, FavoriteData &record)
{
    try {
        const QJsonDocument document =
            QJsonDocument::fromJson(QByteArray::fromStdString(usercentertext::keepEscapes(text)));
        if (!document.isObject())
            return false;
        QJsonObject object = document.object();
        record.playAddress = member(object, "playUrl");
        record.id = member(object, "vid");
        record.setId = member(object, "vsId");
        // The id is required even when a set id is given. A service row, in contrast, falls back
        // to its set id in JsonToFavoriteData.
        if (record.id.empty()) {
            qDebug() << "JsonToFavoriteDataUI" << "line:" << __LINE__ << "json: " << qs(text);
            return false;
        }
        record.title = member(object, "title");
        const QJsonValue type = object.value(QLatin1String("type"));
        // A missing type, or one sent as a string such as "2", counts as 0 and takes the first
        // branch below.
        record.type = type.isDouble() ? std::int64_t(type.toDouble()) : 0;
        if (record.type == 0) {
            // The id is one segment of the picture's path, whatever it holds.
            record.imgUrl =
                UrlManager::instance()->getMainUrl(UrlManager::P1_IMG_KETUPIC_PC2_URL, 1).getMainUrlAndData()
                + RecordRequest::pathSegment(record.id) + ".png";
        } else if (record.type == 1) {
            record.imgUrl = ComNetTool::GetLookBackVideoImg(record.id, record.setId);
        } else if (record.type == 2 && record.setId.empty()) {
            // A video without a set is marked 2, the value for which NewAddOneDataToNet sends
            // source type 1.
            record.vodType = 2;
            object.insert(QStringLiteral("vodVideoType"), 2);
            ComNetTool::GetVideoImgAndPlayUrl(record.id, record.imgUrl, record.playAddress);
        } else if (record.type == 2) {
            std::string kind;
            std::string albumText;
            QJsonObject album;
            // The order matters, as lookUpAlbum fills albumText for the parse after it. It is
            // called directly, not through itemAlbumKind, because the picture and title come from
            // the full answer. Either failure refuses the request.
            if (!lookUpAlbum(record.setId, kind, &albumText) || !ComTool::getJsonObject(qs(albumText), album)) {
                qDebug() << "JsonToFavoriteDataUI" << "line:" << __LINE__;
                return false;
            }
            const QJsonObject data = album.value(QLatin1String("data")).toObject();
            record.imgUrl = member(data, "image");
            record.title = member(data, "title");
            record.vodType = vodTypeOfAlbumKind(kind);
            object.insert(QStringLiteral("vodVideoType"), record.vodType);
        }
        // NewAddOneDataToNet sends only records whose objectType is 1, so this value decides
        // whether the favourite reaches the service. Without the key the record keeps the value it
        // came with.
        if (object.contains(QLatin1String("favoriteObjectType"))) {
            const QJsonValue objectType = object.value(QLatin1String("favoriteObjectType"));
            record.objectType = objectType.isDouble() ? std::int32_t(objectType.toDouble()) : 0;
        }
        if (object.contains(QLatin1String("vodVideoCid")))
            record.cid = member(object, "vodVideoCid");
        // Replaces any picture address the page sent with the one found above.
        object.insert(QStringLiteral("imgUrl"), qs(record.imgUrl));
        text = compact(QJsonDocument(object));
        return true;
    } catch (const std::exception &error) {
        qDebug() << "[OrvaBusinessdata]" << "JsonToFavoriteDataUI" << " line: " << __LINE__
                 << "CUserCenterFavorite::JsonToFavoriteDataUI std::exception error: " << error.what();
        // Only std::exception and its descendants end here; anything else thrown passes on to the
        // caller.
        return false;
    }
}
