// orva-busyload [per-core]: keeps every core it may run on busy until it is ended (SIGTERM or
// SIGINT), so that the test command can run the whole suite on a loaded machine.
#include "TestKit/busyload.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>

int main(int argc, char **argv)
{
    const int perCore = argc > 1 ? std::atoi(argv[1]) : 1;
    if (perCore < 1) {
        std::fprintf(stderr, "usage: orva-busyload [threads per core, at least 1]\n");
        return 2;
    }
    sigset_t ending;
    sigemptyset(&ending);
    sigaddset(&ending, SIGTERM);
    sigaddset(&ending, SIGINT);
    // Blocked before the threads start, so that the signal reaches the wait below.
    pthread_sigmask(SIG_BLOCK, &ending, nullptr);
    testkit::BusyLoad load(perCore);
    std::fprintf(stderr, "orva-busyload: %d spinning threads\n", load.threads());
    int signal = 0;
    sigwait(&ending, &signal);
    return 0;
}
