#include "TestKit/busyload.h"

#include <pthread.h>
#include <sched.h>

namespace testkit {

BusyLoad::BusyLoad(int perCore)
{
    for (const int core : allowedCores()) {
        for (int i = 0; i < perCore; ++i) {
            m_threads.emplace_back([this] {
                // A plain loop, no sleep: the scheduler shares the core with it as with any
                // other busy program.
                unsigned long spins = 0;
                while (!m_stop.load(std::memory_order_relaxed))
                    ++spins;
                static_cast<void>(spins);
            });
            cpu_set_t set;
            CPU_ZERO(&set);
            CPU_SET(core, &set);
            pthread_setaffinity_np(m_threads.back().native_handle(), sizeof set, &set);
        }
    }
}

BusyLoad::~BusyLoad()
{
    m_stop = true;
    for (std::thread &thread : m_threads)
        thread.join();
}

std::vector<int> BusyLoad::allowedCores()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    std::vector<int> cores;
    if (sched_getaffinity(0, sizeof set, &set) != 0)
        return cores;
    for (int core = 0; core < CPU_SETSIZE; ++core)
        if (CPU_ISSET(core, &set))
            cores.push_back(core);
    return cores;
}

} // namespace testkit
