// Video-set pages, the favourites' sets and columns, the related list and the download dialog's
// list of the group-0 object.
#include "OrvaBusinessData/playlistadvert/orvaplaylistadvertdata.h"

#include "Common/base/comjson.h"
#include "Common/base/swallowed.h"
#include "OrvaBusinessData/common/commandid.h"
#include "OrvaBusinessData/common/commandreply.h"
#include "OrvaBusinessData/common/iorvacommondata.h"
#include "OrvaBusinessData/common/messageparams.h"
#include "OrvaBusinessData/playlistadvert/cvideoonplaylist.h"
#include "OrvaBusinessData/playlistadvert/iplaylistuserdata.h"
#include "OrvaBusinessData/playlistadvert/playlistrecords.h"
#include "OrvaBusinessData/videorecord/cvodvideodata.h"

#include <QDebug>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <unordered_set>

namespace {

// Both the page size of the table and the cut for a column in the download list. The two must
// agree: the dialog opens with videos 1 to 30, and table page 2 goes on at 31.
constexpr int kTablePageSize = 30;
// Asked for in one request, before it is known whether the set is a series or a column; that shows
// only once the answer is there.
constexpr int kDownloadFirstPage = 100;
// The application's download dialog kinds.
constexpr int kSingleVideo = 3;
// A set is answered as one of these two: set type "0" is a series, every other type a column.
constexpr int kSeries = 5;
constexpr int kColumn = 6;

// The user's downloads as one reply sees them. The task list changes on the download threads,
// so it is walked once per reply, never once per item; a video that is no task is looked for in
// the wait queue, under that queue's own lock.
class DownloadMarks
{
public:
    // Takes the task ids once. A download that starts later does not show in this object, so make
    // a new one for each reply.
    explicit DownloadMarks(IPlaylistUserData &userData)
        : m_userData(userData)
    {
        const std::vector<std::string> ids = userData.downloadTaskIds();
        m_tasks.insert(ids.begin(), ids.end());
    }

    bool isTask(const std::string &videoId) const { return m_tasks.count(videoId) > 0; }
    // The condition covers both tests: 1 for a task or a waiting video, 0 for neither. The wait
    // queue is asked only when the video is no task.
    int mark(const std::string &videoId) const
    {
        return isTask(videoId) || m_userData.isWaitingDownload(videoId) ? 1 : 0;
    }

private:
    // Not owned: the user data must outlive the marks.
    IPlaylistUserData &m_userData;
    std::unordered_set<std::string> m_tasks;
};

// The set and its videos of one answer of the set list; false without a "data" object.
struct SetPage
{
    // The whole "data" object, from which the set's own title, image and total are read.
    QJsonObject set;
    QJsonArray videos;
};

bool readSetPage(const std::string &answer, SetPage &page)
{
    // Text that does not parse gives a null document and from it an empty object, so an empty or
    // broken answer ends in false like one without "data".
    const QJsonValue data =
        QJsonDocument::fromJson(QByteArray::fromStdString(answer)).object().value(QLatin1String("data"));
    if (!data.isObject())
        return false;
    page.set = data.toObject();
    // A missing "list" gives an empty array and still true. A caller that needs videos has to test
    // for that itself.
    page.videos = page.set.value(QLatin1String("list")).toArray();
    return true;
}

// The first `count` videos of the page as dialog items numbered from 1.
std::string dialogList(const std::string &setId, const SetPage &page, int count, const DownloadMarks &marks)
{
    // Image and title belong to the set and are the same for each item; they are read once, ahead
    // of the loop.
    const std::string setImage = comjson::text(page.set, "image");
    const std::string setTitle = comjson::text(page.set, "title");
    Poco::JSON::Array items;
    // count must not exceed the number of videos in the page; both callers derive it from
    // videos.size().
    for (int i = 0; i < count; ++i) {
        const QJsonObject video = page.videos.at(i).toObject();
        PlaylistItem item;
        item.videoVsid = setId;
        item.videoId = comjson::text(video, "guid");
        item.videoTitle = comjson::text(video, "title");
        item.videoInfo = comjson::text(video, "brief");
        item.videoSnapImg = comjson::text(video, "image");
        item.videoUrl = comjson::text(video, "url");
        // The same number twice, once as an integer and once as text: the third video gets 3 and
        // "3".
        item.videoIndex = i + 1;
        item.videoOrder = std::to_string(i + 1);
        items.add(PlaylistRecords::dialogItemObject(item, setImage, setTitle, marks.mark(item.videoId)));
    }
    return PlaylistRecords::listText(items);
}

} // namespace

void OrvaPlayListAdvertData::installListHandlers()
{
    using namespace std::placeholders;
    // The bound handlers hold a plain this, so they must not be called once the object is gone.
    setHandler(cmd::GetPlaylistTableData, std::bind(&OrvaPlayListAdvertData::GetPlaylistTableData, this, _1, _2));
    setHandler(cmd::LoadMoreVsetList, std::bind(&OrvaPlayListAdvertData::LoadMoreVsetList, this, _1, _2));
    setHandler(cmd::OnGetVSetList, std::bind(&OrvaPlayListAdvertData::OnGetVSetList, this, _1, _2));
    setHandler(cmd::LoadInterestListByItemId,
               std::bind(&OrvaPlayListAdvertData::LoadInterestListByItemId, this, _1, _2));
    setHandler(cmd::GetDownLoadListData, std::bind(&OrvaPlayListAdvertData::GetDownLoadListData, this, _1, _2));
}

int OrvaPlayListAdvertData::GetPlaylistTableData(InputMessage &message, CommandResult &result)
{
    try {
        std::string setId;
        int page = 0;
        // "count" only has to be present; its value is not used. The test for an empty id stands
        // after the call that fills setId, as the conditions run from left to right.
        if (!message.params.contains("count") || !messageparams::text(message, "playlisttablesetid", setId)
            || setId.empty() || !messageparams::integer(message, "playlisttablepage", page)) {
            qDebug() << "[OrvaBusinessdata]" << __FUNCTION__ << "line:" << __LINE__ << "param error.";
            replyNoSuccess(message, result);
            return 1;
        }
        // The grid shows 30 a page whatever the page asked for.
        CVodVideoData record(nullptr);
        SetPage set;
        // A page without videos counts as a failure here, so a page number past the end of the set
        // is answered with "SUCCESS" 0.
        if (!readSetPage(record.getVSetInfo(setId, std::to_string(page), std::to_string(kTablePageSize)), set)
            || set.videos.isEmpty()) {
            qDebug() << "[OrvaBusinessdata]" << __FUNCTION__ << "line:" << __LINE__ << "Data is empty";
            replyNoSuccess(message, result);
            return 1;
        }
        // The temporary marks live until dialogList returns, so one walk over the tasks serves the
        // whole page.
        const std::string items = dialogList(setId, set, set.videos.size(), DownloadMarks(*m_userData));
        setSuccess(result, true);
        result->set("playlisttabledata", items);
        // Asked of the same record that fetched the set, and after the fetch. The reply carries 5
        // for type "0" and 6 for the others.
        result->set("reqtablplaylisttype", record.getVSetType() == "0" ? kSeries : kColumn);
        m_commonData->notifyUI(message, result);
    } catch (...) {
        logSwallowed("OrvaPlayListAdvertData::GetPlaylistTableData");
        // Drops the fields set before the throw, so that the failure reply does not carry half an
        // answer.
        result->clear();
        replyNoSuccess(message, result);
    }
    return 1;
}

int OrvaPlayListAdvertData::LoadMoreVsetList(InputMessage &message, CommandResult &result)
{
    try {
        std::string text;
        QJsonObject request;
        // The parameter is read twice: as an object for its fields, and as text so that the log
        // below can show the request as it came.
        if (!messageparams::text(message, "data", text) || !messageparams::object(message, "data", request)) {
            qDebug() << "[OrvaBusinessdata]" << __FUNCTION__ << "line:" << __LINE__ << "Data is empty";
            replyNoSuccess(message, result);
            return 1;
        }
        // Only presence is tested, so a key with an empty value passes. The first missing key is
        // logged and ends the request.
        for (const char *key : {"p", "n", "vsetId", "validTimestamp"}) {
            if (!request.contains(QLatin1String(key))) {
                qDebug() << "[OrvaBusinessdata]" << __FUNCTION__ << "line:" << __LINE__ << key << "is missing"
                         << QString::fromStdString(text);
                replyNoSuccess(message, result);
                return 1;
            }
        }
        CVodVideoData record(nullptr);
        // Page and page size come from the request as they are, while the table above fixes its
        // size at 30.
        const std::string answer = record.getVSetInfo(messageparams::member(request, "vsetId"),
                                                      messageparams::member(request, "p"),
                                                      messageparams::member(request, "n"));
        // Only an empty answer is a failure. Any other text is passed on without being parsed, so
        // the page has to read it itself.
        if (answer.empty()) {
            qDebug() << "[OrvaBusinessdata]" << __FUNCTION__ << "line:" << __LINE__ << "Data is empty";
            replyNoSuccess(message, result);
            return 1;
        }
        // Handed back from the request, not worked out here, so the page finds in the reply the
        // value it sent.
        result->set("validTimestamp", messageparams::member(request, "validTimestamp"));
        result->set("data", answer);
        setSuccess(result, true);
        m_commonData->notifyUI(message, result);
    } catch (...) {
        logSwallowed("OrvaPlayListAdvertData::LoadMoreVsetList");
        result->clear();
        replyNoSuccess(message, result);
    }
    return 1;
}

int OrvaPlayListAdvertData::OnGetVSetList(InputMessage &message, CommandResult &result)
{
    // Without the id there is nothing to echo, so this failure alone goes out without "vsetid".
    if (!message.params.contains("vsetid")) {
        replyNoSuccess(message, result);
        return 1;
    }
    // Every later reply of the request carries the id the page asked for.
    const Poco::Dynamic::Var echo = message.params["vsetid"];
    // The copy is taken before the try block because the catch below needs it again once clear()
    // has emptied the result.
    result->set("vsetid", echo);
    try {
        std::string setId;
        int type = 0;
        // The outcome is not tested: an id that matches no favourite ends in the failure reply
        // further down.
        messageparams::text(message, "vsetid", setId);
        if (!messageparams::integer(message, "vsettype", type)
            || (type != IPlaylistUserData::ColumnFavourites && type != IPlaylistUserData::SetFavourites)) {
            replyNoSuccess(message, result);
            return 1;
        }
        // A copy: the favourites change on the user-center threads meanwhile.
        const std::optional<std::vector<FavoriteData>> favourites = m_userData->favouriteList(type);
        // No list from the user data, or no playlist coordinator, which is the state before Init
        // has made one.
        if (!favourites || !m_playList) {
            replyNoSuccess(message, result);
            return 1;
        }
        // The favourite supplies the cid, vodType and objectType that the two calls below need and
        // the request does not carry. A set outside the favourites therefore cannot be listed
        // here.
        const auto favourite = std::find_if(favourites->begin(), favourites->end(), FindFavor{setId});
        if (favourite == favourites->end()) {
            replyNoSuccess(message, result);
            return 1;
        }
        std::string setText;
        std::string listText;
        if (type == IPlaylistUserData::ColumnFavourites) {
            int startPage = 1;
            int pageSize = CVideoOnPlayList::kColumnPageSize;
            int askedPage = 0;
            int askedSize = 0;
            // Page and size count only as a pair. A request for page 3 without a size gets page 1
            // with kColumnPageSize videos, since a page number means nothing without the size it
            // was counted with.
            if (messageparams::integer(message, "requestColumnStartPage", askedPage)
                && messageparams::integer(message, "requestColumnVideoNumPerPage", askedSize)) {
                startPage = askedPage;
                pageSize = askedSize;
            }
            m_playList->GetColumnVSetListData(setId, favourite->cid, favourite->vodType, favourite->objectType,
                                              startPage, pageSize, setText, listText);
        } else {
            m_playList->GetVSetListData(setId, favourite->cid, favourite->vodType, favourite->objectType, setText,
                                        listText);
        }
        // An empty set text is the sign of failure for both calls. An empty video list alone is
        // still answered as a success.
        if (setText.empty()) {
            replyNoSuccess(message, result);
            return 1;
        }
        result->set("vsetiddata", setId);
        result->set("vsetreqtype", type);
        result->set("vsetdata", setText);
        result->set("vsetlist", listText);
        // Sent empty for sets and columns alike.
        result->set("vsetcolumndate", std::string());
        setSuccess(result, true);
        m_commonData->notifyUI(message, result);
    } catch (...) {
        logSwallowed("OrvaPlayListAdvertData::OnGetVSetList");
        result->clear();
        // clear() has removed the echo as well, so it is put back before the failure reply goes
        // out.
        result->set("vsetid", echo);
        replyNoSuccess(message, result);
    }
    return 1;
}

int OrvaPlayListAdvertData::LoadInterestListByItemId(InputMessage &message, CommandResult &result)
{
    try {
        std::string itemId;
        if (!messageparams::text(message, "itemId", itemId)) {
            replyNoSuccess(message, result);
            return 1;
        }
        CVodVideoData record(nullptr);
        // The answer is not tested: an empty list text goes out as a success, unlike the empty
        // answer in LoadMoreVsetList.
        const std::string answer = record.getVideoListByPid(itemId);
        result->set("interestVideoList", answer);
        setSuccess(result, true);
        m_commonData->notifyUI(message, result);
    } catch (...) {
        logSwallowed("OrvaPlayListAdvertData::LoadInterestListByItemId");
        result->clear();
        replyNoSuccess(message, result);
    }
    return 1;
}

int OrvaPlayListAdvertData::GetDownLoadListData(InputMessage &message, CommandResult &result)
{
    try {
        std::string setId;
        // The pipeline replaces the current record on this thread only, so it holds still here.
        // Live and look-back records have no download kinds.
        const std::shared_ptr<CVodVideoData> record = std::dynamic_pointer_cast<CVodVideoData>(m_pMediaVideo);
        // The cast also gives null when there is no current record, so a request before the first
        // play fails here. "vsetId" must be present but may be empty.
        if (!messageparams::text(message, "vsetId", setId) || !record) {
            qDebug() << "[OrvaBusinessdata]" << __FUNCTION__ << "line:" << __LINE__ << "no on-demand record.";
            replyNoSuccess(message, result);
            return 1;
        }
        // A page that names no set means the set of the current video. For other media types the
        // id stays empty, which only the single-video branch accepts.
        if (setId.empty() && record->getMediaType() == MEDIA_VIDEO_VOD)
            setId = record->getVSetId();

        // Only the value 3 decides anything here. Every other kind goes the way of a set and is
        // replaced below by 5 or 6, according to the set that was fetched.
        int kind = record->getVodDownloadType();
        Poco::Int64 count = 1;
        std::string items;
        if (kind == kSingleVideo) {
            PlaylistItem item;
            item.videoId = record->getMediaId();
            item.videoTitle = record->getMediaTitle();
            item.videoInfo = item.videoTitle;
            item.videoSnapImg = record->getImg();
            item.videoIndex = 1;
            item.videoOrder = "1";
            // A single video counts only as a task, not while it waits.
            const int downloaded = DownloadMarks(*m_userData).isTask(item.videoId) ? 1 : 0;
            Poco::JSON::Array list;
            // A single video has no set, so the set's image and title are passed as empty texts.
            list.add(PlaylistRecords::dialogItemObject(item, std::string(), std::string(), downloaded));
            items = PlaylistRecords::listText(list);
        } else {
            if (setId.empty()) {
                qDebug() << "[OrvaBusinessdata]" << __FUNCTION__ << "line:" << __LINE__ << "vsetId is empty.";
                replyNoSuccess(message, result);
                return 1;
            }
            // A record of its own for the set, so that the fetch does not work on the record that
            // is current.
            CVodVideoData setRecord(nullptr);
            SetPage set;
            // A set with no videos passes, unlike in the table: the reply is then a success with
            // an empty list.
            if (!readSetPage(setRecord.getVSetInfo(setId, "1", std::to_string(kDownloadFirstPage)), set)) {
                qDebug() << "[OrvaBusinessdata]" << __FUNCTION__ << "line:" << __LINE__ << "Data is empty";
                replyNoSuccess(message, result);
                return 1;
            }
            // A series comes whole; a column's further pages come 30 at a time through the table.
            const bool series = setRecord.getVSetType() == "0";
            // With 80 videos in the answer a series shows 80 and a column 30; a column of 12 shows
            // 12, since the smaller number wins.
            const int shown = series ? set.videos.size() : std::min<int>(set.videos.size(), kTablePageSize);
            items = dialogList(setId, set, shown, DownloadMarks(*m_userData));
            kind = series ? kSeries : kColumn;
            // The size of the whole set as the server gives it, not the number of items sent. A
            // column of 80 answers 80 beside its first 30 items, which tells the page that more
            // can be fetched.
            count = comjson::textOrNumber(set.set.value(QLatin1String("total")));
        }
        setSuccess(result, true);
        result->set("reqdownloadlisttype", kind);
        result->set("videoListCount", count);
        result->set("reqdownloadlistdata", items);
        m_commonData->notifyUI(message, result);
    } catch (...) {
        logSwallowed("OrvaPlayListAdvertData::GetDownLoadListData");
        result->clear();
        replyNoSuccess(message, result);
    }
    return 1;
}
