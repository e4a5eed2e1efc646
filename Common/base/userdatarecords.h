#pragma once

#include <cstdint>
#include <string>

// The records of the user's play history, favourites and programme subscriptions. The local
// user-data database stores them one row each; the user-center items keep them in their lists.
// Plain values: every copy owns its own texts. Header-only so that the database library and the
// business library can both use it without linking each other.

// The head that every record begins with.
struct UserDataItem
{
    std::string id;          // key within its list (video id, channel id, or booking id)
    std::string setId;       // video set id; for a subscription the channel key
    std::string title;
    std::string playAddress;
    int64_t type = 0;        // 0 live, 1 look-back, 2 on demand
    int64_t duration = 0;    // seconds (history)
    int64_t startPosition = 0;
    std::string channel;     // channel name (subscriptions)
    std::string imgUrl;

    // Where a play of the record resumes, cut to 32 bits: the start when fewer than 5 s of a
    // known length were left, since a resume there ends the play at once (and the end of a
    // single video plays it again).
    int32_t resumePosition() const
    {
        return duration > 0 && duration - startPosition < 5 ? 0 : int32_t(startPosition);
    }
};

struct HistoryData : UserDataItem
{
    int64_t playTime = 0;    // service time of the last play, seconds since 1970
    std::string recordId;    // service record id, or rebuilt from type/vodType/setId/id on reading
    std::string cid;
    int32_t vodType = 2;     // 2 single video, 1 column set, 3 series set
    int32_t objectType = 1;

    // The key the history is looked up by: a video of a set is tracked by its set,
    // everything else by its own id.
    std::string lookupId() const { return (type == 2 && vodType != 2) ? setId : id; }
};

struct FavoriteData : UserDataItem
{
    std::string recordId;    // the service's record id; empty until the service accepted it
    int32_t vodType = 2;
    int32_t objectType = 1;
    std::string cid;
};

// Matches a favourite by its own id or by the set it was saved for. An empty key matches
// nothing: most favourites have no set.
struct FindFavor
{
    std::string key;
    bool operator()(const FavoriteData &data) const
    {
        return !key.empty() && (data.id == key || data.setId == key);
    }
};

struct ScheduleData : UserDataItem
{
    int64_t startTime = 0;   // programme start, seconds since 1970
    int64_t endTime = 0;
    bool shown = false;      // the due reminder has been shown; never stored
    std::string recordId;
};
