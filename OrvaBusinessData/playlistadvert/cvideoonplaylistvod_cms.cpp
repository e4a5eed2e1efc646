// Set type 2: CMS documents, the set's header and its "itemList".
#include "OrvaBusinessData/playlistadvert/cvideoonplaylistvod.h"

#include "OrvaBusinessData/playlistadvert/playlistdocument.h"
#include "OrvaBusinessData/playlistadvert/playlistfetch.h"
#include "OrvaBusinessData/playlistadvert/playlistvalues.h"

using namespace playlistvalues;

// Fetches the document once and leaves the parsing and the writing of listText to
// PlaylistDocument::readList. The lambda only turns the parsed root into item records, and its
// false means there is nothing to list.
bool CVideoOnPlayListVod::GetCMSVideoListStr(const std::string &address, std::string &listText, int position,
                                             const std::string &categoryId, std::string advertId,
                                             std::string fallbackTitle)
{
    PlaylistFetch::log("GetCMSVideoListStr", __LINE__, "Start request cms videolist data");
    const std::string reply = PlaylistFetch::document(address);
    PlaylistFetch::log("GetCMSVideoListStr", __LINE__, "End request cms videolist data");
    const PlaylistDocument::ListArguments args{address, categoryId, position, advertId};
    return PlaylistDocument::readList(
        "GetCMSVideoListStr", reply, args, fallbackTitle, listText,
        [&](const Poco::JSON::Object::Ptr &root, PlaylistTitle &title, Poco::JSON::Array &items) {
            const Poco::JSON::Object::Ptr data = object(root, "data");
            // The presence of the key decides, not its content: a "title" that is there is used
            // even when its text is empty. The owner is set before the loop because each item is
            // built with this title object.
            title.setOwner(data->has("title") ? text(data, "title") : fallbackTitle);
            const Poco::JSON::Array::Ptr list = array(data, "itemList");
            const size_t count = list->size();
            // An empty "itemList" counts as a failed read here, whereas the header reader below
            // accepts it and reports "0".
            if (count == 0)
                return false;
            for (size_t i = 0; i < count; ++i) {
                const Poco::JSON::Object::Ptr element = object(list->get(static_cast<unsigned>(i)));
                const std::string id = text(element, "itemId");
                const std::string title0 = text(element, "title");
                const std::string picture = text(element, "imgUrl");
                const std::string order = text(element, "order");
                // The index comes from the place in the array and the order from the document's
                // own text. The third element gets index 3 whatever its "order" says.
                items.add(PlaylistRecords::itemObject(
                    PlaylistDocument::item(args, title, id, title0, picture, order, static_cast<long long>(i + 1), 2)));
            }
            return true;
        });
}

// Fills a VideoSetRecord from the same document that the list reader uses, with a request of its
// own, so the two results may come from different states of the document.
bool CVideoOnPlayListVod::GetCMSVideoSetData(const std::string &address, std::string &setText)
{
    PlaylistFetch::log("GetCMSVideoSetData", __LINE__, "Start request cms videoset data");
    const std::string reply = PlaylistFetch::document(address);
    PlaylistFetch::log("GetCMSVideoSetData", __LINE__, "End request cms videoset data");
    return PlaylistDocument::readSet(
        "GetCMSVideoSetData", reply, setText,
        [&](const Poco::JSON::Object::Ptr &root, VideoSetRecord &set) {
            if (!root->has("data"))
                return false;
            const Poco::JSON::Object::Ptr data = object(root, "data");
            // The count is the length of the array, not a field of the document: twelve elements
            // give "12".
            set.count = std::to_string(array(data, "itemList")->size());
            set.title = text(data, "title");
            set.image = text(data, "imgUrl");
            set.description = text(data, "brief");
            set.playTime = text(data, "first_time");
            // The address that fetched the document also serves as the set's id in the record.
            set.videoVsid = address;
            return true;
        },
        " std::exception error: ");
}
