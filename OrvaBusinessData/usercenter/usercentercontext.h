#pragma once

#include "OrvaBusinessData/common/orvabusinessdata_global.h"

#include <cstdint>
#include <functional>

class CUserCenterThread;
class IPlayAccount;

// What the items of one factory share: the account they act for, the clock of every
// "timestamp" and "now", and the worker of their orders.
class ORVABUSINESSDATA_EXPORT UserCenterContext
{
public:
    using Clock = std::function<std::int64_t()>;

    // Null and empty values stand for the process's account and the service clock.
    void setAccount(IPlayAccount *account) { m_account = account; }
    void setClock(Clock clock) { m_clock = std::move(clock); }
    void setWorker(CUserCenterThread *worker) { m_worker = worker; }

    IPlayAccount *account() const;
    std::int64_t now() const;
    // Null when the items have no worker: their orders are then dropped.
    CUserCenterThread *worker() const { return m_worker; }

private:
    IPlayAccount *m_account = nullptr;
    Clock m_clock;
    CUserCenterThread *m_worker = nullptr;
};
