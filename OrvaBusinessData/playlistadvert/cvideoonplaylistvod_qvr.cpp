// Set type 3: QVR playlists, whose header is the owner's profile in the first entry.
#include "OrvaBusinessData/playlistadvert/cvideoonplaylistvod.h"

#include "OrvaBusinessData/playlistadvert/playlistdocument.h"
#include "OrvaBusinessData/playlistadvert/playlistfetch.h"
#include "OrvaBusinessData/playlistadvert/playlistvalues.h"

using namespace playlistvalues;

// Reads the playlist with one request. The entries lie directly in the root's "data" array, not in
// an "itemList" inside a "data" object as in the CMS documents.
bool CVideoOnPlayListVod::GetQVRVideoListStr(const std::string &address, std::string &listText, int position,
                                             const std::string &categoryId, std::string advertId)
{
    PlaylistFetch::log("GetQVRVideoListStr", __LINE__, "Start request QVR videolist data");
    const std::string reply = PlaylistFetch::document(address);
    PlaylistFetch::log("GetQVRVideoListStr", __LINE__, "End request QVR videolist data");
    const PlaylistDocument::ListArguments args{address, categoryId, position, advertId};
    return PlaylistDocument::readList(
        "GetQVRVideoListStr", reply, args, std::string(), listText,
        [&](const Poco::JSON::Object::Ptr &root, PlaylistTitle &title, Poco::JSON::Array &items) {
            const Poco::JSON::Array::Ptr list = array(root, "data");
            // The first entry's "username" serves as owner for the whole list. An entry further
            // down with another name is still built with this one.
            title.setOwner(text(object(list->get(0)), "username"));
            const size_t count = list->size();
            for (size_t i = 0; i < count; ++i) {
                const Poco::JSON::Object::Ptr element = object(list->get(static_cast<unsigned>(i)));
                const std::string id = text(element, "playid");
                const std::string title0 = text(element, "title");
                const std::string picture = text(element, "thumbpath");
                // This reader takes no order from the document, so the order is the zero-based
                // position as text while the index starts at 1. The first entry gets order "0" and
                // index 1, the third "2" and 3.
                items.add(PlaylistRecords::itemObject(PlaylistDocument::item(
                    args, title, id, title0, picture, std::to_string(i), static_cast<long long>(i + 1), 3)));
            }
            return true;
        });
}

// Builds the header from two places: the update time from the root, the rest of the profile from
// the first entry. The entries are expected to repeat their owner's profile.
bool CVideoOnPlayListVod::GetQVRVideoSetData(const std::string &address, std::string &setText)
{
    PlaylistFetch::log("GetQVRVideoSetData", __LINE__, "Start request qvr videoset data");
    const std::string reply = PlaylistFetch::document(address);
    PlaylistFetch::log("GetQVRVideoSetData", __LINE__, "End request qvr videoset data");
    return PlaylistDocument::readSet(
        "GetQVRVideoSetData", reply, setText,
        [&](const Poco::JSON::Object::Ptr &root, VideoSetRecord &set) {
            // A root without "lastupdate" is refused before a field is filled; the list reader
            // does not ask for this key.
            if (!root->has("lastupdate"))
                return false;
            set.playTime = text(root, "lastupdate");
            const Poco::JSON::Array::Ptr list = array(root, "data");
            // The count is the number of entries in this document, so 30 entries give "30".
            set.count = std::to_string(list->size());
            const Poco::JSON::Object::Ptr first = object(list->get(0));
            set.title = text(first, "username");
            set.image = text(first, "headpic");
            set.description = text(first, "description");
            // The header carries the playlist's address as the set id.
            set.videoVsid = address;
            return true;
        },
        " std::exception error: ");
}
