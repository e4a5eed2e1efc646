#pragma once

#include "OrvaBusinessData/playlistadvert/playlistrecords.h"
#include "OrvaBusinessData/playlistadvert/playlisttitle.h"

#include <Poco/JSON/Array.h>
#include <Poco/JSON/Object.h>
#include <functional>
#include <string>

// What the document sources (set types 2, 3, 23, 24) share: a reply that is missing or has no
// "data" leaves the output untouched and asks for another try, while a reply that fails later
// empties the output once, with one log line, so a broken document is not fetched again.
class PlaylistDocument
{
public:
    // The caller's texts that every item of a list carries.
    struct ListArguments
    {
        const std::string &address;
        const std::string &categoryId;
        int position;
        const std::string &advertId;
    };

    // Fills `items` from the parsed root (protected form); false: nothing to list.
    using ListBuilder = std::function<bool(const Poco::JSON::Object::Ptr &root, PlaylistTitle &title,
                                           Poco::JSON::Array &items)>;
    // Fills `set` from the parsed root; false: the reply lacks the key that makes it a header.
    using SetBuilder = std::function<bool(const Poco::JSON::Object::Ptr &root, VideoSetRecord &set)>;

    // `function` names the reader in its failure line; `extra` is any further text the list carries.
    static bool readList(const char *function, const std::string &reply, const ListArguments &args,
                         const std::string &extra, std::string &listText, const ListBuilder &build);
    // `failurePrefix` precedes the failure's text in the log line; null: the caller's own line.
    static bool readSet(const char *function, const std::string &reply, std::string &setText,
                        const SetBuilder &build, const char *failurePrefix);

    // One episode record of a document: the element's id, title (cleaned for "videoTitle"),
    // picture and order, everything else from the caller.
    static PlaylistItem item(const ListArguments &args, const PlaylistTitle &title, const std::string &videoId,
                             const std::string &rawTitle, const std::string &picture,
                             const std::string &order, long long index, int vodType);
};
