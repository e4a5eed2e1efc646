/*
 * Loads a video set by its address and keeps the result in the object: type, list text, item count
 * and set record. The four setters differ in the type number, the name used for logging and the
 * pair of readers they hand to keepSet, which does the shared work. GetPlayerVideoData stands
 * apart and builds a play record purely from its arguments.
 */
#include "OrvaBusinessData/playlistadvert/cvideoonplaylistvod.h"

#include "Common/base/swallowed.h"
#include "OrvaBusinessData/playlistadvert/playlistfetch.h"

#include <Poco/JSON/Object.h>
#include <Poco/JSON/Parser.h>
#include <QDebug>
#include <sstream>

CVideoOnPlayListVod::~CVideoOnPlayListVod()
{
    qDebug() << "OrvaBusinessData Destruct" << "[" << "~CVideoOnPlayListVod" << "]";
}

bool CVideoOnPlayListVod::SetCMSPlayListData(const std::string &address)
{
    // The list reader captures this because it passes on the advertId member, which therefore has
    // to be set before the call. The set reader needs no object state.
    return keepSet(
        2, "SetCMSPlayListData", address,
        [this](const std::string &a, std::string &l) { return GetCMSVideoListStr(a, l, 1, "", advertId, ""); },
        [](const std::string &a, std::string &s) { return GetCMSVideoSetData(a, s); });
}

bool CVideoOnPlayListVod::SetQVRPlayListData(const std::string &address)
{
    return keepSet(
        3, "SetQVRPlayListData", address,
        [this](const std::string &a, std::string &l) { return GetQVRVideoListStr(a, l, 1, "", advertId); },
        [](const std::string &a, std::string &s) { return GetQVRVideoSetData(a, s); });
}

bool CVideoOnPlayListVod::Set23PlayListData(const std::string &address)
{
    return keepSet(
        23, "Set23PlayListData", address,
        [this](const std::string &a, std::string &l) { return Get23VideoListData(a, l, 1, "", advertId); },
        [](const std::string &a, std::string &s) { return Get23VideoSetData(a, s); });
}

bool CVideoOnPlayListVod::Set24PlayListData(const std::string &address)
{
    return keepSet(
        24, "Set24PlayListData", address,
        [this](const std::string &a, std::string &l) { return Get24VideoListData(a, l, 1, "", advertId); },
        [](const std::string &a, std::string &s) { return Get24VideoSetData(a, s); });
}

bool CVideoOnPlayListVod::keepSet(int type, const char *name, const std::string &address,
                                  const ListReader &readList, const SetReader &readSet)
{
    // The type is stored before the address is tested, so an empty address still switches it. In
    // that case the list and count are reset, while setText and listCopy keep their earlier
    // values.
    setType = type;
    if (address.empty()) {
        listText.clear();
        itemCount = 0;
        return false;
    }
    std::string list;
    // When the read fails, the list text from before stays and is parsed and counted again below.
    if (readList(address, list))
        listText = list;
    try {
        Poco::JSON::Parser parser;
        const Poco::JSON::Array::Ptr items = parser.parse(listText).extract<Poco::JSON::Array::Ptr>();
        itemCount = static_cast<int>(items->size());
        // Reached just when the text parsed as an array, so listCopy holds the last list that
        // could be read. A parse failure sets the count to 0 and leaves listCopy alone.
        listCopy = listText;
    } catch (const Poco::Exception &error) {
        PlaylistFetch::log(name, __LINE__,
                           std::string("CVideoOnPlayListVod::") + name + " Poco::Exception error: " + error.what());
        itemCount = 0;
    } catch (...) {
        logSwallowed("CVideoOnPlayListVod::keepSet");
        itemCount = 0;
    }
    // Unlike the list, the set record does not fall back on the earlier one: if the reader fills
    // in nothing, setText becomes empty. The method still returns true, so true means that an
    // address was given, not that data arrived.
    std::string set;
    readSet(address, set);
    setText = set;
    return true;
}

std::string CVideoOnPlayListVod::GetPlayerVideoData(const std::string &videoId, const std::string &setId,
                                                    const int &setType, const std::string &title,
                                                    const std::string &advertId, int startTime)
{
    // Without a video id there is nothing to play, so the result is "" and not a record with a
    // blank id.
    if (videoId.empty())
        return std::string();
    Poco::JSON::Object record;
    record.set("videoId", videoId);
    record.set("videoVsid", setId);
    record.set("videoTitle", title);
    // The parameters setType and advertId hide the members of the same names, so the record
    // describes the caller's video and not the set stored by keepSet.
    record.set("videoSetType", setType);
    record.set("videoType", 2);
    record.set("adid", advertId);
    record.set("startTime", startTime);
    std::ostringstream out;
    record.stringify(out, 0);
    return out.str();
}
