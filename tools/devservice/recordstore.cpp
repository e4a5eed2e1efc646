#include "tools/devservice/recordstore.h"

#include <algorithm>

namespace devservice {

namespace {

const char *prefixOf(RecordStore::Kind kind)
{
    return kind == RecordStore::Favourites ? "F" : kind == RecordStore::History ? "H" : "S";
}

std::string localStamp(time_t t)
{
    return zone::format(t, "%Y-%m-%d %H:%M:%S");
}

} // namespace

JObject RecordStore::historyRow(const Video *video, const std::string &videoId, const std::string &setId,
                                const std::string &position, const std::string &playTime, const std::string &origin)
{
    JObject row = newObject();
    row->set("video_id", videoId);
    row->set("video_set_id", setId);
    row->set("video_title", video ? video->title : std::string());
    row->set("video_length", video ? video->seconds : 0);
    row->set("play_position", position);
    row->set("play_time", playTime);
    row->set("video_image", origin + "/img/poster/" + videoId + ".png");
    row->set("video_type", 1);
    return row;
}

void RecordStore::reset(const std::string &origin, time_t now)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_rows.clear();
    m_next.clear();
    for (const User &user : m_data.users) {
        auto &rows = m_rows[user.id];
        for (const auto &h : user.records.history) {
            JObject row = historyRow(m_data.video(h.video), h.video, m_data.video(h.video)->set,
                                     std::to_string(h.position), std::to_string(now - 3600), origin);
            row->set("id", "H" + std::to_string(++m_next[History]));
            rows[History].push_back(row);
        }
        for (const auto &f : user.records.favourites) {
            JObject row = newObject();
            row->set("id", "F" + std::to_string(++m_next[Favourites]));
            row->set("source_type", f.sourceType);
            row->set("source_id", f.sourceId);
            row->set("source_video_id", "");
            row->set("source_url", origin + "/page/" + (f.sourceType == 1 ? "video/" : "set/") + f.sourceId);
            row->set("source_logo", origin + "/img/poster/" + f.sourceId + ".png");
            const Video *v = m_data.video(f.sourceId);
            const VideoSet *s = m_data.set(f.sourceId);
            row->set("source_title", v ? v->title : s ? s->title : f.sourceId);
            rows[Favourites].push_back(row);
        }
        for (const auto &s : user.records.subscriptions) {
            const LocalDate day = zone::addDays(zone::dateOf(now), s.dayOffset);
            const time_t at = zone::at(day, s.minute / 60, s.minute % 60);
            Programme p;
            const bool known = m_epg.programmeAt(s.channel, at, p);
            const Channel *ch = m_data.channel(s.channel);
            JObject row = newObject();
            row->set("id", "S" + std::to_string(++m_next[Subscriptions]));
            row->set("subscribe_time", localStamp(now));
            row->set("channel_id", zone::format(known ? p.start : at, "%Y%m%d%H%M") + s.channel);
            row->set("channel_name", ch->title);
            row->set("item_begin_time", localStamp(known ? p.start : at));
            row->set("item_end_time", localStamp(known ? p.end : at + 3600));
            row->set("item_name", known ? p.slot->title : ch->title);
            row->set("subscribe_url", "");
            row->set("live_url", origin + "/page/live/" + s.channel);
            rows[Subscriptions].push_back(row);
        }
    }
}

JArray RecordStore::list(const std::string &userId, Kind kind) const
{
    JArray out = newArray();
    std::lock_guard<std::mutex> lock(m_mutex);
    auto user = m_rows.find(userId);
    if (user == m_rows.end())
        return out;
    auto rows = user->second.find(kind);
    if (rows != user->second.end())
        for (const JObject &row : rows->second)
            out->add(row);
    return out;
}

std::string RecordStore::add(const std::string &userId, Kind kind, const JObject &row)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const std::string id = prefixOf(kind) + std::to_string(++m_next[kind]);
    JObject stored = newObject();
    stored->set("id", id);
    for (const auto &item : *row)
        if (item.first != "id")
            stored->set(item.first, item.second);
    m_rows[userId][kind].push_back(stored);
    return id;
}

int RecordStore::remove(const std::string &userId, Kind kind, const std::string &key, const std::string &value)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    std::vector<JObject> &rows = m_rows[userId][kind];
    const size_t before = rows.size();
    rows.erase(std::remove_if(rows.begin(), rows.end(),
                              [&](const JObject &row) {
                                  return key.empty() || (row->has(key) && row->get(key).convert<std::string>() == value);
                              }),
               rows.end());
    return static_cast<int>(before - rows.size());
}

JObject RecordStore::dump(const std::string &userId) const
{
    JObject out = newObject();
    out->set("favourites", list(userId, Favourites));
    out->set("history", list(userId, History));
    out->set("subscriptions", list(userId, Subscriptions));
    return out;
}

} // namespace devservice
