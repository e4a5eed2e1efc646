#pragma once

#include "OrvaBusinessData/common/orvabusinessdata_global.h"

#include <functional>
#include <string>

// The on-demand playlist sources: for each set type a header reader (the video-set record)
// and a list reader (the episode records), both as compact JSON text. The readers keep no
// state; each writes its output only as its failure rules say, so a caller can tell
// "untouched" from "emptied". The wrappers keep the last set they read in the fields.
// Members defined beyond cvideoonplaylistvod.cpp: cvideoonplaylistvod_cms.cpp (set type 2: CMS
// documents, the set's header and its "itemList"); cvideoonplaylistvod_qvr.cpp (set type 3: QVR
// playlists, whose header is the owner's profile in the first entry);
// cvideoonplaylistvod_set23.cpp (set type 23: a document holding the set's title and one list of
// videos); cvideoonplaylistvod_set24.cpp (set type 24: a document of entries, each holding its
// videos in "templateData"); cvideoonplaylistvod_vms.cpp (set type 1: the service's video list of
// a set, header and episodes).
class ORVABUSINESSDATA_EXPORT CVideoOnPlayListVod
{
public:
    CVideoOnPlayListVod() = default;
    virtual ~CVideoOnPlayListVod();
    CVideoOnPlayListVod(const CVideoOnPlayListVod &) = delete;
    CVideoOnPlayListVod &operator=(const CVideoOnPlayListVod &) = delete;

    // Read one set into the fields: false, with nothing fetched, for an empty address.
    bool SetCMSPlayListData(const std::string &address);
    bool SetQVRPlayListData(const std::string &address);
    bool Set23PlayListData(const std::string &address);
    bool Set24PlayListData(const std::string &address);

    // The media information of a play request for one episode; "" without a video id.
    static std::string GetPlayerVideoData(const std::string &videoId, const std::string &setId, const int &setType,
                                          const std::string &title, const std::string &advertId, int startTime);

    // Set type 1: the service's video list of a set.
    static bool GetVMSVideoSetData(const std::string &setId, std::string &setText, int &total);
    // `count` is the page size; below 1 means the largest page.
    static bool GetVMSVideoListStr(const std::string &setId, std::string &listText, int position,
                                   const std::string &categoryId, int count, std::string advertId);

    // Set type 2: a CMS document at the address the set id names.
    static bool GetCMSVideoSetData(const std::string &address, std::string &setText);
    // `fallbackTitle` is the owner name when the document has no title.
    static bool GetCMSVideoListStr(const std::string &address, std::string &listText, int position,
                                   const std::string &categoryId, std::string advertId,
                                   std::string fallbackTitle);

    // Set type 3: a QVR playlist, the owner's profile as its header.
    static bool GetQVRVideoSetData(const std::string &address, std::string &setText);
    static bool GetQVRVideoListStr(const std::string &address, std::string &listText, int position,
                                   const std::string &categoryId, std::string advertId);

    // Set type 23: a document with one list of videos.
    static bool Get23VideoSetData(const std::string &address, std::string &setText);
    static bool Get23VideoListData(const std::string &address, std::string &listText, int position,
                                   const std::string &categoryId, std::string advertId);

    // Set type 24: a document of entries, each with its own videos.
    static bool Get24VideoSetData(const std::string &address, std::string &setText);
    static bool Get24VideoListData(const std::string &address, std::string &listText, int position,
                                   const std::string &categoryId, std::string advertId);

    // The most episodes one request asks for.
    static constexpr int kMaxPageSize = 500;

    int setType = 0;
    std::string listText;
    std::string listCopy;
    int itemCount = 0;
    std::string setText;
    std::string advertId;

private:
    using ListReader = std::function<bool(const std::string &address, std::string &list)>;
    using SetReader = std::function<bool(const std::string &address, std::string &set)>;
    bool keepSet(int type, const char *name, const std::string &address, const ListReader &readList,
                 const SetReader &readSet);
};
