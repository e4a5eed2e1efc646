#pragma once

#include "tools/devservice/datastore.h"
#include "tools/devservice/epg.h"

#include <map>
#include <mutex>

namespace devservice {

// History, favourites and subscriptions per user id, as the record service holds them.
// Rows are JSON objects in the reply's own shape, so listing them is a copy.
class RecordStore
{
public:
    enum Kind { Favourites, History, Subscriptions };

    RecordStore(const DataStore &data, const Epg &epg) : m_data(data), m_epg(epg) {}

    // Back to the rows of users.json; origin fills picture addresses, now dates the seeds.
    void reset(const std::string &origin, time_t now);
    JArray list(const std::string &userId, Kind kind) const;
    // Adds a row; its "id" is assigned here and returned.
    std::string add(const std::string &userId, Kind kind, const JObject &row);
    // Removes rows whose member key equals value (every row when key is empty); the count.
    int remove(const std::string &userId, Kind kind, const std::string &key, const std::string &value);
    JObject dump(const std::string &userId) const;

    static JObject historyRow(const Video *video, const std::string &videoId, const std::string &setId,
                              const std::string &position, const std::string &playTime, const std::string &origin);

private:
    const DataStore &m_data;
    const Epg &m_epg;
    mutable std::mutex m_mutex;
    std::map<std::string, std::map<Kind, std::vector<JObject>>> m_rows;
    std::map<Kind, int> m_next;
};

} // namespace devservice
