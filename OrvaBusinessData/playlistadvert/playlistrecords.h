#pragma once

#include "OrvaBusinessData/common/orvabusinessdata_global.h"

#include <Poco/JSON/Array.h>
#include <Poco/JSON/Object.h>
#include <string>

// Key names of the episode records that every playlist of the business layer writes, and of
// the video-set record beside them. The favourites page, the play request and the download
// dialog all read them by name.
namespace playlistkeys {
inline constexpr char kVideoId[] = "videoId";
inline constexpr char kVideoVsid[] = "videoVsid";
inline constexpr char kVideoTitle[] = "videoTitle";
inline constexpr char kVideoInfo[] = "videoInfo";
inline constexpr char kVideoSnapImg[] = "videoSnapImg";
inline constexpr char kVideoUrl[] = "videoUrl";
inline constexpr char kVideoCid[] = "videoCid";
inline constexpr char kVideoIndex[] = "videoIndex";
inline constexpr char kVideoPosition[] = "videoPosition";
inline constexpr char kVideoVodType[] = "videoVodType";
inline constexpr char kVideoOrder[] = "videoOrder";
inline constexpr char kVideoType[] = "videoType";
inline constexpr char kAdid[] = "adid";
inline constexpr char kVideoSetImg[] = "videoSetImg";
inline constexpr char kVideoSetTitle[] = "videoSetTitle";
inline constexpr char kIsDownload[] = "isDownload";
inline constexpr char kIsSelected[] = "isSelected";

inline constexpr char kSetVsid[] = "videoVsid";
inline constexpr char kSetTitle[] = "videVsTitle";
inline constexpr char kSetImg[] = "videoVsImg";
inline constexpr char kSetDesc[] = "videoVsDesc";
inline constexpr char kSetPlayTime[] = "videoVsPlayTime";
inline constexpr char kSetCount[] = "videoVsCount";
} // namespace playlistkeys

// One episode as a playlist source read it.
struct PlaylistItem
{
    std::string videoId;
    std::string videoVsid;
    std::string videoTitle;
    std::string videoInfo;
    std::string videoSnapImg;
    std::string videoUrl;
    std::string videoCid;
    long long videoIndex = 0;
    int videoPosition = 0;
    int videoVodType = 0; // 0: the source writes no such key
    std::string videoOrder;
    std::string adid;
};

// The header of one video set as a playlist source read it.
struct VideoSetRecord
{
    std::string videoVsid;
    std::string title;
    std::string image;
    std::string description;
    std::string playTime;
    std::string count;
};

// Writes the records compactly, keys in byte order, so pages and tests can compare texts.
class ORVABUSINESSDATA_EXPORT PlaylistRecords
{
public:
    static Poco::JSON::Object::Ptr itemObject(const PlaylistItem &item);
    // An episode of the download dialog and the episode grid: the item's own keys, no kind or
    // advert keys, and the set's picture and title with the download mark instead.
    static Poco::JSON::Object::Ptr dialogItemObject(const PlaylistItem &item, const std::string &setImage,
                                                    const std::string &setTitle, int isDownload);
    static std::string listText(const Poco::JSON::Array &items);
    static std::string setText(const VideoSetRecord &set);
    // "http://" becomes "https://" when the main configuration asks for secure pictures.
    static std::string securePicture(const std::string &address);
};
