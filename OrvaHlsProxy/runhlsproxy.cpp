#include "OrvaHlsProxy/runhlsproxy.h"

#include "Common/nettool/curllibrary.h"
#include "OrvaHlsProxy/hlsproxymanager.h"

#include <QCoreApplication>
#include <QDebug>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <memory>
#include <poll.h>
#include <sys/syscall.h>
#include <thread>
#include <unistd.h>

namespace {

HlsProxyHooks g_hooks;

// Ends the event loop once the parent no longer exists. The kernel tells the moment it ends
// (a process descriptor becomes readable, already while it is a zombie that signal 0 still
// reaches); where it cannot, the parent is asked every period.
void Watch(long pid, std::chrono::milliseconds period)
{
    const int descriptor = static_cast<int>(::syscall(SYS_pidfd_open, static_cast<pid_t>(pid), 0));
    for (;;) {
        if (descriptor >= 0) {
            pollfd ended{descriptor, POLLIN, 0};
            if (::poll(&ended, 1, static_cast<int>(period.count())) > 0)
                break;
        } else {
            std::this_thread::sleep_for(period);
        }
        if (::kill(static_cast<pid_t>(pid), 0) != 0)
            break;
    }
    if (descriptor >= 0)
        ::close(descriptor);
    qDebug() << "parent gone" << pid;
    if (QCoreApplication *app = QCoreApplication::instance())
        QMetaObject::invokeMethod(app, &QCoreApplication::quit, Qt::QueuedConnection);
}

} // namespace

void SetHlsProxyHooks(const HlsProxyHooks &hooks)
{
    g_hooks = hooks;
}

std::vector<long> ParentPids(int argc, char **argv)
{
    static const char kPrefix[] = "-mainPID=";
    std::vector<long> pids;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], kPrefix, sizeof kPrefix - 1) != 0)
            continue;
        const char *digits = argv[i] + sizeof kPrefix - 1;
        char *end = nullptr;
        errno = 0;
        const long pid = std::strtol(digits, &end, 10);
        // 0 and -1 address process groups, 1 is init: none of them is a parent to watch.
        if (*digits < '0' || *digits > '9' || *end != '\0' || errno != 0 || pid <= 1)
            return {};
        pids.push_back(pid);
    }
    return pids;
}

int runHlsProxy(int argc, char **argv)
{
    const std::vector<long> parents = ParentPids(argc, argv);
    if (parents.empty())
        return 0;
    QCoreApplication app(argc, argv);
    for (long pid : parents)
        std::thread(Watch, pid, g_hooks.watchdogPeriod).detach();

    auto manager = std::make_unique<HlsProxyManager>();
    manager->SetCleanupIntervalMs(g_hooks.cleanupIntervalMs);
    manager->SetIdleLimits(g_hooks.stoppedIdle, g_hooks.activeIdle);
    if (manager->Start() != 0)
        return 0;
    // The playlists' client opens libcurl while the child waits for its first start, not in it.
    // Joined before the exit: a child told to end at once would otherwise exit mid-load.
    std::thread opening([] { CurlLibrary::process(); });
    const int result = app.exec();
    // Sessions and their segment downloads end while the application still exists.
    manager.reset();
    opening.join();
    return result;
}
