#pragma once

#include "Common/base/singleton.h"
#include "OrvaBusinessData/common/orvabusinessdata_global.h"

#include <QJsonObject>
#include <cstddef>
#include <mutex>
#include <string>
#include <vector>

// Process-wide business state shared between command groups: the user-center home list, served
// eight entries at a time, and the id of the medium whose play was set up last, written by the
// play road and read when a programme guide is built.
class ORVABUSINESSDATA_EXPORT CBusinessBufferData : public Singleton<CBusinessBufferData>
{
    friend class Singleton<CBusinessBufferData>;

public:
    static constexpr int kPageSize = 8;

    // The home list, fetched once per run (again only after a failed load); true when it is loaded.
    bool LoadData();
    // The next page as compact JSON text, continuing where the last one ended; empty when no
    // page can be made (an empty list, or no entry with a picture).
    std::string GetNext();

    void setCurrentPlayId(const std::string &id);
    std::string getCurrentPlayId();

private:
    CBusinessBufferData() = default;
    ~CBusinessBufferData() override;

    bool loadLocked();

    std::mutex m_homeLock;
    std::vector<QJsonObject> m_homeList;
    std::size_t m_position = 0;
    bool m_loaded = false;

    std::mutex m_lock;
    std::string m_currentPlayId;
};
