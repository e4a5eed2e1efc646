// The proxy child for tests and benchmarks: the program's child branch, linked with the proxy
// alone, plus test hooks read from the environment (the program itself reads none).

#include "OrvaHlsProxy/runhlsproxy.h"

#include <cstdlib>
#include <cstring>

namespace {

template<typename Duration>
void ReadMs(const char *name, Duration &out)
{
    if (const char *value = std::getenv(name))
        out = std::chrono::duration_cast<Duration>(std::chrono::milliseconds(std::atoll(value)));
}

} // namespace

int main(int argc, char **argv)
{
    bool child = false;
    for (int i = 1; i < argc; ++i)
        child = child || std::strcmp(argv[i], "-childType=hlsProxy") == 0;
    if (!child)
        return 2;

    HlsProxyHooks hooks;
    ReadMs("ORVA_HLSPROXY_WATCHDOG_MS", hooks.watchdogPeriod);
    ReadMs("ORVA_HLSPROXY_STOPPED_IDLE_MS", hooks.stoppedIdle);
    ReadMs("ORVA_HLSPROXY_ACTIVE_IDLE_MS", hooks.activeIdle);
    if (const char *value = std::getenv("ORVA_HLSPROXY_CLEANUP_MS"))
        hooks.cleanupIntervalMs = std::atoi(value);
    SetHlsProxyHooks(hooks);
    runHlsProxy(argc, argv);
    return 0;
}
