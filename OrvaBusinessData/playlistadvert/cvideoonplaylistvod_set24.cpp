// Set type 24: a document of entries, each holding its videos in "templateData".
#include "OrvaBusinessData/playlistadvert/cvideoonplaylistvod.h"

#include "OrvaBusinessData/playlistadvert/playlistdocument.h"
#include "OrvaBusinessData/playlistadvert/playlistfetch.h"
#include "OrvaBusinessData/playlistadvert/playlistvalues.h"

using namespace playlistvalues;

// Flattens two levels into one list: the videos of each entry follow one another in document
// order, and nothing in an item tells which entry it came from.
bool CVideoOnPlayListVod::Get24VideoListData(const std::string &address, std::string &listText, int position,
                                             const std::string &categoryId, std::string advertId)
{
    PlaylistFetch::log("Get24VideoListData", __LINE__, "Start request 24videolist data");
    const std::string reply = PlaylistFetch::document(address);
    PlaylistFetch::log("Get24VideoListData", __LINE__, "End request 24videolist data");
    const PlaylistDocument::ListArguments args{address, categoryId, position, advertId};
    return PlaylistDocument::readList(
        "Get24VideoListData", reply, args, std::string(), listText,
        [&](const Poco::JSON::Object::Ptr &root, PlaylistTitle &title, Poco::JSON::Array &items) {
            const Poco::JSON::Object::Ptr data = object(root, "data");
            // The document's title is the owner for the videos of all entries; titles of single
            // entries are not read.
            title.setOwner(text(data, "title"));
            const Poco::JSON::Array::Ptr entries = array(data, "itemList");
            // A first entry of fewer than two videos is a document still being filled in.
            if (array(object(entries->get(0)), "templateData")->size() < 2)
                return false;
            const size_t count = entries->size();
            // Declared outside both loops so that numbering runs on across entries. With entries
            // of three and two videos the indexes are 1 to 5, and the second entry starts at 4.
            long long index = 1;
            for (size_t i = 0; i < count; ++i) {
                // Only the first entry has to hold two videos. A later one with a single video
                // adds that one, and one with an empty array adds nothing.
                const Poco::JSON::Array::Ptr videos = array(object(entries->get(static_cast<unsigned>(i))), "templateData");
                const size_t videoCount = videos->size();
                for (size_t j = 0; j < videoCount; ++j) {
                    const Poco::JSON::Object::Ptr element = object(videos->get(static_cast<unsigned>(j)));
                    const std::string id = text(element, "vid");
                    const std::string title0 = text(element, "title");
                    const std::string picture = text(element, "imgUrl");
                    const std::string order = text(element, "order");
                    // The increment sits in the one call made per video, so indexes stay without
                    // gaps or repeats. The last argument is 2, as in the readers of types 2 and
                    // 23.
                    items.add(PlaylistRecords::itemObject(
                        PlaylistDocument::item(args, title, id, title0, picture, order, index++, 2)));
                }
            }
            return true;
        });
}

// Reads the header with its own request. The check on a first entry of fewer than two videos is
// not made here, so a header can succeed for a document whose list is refused.
bool CVideoOnPlayListVod::Get24VideoSetData(const std::string &address, std::string &setText)
{
    PlaylistFetch::log("Get24VideoSetData", __LINE__, "Start request 24videoset data");
    const std::string reply = PlaylistFetch::document(address);
    PlaylistFetch::log("Get24VideoSetData", __LINE__, "End request 24videoset data");
    // The result is kept rather than returned at once because a failure still has to clear
    // setText. A caller that passes in an earlier header loses it on failure, unlike with the type
    // 1 reader, which leaves its output untouched.
    const bool written = PlaylistDocument::readSet(
        "Get24VideoSetData", reply, setText,
        [&](const Poco::JSON::Object::Ptr &root, VideoSetRecord &set) {
            if (!root->has("data"))
                return false;
            const Poco::JSON::Object::Ptr data = object(root, "data");
            const Poco::JSON::Array::Ptr entries = array(data, "itemList");
            // This counts entries, not videos: two entries holding three and two videos give "2",
            // though the list reader yields five items.
            set.count = std::to_string(entries->size());
            const Poco::JSON::Array::Ptr videos = array(object(entries->get(0)), "templateData");
            // The picture is that of the first video in the first entry, as the entries' own
            // pictures are not read.
            set.image = text(object(videos->get(0)), "imgUrl");
            set.title = text(data, "title");
            set.videoVsid = address;
            return true;
        },
        nullptr);
    // Every failure of this header leaves it empty, a missing "data" included.
    if (!written)
        setText.clear();
    return written;
}
