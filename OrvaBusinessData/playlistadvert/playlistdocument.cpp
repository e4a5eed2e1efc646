/*
 * Turns the JSON reply of a document source into the text of an episode list or of a set header.
 * For a list, PlaylistTitle first marks the Unicode escapes, the caller's builder fills an array
 * from the parsed root, and the marks are turned back once the array is written. A header is
 * parsed as it came, without that protection. In readList the return value tells whether the reply
 * is settled, not whether the list has content.
 */
#include "OrvaBusinessData/playlistadvert/playlistdocument.h"

#include "Common/base/swallowed.h"
#include "OrvaBusinessData/playlistadvert/playlistfetch.h"
#include "OrvaBusinessData/playlistadvert/playlistvalues.h"

#include <Poco/Exception.h>
#include <QDebug>

bool PlaylistDocument::readList(const char *function, const std::string &reply, const ListArguments &args,
                                const std::string &extra, std::string &listText, const ListBuilder &build)
{
    // The marker must occur in none of the texts that can reach the list, so the caller's own
    // texts are passed too; otherwise restore would alter them.
    PlaylistTitle title({reply, args.address, args.categoryId, args.advertId, extra});
    const std::string text = title.protect(reply);
    if (text.empty())
        return false;
    try {
        const Poco::JSON::Object::Ptr root = playlistvalues::parseObject(text);
        if (!root->has("data"))
            return false;
        Poco::JSON::Array items;
        if (!build(root, title, items))
            return false;
        std::string written = PlaylistRecords::listText(items);
        title.restore(written);
        // Assigned only after restore, so an exception on the way cannot leave marked text in the
        // output.
        listText = written;
    } catch (const Poco::Exception &error) {
        PlaylistFetch::log(function, __LINE__,
                           std::string("CVideoOnPlayListVod::") + function + " Poco::Exception error: " + error.what());
        listText.clear();
    } catch (...) {
        logSwallowed("PlaylistDocument::readList");
        listText.clear();
    }
    // Also reached after a failure, with an empty list.
    return true;
}

// A builder that returns false leaves setText as it was; an empty reply or an exception clears it.
// All three return false.
bool PlaylistDocument::readSet(const char *function, const std::string &reply, std::string &setText,
                               const SetBuilder &build, const char *failurePrefix)
{
    if (reply.empty()) {
        setText.clear();
        return false;
    }
    try {
        const Poco::JSON::Object::Ptr root = playlistvalues::parseObject(reply);
        VideoSetRecord set;
        if (!build(root, set))
            return false;
        setText = PlaylistRecords::setText(set);
        return true;
    } catch (const std::exception &error) {
        if (failurePrefix)
            PlaylistFetch::log(function, __LINE__,
                               std::string("CVideoOnPlayListVod::") + function + failurePrefix + error.what());
        else
            qDebug() << function << "line:" << __LINE__ << error.what();
    } catch (...) {
        logSwallowed("PlaylistDocument::readSet");
    }
    setText.clear();
    return false;
}

// The raw title is stored twice, cleaned in videoTitle and whole in videoInfo. Texts taken from
// the document are still in marked form here, and videoUrl stays empty.
PlaylistItem PlaylistDocument::item(const ListArguments &args, const PlaylistTitle &title, const std::string &videoId,
                                    const std::string &rawTitle, const std::string &picture,
                                    const std::string &order, long long index, int vodType)
{
    PlaylistItem item;
    item.videoId = videoId;
    item.videoVsid = args.address;
    item.videoTitle = title.removeOwnerPrefix(rawTitle);
    item.videoInfo = rawTitle;
    item.videoSnapImg = picture;
    item.videoCid = args.categoryId;
    item.videoIndex = index;
    item.videoPosition = args.position;
    item.videoVodType = vodType;
    item.videoOrder = order;
    item.adid = args.advertId;
    return item;
}
