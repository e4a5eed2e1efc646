#pragma once

#include <atomic>
#include <thread>
#include <vector>

namespace testkit {

// Keeps the cores this process may run on busy, as other work on a shared machine does: a
// spinning thread per core (times `perCore`), each held to its core, until it goes out of scope.
// What a test must survive on a loaded machine is then seen on any machine.
class BusyLoad
{
public:
    explicit BusyLoad(int perCore = 1);
    ~BusyLoad();
    BusyLoad(const BusyLoad &) = delete;
    BusyLoad &operator=(const BusyLoad &) = delete;

    int threads() const { return int(m_threads.size()); }

    // The cores this process may run on.
    static std::vector<int> allowedCores();

private:
    std::atomic<bool> m_stop{false};
    std::vector<std::thread> m_threads;
};

} // namespace testkit
