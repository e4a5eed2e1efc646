#include "StreamCore/hlssession/hlsproxylauncher.h"

#include "Common/base/hlsproxyport.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <spawn.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char **environ;

namespace {

struct LauncherState
{
    std::mutex mutex;
    QString program;
    qint64 pid = 0;
    bool reaped = false; // the child `pid` has ended and was waited for
    int launches = 0;
    bool launchedOnce = false;
    qint64 lastLaunchMs = 0;
    std::function<qint64()> clock;
};

LauncherState &state()
{
    static LauncherState s;
    return s;
}

qint64 steadyMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

qint64 nowMs(const LauncherState &s)
{
    return s.clock ? s.clock() : steadyMs();
}

// Starts the child in a session of its own with a broken pipe's default end, as a detached
// start does; its id, or 0. Only the C library runs between the fork and the exec: this process
// has threads, and an allocation in a forked child hangs when another thread held the
// allocator's lock at the fork, as Qt's detached start does in its children.
qint64 spawnChild(const QString &path, const QStringList &arguments)
{
    QList<QByteArray> texts{QFile::encodeName(path)};
    for (const QString &argument : arguments)
        texts.append(argument.toLocal8Bit());
    std::vector<char *> argv;
    for (QByteArray &text : texts)
        argv.push_back(text.data());
    argv.push_back(nullptr);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGDEF);
    pid_t pid = 0;
    const int failed = ::posix_spawn(&pid, argv.front(), nullptr, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    return failed == 0 ? pid : 0;
}

// The child is this process's own: once it has ended it is reaped here, and how it ended is
// logged, so that a proxy that goes away in the middle of a play says why. Under the lock.
void reapEnded(LauncherState &s)
{
    if (s.pid <= 0 || s.reaped)
        return;
    int status = 0;
    if (::waitpid(pid_t(s.pid), &status, WNOHANG) != pid_t(s.pid))
        return;
    s.reaped = true;
    qWarning().noquote() << "[OrvaPlayer]" << "hls proxy child" << s.pid
                         << "ended:" << HlsProxyLauncher::describeEnd(status);
}

} // namespace

QString HlsProxyLauncher::describeEnd(int status)
{
    if (WIFEXITED(status))
        return QStringLiteral("exit status %1").arg(WEXITSTATUS(status));
    if (WIFSIGNALED(status)) {
        const int signal = WTERMSIG(status);
        const char *name = ::sigabbrev_np(signal);
        return QStringLiteral("killed by signal %1 (SIG%2)%3")
            .arg(signal)
            .arg(QString::fromLatin1(name ? name : "?"))
            .arg(WCOREDUMP(status) ? QStringLiteral(", core dumped") : QString());
    }
    return QStringLiteral("status %1").arg(status);
}

void HlsProxyLauncher::setProgram(const QString &path)
{
    std::lock_guard<std::mutex> lock(state().mutex);
    state().program = path;
}

QString HlsProxyLauncher::program()
{
    std::lock_guard<std::mutex> lock(state().mutex);
    return state().program.isEmpty() ? QCoreApplication::applicationFilePath() : state().program;
}

void HlsProxyLauncher::setClock(std::function<qint64()> clock)
{
    std::lock_guard<std::mutex> lock(state().mutex);
    state().clock = std::move(clock);
}

bool HlsProxyLauncher::isLiveProcessOfUser(qint64 pid)
{
    // 0 and -1 would address process groups, never one process.
    if (pid <= 1 || pid > INT32_MAX || ::kill(pid_t(pid), 0) != 0)
        return false;
    const QString folder = QStringLiteral("/proc/%1").arg(pid);
    if (QFileInfo(folder).ownerId() != ::getuid())
        return false;
    QFile stat(folder + QStringLiteral("/stat"));
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    // "pid (comm) S ...": the state follows the last ')'; a zombie has ended.
    const QByteArray line = stat.readAll();
    const int close = line.lastIndexOf(')');
    return close >= 0 && line.size() > close + 2 && line.at(close + 2) != 'Z';
}

qint64 HlsProxyLauncher::childPid()
{
    std::lock_guard<std::mutex> lock(state().mutex);
    return state().pid;
}

bool HlsProxyLauncher::isChildAlive()
{
    LauncherState &s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    reapEnded(s);
    return s.pid > 0 && !s.reaped && isLiveProcessOfUser(s.pid);
}

void HlsProxyLauncher::endChild()
{
    const qint64 pid = childPid();
    if (pid > 0 && isLiveProcessOfUser(pid))
        ::kill(pid_t(pid), SIGKILL);
}

int HlsProxyLauncher::launchCount()
{
    std::lock_guard<std::mutex> lock(state().mutex);
    return state().launches;
}

bool HlsProxyLauncher::launchIfNeeded()
{
    const QString path = program();
    LauncherState &s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    reapEnded(s);
    if (s.pid > 0 && isLiveProcessOfUser(s.pid))
        return false;
    const qint64 now = nowMs(s);
    if (s.launchedOnce && now - s.lastLaunchMs < kRelaunchIntervalMs)
        return false;
    s.launchedOnce = true;
    s.lastLaunchMs = now;
    const QStringList arguments{QStringLiteral("-mainPID=%1").arg(QCoreApplication::applicationPid()),
                                QStringLiteral("-childType=hlsProxy")};
    const qint64 pid = spawnChild(path, arguments);
    if (pid == 0) {
        qDebug() << "[OrvaPlayer]" << "StartHlsProxyProcess failed:" << path;
        s.pid = 0;
        return false;
    }
    s.pid = pid;
    s.reaped = false;
    ++s.launches;
    qDebug() << "[OrvaPlayer]" << "StartHlsProxyProcess pid" << pid;
    return true;
}

int HlsProxyLauncher::lookupPort()
{
    HlsProxyPortRecord record;
    QString error;
    if (!readHlsProxyPortRecord(&record, &error)) {
        qDebug() << "[OrvaPlayer]" << "GetHlsProxyServerPort" << "line:" << __LINE__ << error;
        return -1;
    }
    const int port = record.port;
    if (port < 1 || port > 65535 || !isLiveProcessOfUser(record.pid)) {
        qDebug() << "[OrvaPlayer]" << "GetHlsProxyServerPort" << "line:" << __LINE__ << "no live proxy behind port" << port;
        return -1;
    }
    return port;
}
