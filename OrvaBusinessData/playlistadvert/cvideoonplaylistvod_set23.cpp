// Set type 23: a document holding the set's title and one list of videos.
#include "OrvaBusinessData/playlistadvert/cvideoonplaylistvod.h"

#include "OrvaBusinessData/playlistadvert/playlistdocument.h"
#include "OrvaBusinessData/playlistadvert/playlistfetch.h"
#include "OrvaBusinessData/playlistadvert/playlistvalues.h"

using namespace playlistvalues;

namespace {
// An empty reply of this document is asked for again at once, four requests in all.
constexpr int kListAttempts = 4;
}

// Differs from the CMS list reader in repeating the request while the reply is empty and in having
// no fallback title. Parsing and the output rules are again left to readList.
bool CVideoOnPlayListVod::Get23VideoListData(const std::string &address, std::string &listText, int position,
                                             const std::string &categoryId, std::string advertId)
{
    PlaylistFetch::log("Get23VideoListData", __LINE__, "Start request 23videolist data");
    std::string reply;
    // The first reply with content ends the loop, even if it later proves unreadable. Two empty
    // replies followed by a document make three requests; after four empty ones, readList is
    // handed the empty text. There is no pause between requests, so the caller's thread waits for
    // them all.
    for (int attempt = 0; attempt < kListAttempts && reply.empty(); ++attempt)
        reply = PlaylistFetch::document(address);
    PlaylistFetch::log("Get23VideoListData", __LINE__, "End request 23videolist data");
    const PlaylistDocument::ListArguments args{address, categoryId, position, advertId};
    return PlaylistDocument::readList(
        "Get23VideoListData", reply, args, std::string(), listText,
        [&](const Poco::JSON::Object::Ptr &root, PlaylistTitle &title, Poco::JSON::Array &items) {
            const Poco::JSON::Object::Ptr data = object(root, "data");
            title.setOwner(text(data, "title"));
            const Poco::JSON::Array::Ptr list = array(data, "itemList");
            const size_t count = list->size();
            // An empty list is a failed read and is not asked for again, since the reply itself
            // had content.
            if (count == 0)
                return false;
            for (size_t i = 0; i < count; ++i) {
                const Poco::JSON::Object::Ptr element = object(list->get(static_cast<unsigned>(i)));
                // The video id stands under "vid" here, not under "itemId" as in the CMS
                // documents.
                const std::string id = text(element, "vid");
                const std::string title0 = text(element, "title");
                const std::string picture = text(element, "imgUrl");
                const std::string order = text(element, "order");
                // The index counts from 1 by array position, while the order is passed on as the
                // document gives it.
                items.add(PlaylistRecords::itemObject(
                    PlaylistDocument::item(args, title, id, title0, picture, order, static_cast<long long>(i + 1), 2)));
            }
            return true;
        });
}

// Sends a single request: the repeated attempts belong to the list reader alone, so an empty reply
// goes straight to readSet.
bool CVideoOnPlayListVod::Get23VideoSetData(const std::string &address, std::string &setText)
{
    PlaylistFetch::log("Get23VideoSetData", __LINE__, "Start request 23videoset data");
    const std::string reply = PlaylistFetch::document(address);
    PlaylistFetch::log("Get23VideoSetData", __LINE__, "End request 23videoset data");
    return PlaylistDocument::readSet(
        "Get23VideoSetData", reply, setText,
        [&](const Poco::JSON::Object::Ptr &root, VideoSetRecord &set) {
            if (!root->has("data"))
                return false;
            const Poco::JSON::Object::Ptr data = object(root, "data");
            const Poco::JSON::Array::Ptr list = array(data, "itemList");
            set.count = std::to_string(list->size());
            // The set's picture is borrowed from the first video. Without this test an empty list
            // would reach for a first element; with it the header still succeeds, with count "0"
            // and the record's initial image.
            if (list->size() > 0)
                set.image = text(object(list->get(0)), "imgUrl");
            set.title = text(data, "title");
            set.videoVsid = address;
            return true;
        },
        " Poco::Exception error: ");
}
