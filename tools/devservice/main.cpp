// orva-devservice: the loopback service emulator for the demo and the end-to-end tests.
#include "tools/devservice/service.h"

#include <csignal>
#include <iostream>
#include <pthread.h>

int main(int argc, char **argv)
{
    using namespace devservice;
    Options options;
    try {
        options = Options::parse(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const std::invalid_argument &e) {
        std::cerr << "orva-devservice: " << e.what() << "\n" << Options::usage();
        return 2;
    }

    // A client that closes in the middle of a body ends that reply quietly; stop signals are
    // taken by sigwait below, so every thread started from here on blocks them.
    std::signal(SIGPIPE, SIG_IGN);
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    std::unique_ptr<Service> service;
    try {
        service = std::make_unique<Service>(options);
    } catch (const std::exception &e) {
        std::cerr << "orva-devservice: data: " << e.what() << std::endl;
        return 1;
    }
    try {
        service->start();
    } catch (const PortInUse &e) {
        std::cerr << "orva-devservice: " << e.what() << std::endl;
        service->stop();
        return 2;
    } catch (const std::exception &e) {
        std::cerr << "orva-devservice: " << e.what() << std::endl;
        service->stop();
        return 1;
    }
    std::cerr << "orva-devservice: serving " << service->origin() << " (TLS port " << service->httpsPort() << ")"
              << std::endl;

    int signal = 0;
    sigwait(&stopSignals, &signal);
    service->stop();
    return 0;
}
