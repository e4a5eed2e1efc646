/*
 * Converts the plain episode and set records into JSON objects and compact text. Both kinds of
 * episode object start from the same common keys and then add their own, so a key added to
 * episodeObject appears in the list and in the dialog alike. The objects are collected in an array
 * by the caller and written by listText.
 */
#include "OrvaBusinessData/playlistadvert/playlistrecords.h"

#include "Common/config/comserverconfig.h"

#include <sstream>

namespace {

// Poco keeps object keys in a sorted map unless told otherwise; that order is the byte order.
std::string compact(const Poco::JSON::Object &object)
{
    std::ostringstream out;
    object.stringify(out, 0);
    return out.str();
}

// The keys that every kind of episode record carries.
Poco::JSON::Object::Ptr episodeObject(const PlaylistItem &item)
{
    using namespace playlistkeys;
    Poco::JSON::Object::Ptr object = new Poco::JSON::Object;
    object->set(kVideoId, item.videoId);
    object->set(kVideoVsid, item.videoVsid);
    object->set(kVideoTitle, item.videoTitle);
    object->set(kVideoInfo, item.videoInfo);
    object->set(kVideoSnapImg, item.videoSnapImg);
    object->set(kVideoUrl, item.videoUrl);
    object->set(kVideoCid, item.videoCid);
    // Poco's own 64-bit type is the one its Var can convert.
    object->set(kVideoIndex, static_cast<Poco::Int64>(item.videoIndex));
    object->set(kVideoPosition, item.videoPosition);
    object->set(kVideoOrder, item.videoOrder);
    return object;
}

} // namespace

Poco::JSON::Object::Ptr PlaylistRecords::itemObject(const PlaylistItem &item)
{
    using namespace playlistkeys;
    Poco::JSON::Object::Ptr object = episodeObject(item);
    // A zero kind leaves the key out altogether, while videoType is always written as 2.
    if (item.videoVodType != 0)
        object->set(kVideoVodType, item.videoVodType);
    object->set(kVideoType, 2);
    object->set(kAdid, item.adid);
    return object;
}

Poco::JSON::Object::Ptr PlaylistRecords::dialogItemObject(const PlaylistItem &item, const std::string &setImage,
                                                          const std::string &setTitle, int isDownload)
{
    using namespace playlistkeys;
    Poco::JSON::Object::Ptr object = episodeObject(item);
    object->set(kVideoSetImg, setImage);
    object->set(kVideoSetTitle, setTitle);
    object->set(kIsDownload, isDownload);
    // Each dialog record starts out unselected.
    object->set(kIsSelected, 0);
    return object;
}

std::string PlaylistRecords::listText(const Poco::JSON::Array &items)
{
    std::ostringstream out;
    items.stringify(out, 0);
    return out.str();
}

std::string PlaylistRecords::setText(const VideoSetRecord &set)
{
    using namespace playlistkeys;
    // Empty fields are written as empty strings, so a reader finds all six keys in every header.
    Poco::JSON::Object object;
    object.set(kSetVsid, set.videoVsid);
    object.set(kSetTitle, set.title);
    object.set(kSetImg, set.image);
    object.set(kSetDesc, set.description);
    object.set(kSetPlayTime, set.playTime);
    object.set(kSetCount, set.count);
    return compact(object);
}

std::string PlaylistRecords::securePicture(const std::string &address)
{
    static const std::string plain = "http://";
    // The match is case-sensitive and only at the start; an address that is already secure or is
    // shorter than the prefix comes back unchanged.
    if (!ComServerConfig::instance()->get_pic_use_https() || address.compare(0, plain.size(), plain) != 0)
        return address;
    // Skips the seven characters of the plain scheme and keeps the rest.
    return "https://" + address.substr(plain.size());
}
