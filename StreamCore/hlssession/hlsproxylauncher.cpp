#include "hlsproxylauncher.h"

#include "hlsproxyport.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <mutex>
#include <sys/types.h>
#include <unistd.h>

namespace {

struct LauncherState
{
    std::mutex mutex;
    QString program;
    qint64 pid = 0;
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

} // namespace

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
    const qint64 pid = childPid();
    return pid > 0 && isLiveProcessOfUser(pid);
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
    if (s.pid > 0 && isLiveProcessOfUser(s.pid))
        return false;
    const qint64 now = nowMs(s);
    if (s.launchedOnce && now - s.lastLaunchMs < kRelaunchIntervalMs)
        return false;
    s.launchedOnce = true;
    s.lastLaunchMs = now;
    const QStringList arguments{QStringLiteral("-mainPID=%1").arg(QCoreApplication::applicationPid()),
                                QStringLiteral("-childType=hlsProxy")};
    qint64 pid = 0;
    if (!QProcess::startDetached(path, arguments, QString(), &pid)) {
        qDebug() << "[OrvaPlayer]" << "StartHlsProxyProcess failed:" << path;
        s.pid = 0;
        return false;
    }
    s.pid = pid;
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
