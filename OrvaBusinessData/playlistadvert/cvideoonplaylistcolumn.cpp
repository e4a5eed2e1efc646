/*
 * Reads a column from the set-list service and turns the replies into the program's own records.
 * SetColumnPlayListData selects a column and stores its header; GetColumnVideoData fetches one
 * page of videos for the id it is given and does not touch the selection. Both build on the same
 * basic request and add their own paging. The advertId held by the object is copied into each
 * item, so it has to be set before a page is read.
 */
#include "OrvaBusinessData/playlistadvert/cvideoonplaylistcolumn.h"

#include "Common/base/comcode.h"
#include "Common/base/comjson.h"
#include "Common/toolkit/comtool.h"
#include "OrvaBusinessData/playlistadvert/playlistfetch.h"
#include "OrvaBusinessData/playlistadvert/playlistrecords.h"

#include <Poco/JSON/Array.h>
#include <QDebug>
#include <QJsonArray>
#include <QJsonObject>
#include <algorithm>

namespace {

CDealHttpData columnRequest(const std::string &id)
{
    CDealHttpData request = PlaylistFetch::setListRequest();
    // The id travels inside a query the builder does not encode.
    request.putData("id", ComCode::urlEncode(id));
    request.putData("serviceId", "roveda");
    return request;
}

bool readObject(const std::string &reply, QJsonObject &object)
{
    return !reply.empty() && ComTool::getJsonObject(QString::fromUtf8(reply.c_str(), static_cast<int>(reply.size())), object);
}

} // namespace

CVideoOnPlayListColumn::~CVideoOnPlayListColumn()
{
    qDebug() << "OrvaBusinessData Destruct" << "[" << "~CVideoOnPlayListColumn" << "]";
}

bool CVideoOnPlayListColumn::SetColumnPlayListData(const std::string &id, const std::string &)
{
    // The selection changes before the header is requested, so it holds even if that request
    // fails. The extra list is cleared because it may stem from the column selected before.
    columnId = id;
    extraListText.clear();
    // A fresh local keeps the previous column's header from surviving a failed read, as
    // GetColumnSetData leaves its output alone on failure.
    std::string header;
    GetColumnSetData(id, header);
    setText = header;
    return true;
}

bool CVideoOnPlayListColumn::GetColumnSetData(const std::string &id, std::string &setText)
{
    CDealHttpData request = columnRequest(id);
    request.putData("sort", "desc");
    request.putData("n", "1");
    QJsonObject root;
    if (!readObject(PlaylistFetch::send(request), root))
        return false;
    // A "data" that is not an object would give a blank header that reads as a found column.
    const QJsonValue data = root.value(QLatin1String("data"));
    if (!data.isObject())
        return false;
    const QJsonObject header = data.toObject();
    VideoSetRecord set;
    set.videoVsid = comjson::text(header, "id");
    set.title = comjson::text(header, "title");
    set.image = PlaylistRecords::securePicture(comjson::text(header, "image"));
    set.description = comjson::text(header, "brief");
    set.playTime = "-";
    setText = PlaylistRecords::setText(set);
    return true;
}

std::string CVideoOnPlayListColumn::GetColumnVideoData(const std::string &id, int page, int pageSize, int position)
{
    // Sizes below 1 take the default and large ones are capped: 0 gives 30, 40 stays 40, 800 gives
    // 500. Pages count from 1, so page 0 or less asks for page 1.
    const int size = pageSize < 1 ? kDefaultPageSize : std::min(pageSize, kMaxPageSize);
    CDealHttpData request = columnRequest(id);
    request.putData("p", std::to_string(std::max(page, 1)));
    request.putData("n", std::to_string(size));
    QJsonArray list;
    // Sends two requests at most. An empty list adds "mode" and asks again; the second time "mode"
    // is present and the loop ends, empty or not. An unreadable reply returns at once without that
    // second try.
    for (;;) {
        QJsonObject root;
        if (!readObject(PlaylistFetch::send(request), root))
            return std::string();
        list = root.value(QLatin1String("data")).toObject().value(QLatin1String("list")).toArray();
        if (!list.isEmpty() || request.contains("mode"))
            break;
        request.putData("mode", "1");
    }
    if (list.isEmpty())
        return std::string();
    Poco::JSON::Array items;
    for (int i = 0; i < list.size(); ++i) {
        const QJsonObject element = list.at(i).toObject();
        PlaylistItem item;
        item.videoId = comjson::text(element, "guid");
        item.videoVsid = comjson::text(element, "vsetid");
        item.videoTitle = comjson::text(element, "title");
        item.videoInfo = item.videoTitle;
        item.videoUrl = comjson::text(element, "url");
        item.videoSnapImg = comjson::text(element, "image");
        item.videoCid = "lanmu=1";
        // Numbering restarts with each page: the first video of page 2 has index 1, not 31. The
        // position is the same for the whole page.
        item.videoIndex = i + 1;
        item.videoPosition = position;
        item.videoOrder = std::to_string(i + 1);
        item.adid = advertId;
        items.add(PlaylistRecords::itemObject(item));
    }
    return PlaylistRecords::listText(items);
}
