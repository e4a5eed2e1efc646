#pragma once

#include "StreamCore/streamcore_global.h"

#include <QString>
#include <functional>

// Process-wide launch of the local HLS proxy child and lookup of the port it publishes.
// A child is launched only when no child launched by this process is alive, and at most once
// per relaunch interval, so several engines share one child and a dead child is replaced.
class STREAMCORE_EXPORT HlsProxyLauncher
{
public:
    static constexpr qint64 kRelaunchIntervalMs = 5000;

    // The program to launch; empty (the default) means this application's own file.
    static void setProgram(const QString &path);
    static QString program();

    // Launches the child unless one launched here is alive or the last launch is too recent.
    // Returns whether a child was started now.
    static bool launchIfNeeded();
    // The id of the last child started here (0: none), and whether it is alive (an ended one is
    // reaped and its end logged).
    static qint64 childPid();
    static bool isChildAlive();
    // Ends the last child started here (it hangs): SIGKILL.
    static void endChild();
    // Children started by this process so far.
    static int launchCount();

    // The published port, or -1 when there is none, it is out of range, or the process named
    // beside it is not a live process of this user.
    static int lookupPort();
    // kill(pid, 0) succeeds, the process is no zombie, and /proc/<pid> belongs to this user.
    static bool isLiveProcessOfUser(qint64 pid);

    // How a child ended, from its wait status: "exit status 0", "killed by signal 11 (SIGSEGV),
    // core dumped". A child's end is logged so when it is noticed: the next look at whether it
    // lives (a play that fails, the next start).
    static QString describeEnd(int status);

    // Milliseconds of a monotonic clock for the relaunch interval; null: the steady clock.
    static void setClock(std::function<qint64()> clock);
};
