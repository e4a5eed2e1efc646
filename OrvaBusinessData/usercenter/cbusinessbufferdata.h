#pragma once

#include "orvabusinessdata_global.h"
#include "singleton.h"

#include <mutex>
#include <string>

// Process-wide business state shared between command groups: the id of the medium whose play
// was set up last, written by the play road and read when a programme guide is built.
class ORVABUSINESSDATA_EXPORT CBusinessBufferData : public Singleton<CBusinessBufferData>
{
    friend class Singleton<CBusinessBufferData>;

public:
    void setCurrentPlayId(const std::string &id);
    std::string getCurrentPlayId();

private:
    CBusinessBufferData() = default;
    ~CBusinessBufferData() override;

    std::mutex m_lock;
    std::string m_currentPlayId;
};
