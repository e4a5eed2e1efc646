// Set type 1: the service's video list of a set, header and episodes.
#include "OrvaBusinessData/playlistadvert/cvideoonplaylistvod.h"

#include "Common/base/comcode.h"
#include "Common/base/swallowed.h"
#include "OrvaBusinessData/playlistadvert/playlistfetch.h"
#include "OrvaBusinessData/playlistadvert/playlistrecords.h"
#include "OrvaBusinessData/playlistadvert/playlistvalues.h"

#include <Poco/JSON/Parser.h>
#include <algorithm>

namespace {

// Added to a request for its second try. Its presence in the request is also how both readers know
// that the second try has been made.
const char kModeKey[] = "mode";

// Builds the part shared by the header and list requests; each reader then adds its own
// parameters.
CDealHttpData vmsRequest(const std::string &setId)
{
    CDealHttpData request = PlaylistFetch::setListRequest();
    request.putData("serviceId", "roveda");
    // The id travels inside a query the builder does not encode.
    request.putData("id", ComCode::urlEncode(setId));
    return request;
}

// "data" of a reply; a reply that does not parse gives nothing.
bool readData(const std::string &reply, Poco::JSON::Object::Ptr &data)
{
    // An empty reply returns before the try block, so it leaves no entry in the log of swallowed
    // errors.
    if (reply.empty())
        return false;
    // Parsing, conversion and lookup all stand inside the try, since Poco reports failures in them
    // by exceptions derived from std::exception. On false, data keeps the value it had.
    try {
        Poco::JSON::Parser parser;
        const Poco::Dynamic::Var root = parser.parse(reply);
        const Poco::JSON::Object::Ptr object = playlistvalues::lenientObject(root);
        data = playlistvalues::lenientObject(object->get("data"));
        return true;
    } catch (const std::exception &) {
        logSwallowed("CVideoOnPlayList vms readData");
        return false;
    }
}

} // namespace

// Asks at most twice: once plainly, then with "mode" set to "1" if the total was zero. Both
// outputs are assigned only at the end, so a false result leaves setText and total as they were.
bool CVideoOnPlayListVod::GetVMSVideoSetData(const std::string &setId, std::string &setText, int &total)
{
    CDealHttpData request = vmsRequest(setId);
    Poco::JSON::Object::Ptr data;
    long long count = 0;
    for (;;) {
        PlaylistFetch::log("GetVMSVideoSetData", __LINE__, "Start request VMS videoset data");
        const std::string reply = PlaylistFetch::send(request);
        PlaylistFetch::log("GetVMSVideoSetData", __LINE__, "End request VMS videoset data");
        // An unreadable reply or a missing "total" ends the read at once; only a zero total earns
        // the second request.
        if (!readData(reply, data) || !data->has("total"))
            return false;
        const Poco::Dynamic::Var value = data->get("total");
        // A total sent as a string, such as "25", is not an integer to Poco and counts as 0, which
        // leads to the second try.
        count = value.isInteger() ? value.convert<Poco::Int64>() : 0;
        if (count != 0)
            break;
        // This bounds the loop: a zero total in the reply to the "mode" request is final.
        if (request.contains(kModeKey))
            return false;
        request.putData(kModeKey, "1");
    }
    VideoSetRecord set;
    set.videoVsid = playlistvalues::lenientText(data, "id");
    set.title = playlistvalues::lenientText(data, "title");
    set.description = playlistvalues::lenientText(data, "brief");
    set.image = PlaylistRecords::securePicture(playlistvalues::lenientText(data, "image"));
    // No time is read from the reply, so a fixed dash fills the field.
    set.playTime = "-";
    set.count = std::to_string(count);
    setText = PlaylistRecords::setText(set);
    total = static_cast<int>(count);
    return true;
}

// Follows the same two-step request as the header reader, but the second try is set off by an
// empty list instead of a zero total. listText is written only after all items are built.
bool CVideoOnPlayListVod::GetVMSVideoListStr(const std::string &setId, std::string &listText, int position,
                                             const std::string &categoryId, int count, std::string advertId)
{
    // Brings the size into 1 to 500: 0 becomes 500, 20 stays 20 and 900 becomes 500.
    const int pageSize = count < 1 ? kMaxPageSize : std::min(count, kMaxPageSize);
    CDealHttpData request = vmsRequest(setId);
    request.putData("n", std::to_string(pageSize));
    PlaylistFetch::log("GetVMSVideoListStr", __LINE__, "Start request VMS videolist");
    Poco::JSON::Array::Ptr list;
    for (;;) {
        const std::string reply = PlaylistFetch::send(request);
        PlaylistFetch::log("GetVMSVideoListStr", __LINE__, "End request VMS videolist");
        Poco::JSON::Object::Ptr data;
        if (!readData(reply, data) || !data->has("list"))
            return false;
        list = data->getArray("list");
        // getArray gives a null pointer when "list" is not an array, so the pointer is tested
        // before the size. Both cases lead to the second try.
        if (list && list->size() > 0)
            break;
        if (request.contains(kModeKey))
            return false;
        request.putData(kModeKey, "1");
    }
    Poco::JSON::Array items;
    // k counts from 1 and the array from 0, hence k - 1. Index and order both use k, so the first
    // video gets 1 and "1".
    for (size_t k = 1; k <= list->size(); ++k) {
        const Poco::JSON::Object::Ptr element = playlistvalues::lenientObject(list->get(static_cast<unsigned>(k - 1)));
        PlaylistItem item;
        item.videoId = playlistvalues::lenientText(element, "guid");
        // The set id comes from each video's own "vsetid", not from the setId that was asked for.
        item.videoVsid = playlistvalues::lenientText(element, "vsetid");
        item.videoTitle = playlistvalues::lenientText(element, "title");
        item.videoInfo = item.videoTitle;
        item.videoSnapImg = PlaylistRecords::securePicture(playlistvalues::lenientText(element, "image"));
        item.videoUrl = playlistvalues::lenientText(element, "url");
        item.videoCid = categoryId;
        item.videoIndex = static_cast<long long>(k);
        item.videoPosition = position;
        item.videoVodType = 1;
        item.videoOrder = std::to_string(k);
        item.adid = advertId;
        items.add(PlaylistRecords::itemObject(item));
    }
    listText = PlaylistRecords::listText(items);
    return true;
}
