/*
 * Starts an mpv process, connects a local socket to it, then writes commands and reads events as
 * one JSON object per line. Calls block with their own timeouts, so no running event loop is
 * needed. start() has to succeed before send() or waitForEvent() can do anything useful, and the
 * destructor ends the process.
 */
#pragma once

// The mpv program, idle, driven over its JSON IPC socket: the reference the player benchmarks
// measure against. Also the median of a list of timings.

#include "TestKit/signalwait.h"

#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocalSocket>
#include <QProcess>
#include <QStringList>
#include <algorithm>

namespace benchkit {

inline double median(QList<double> values)
{
    // An empty list gives 0, which a caller cannot tell from a measured 0.
    if (values.isEmpty())
        return 0;
    std::sort(values.begin(), values.end());
    const int n = values.size();
    // Sorted 10, 20, 30 gives index 1, so 20; 10, 20, 30, 40 averages indexes 1 and 2, so 25.
    return n % 2 ? values.at(n / 2) : (values.at(n / 2 - 1) + values.at(n / 2)) / 2.0;
}

class MpvCli
{
public:
    // `geometry` is the window's size, "WxH".
    bool start(const QString &socketPath, const QString &geometry = QStringLiteral("400x400"))
    {
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(QStringLiteral("mpv"),
                        {QStringLiteral("--no-config"), QStringLiteral("--idle=yes"), QStringLiteral("--really-quiet"),
                         QStringLiteral("--ytdl=no"), QStringLiteral("--osc=no"), QStringLiteral("--load-scripts=no"),
                         QStringLiteral("--ao=null"), QStringLiteral("--vo=gpu"),
                         QStringLiteral("--gpu-context=x11egl"), QStringLiteral("--force-window=yes"),
                         QStringLiteral("--geometry=") + geometry, QStringLiteral("--gpu-hwdec-interop=no"),
                         QStringLiteral("--input-ipc-server=") + socketPath});
        if (!m_process.waitForStarted(5000))
            return false;
        // A started process may not have created its socket yet, so connecting is retried, up to
        // 100 ms a try, for about 10 s.
        if (!testkit::waitUntil([&] {
                m_socket.connectToServer(socketPath);
                return m_socket.waitForConnected(100);
            }, 10000))
            return false;
        return true;
    }
    ~MpvCli()
    {
        send({QStringLiteral("quit")});
        // Pushes the quit command out before the wait for exit; a process still running 3 s later
        // is killed.
        m_socket.waitForBytesWritten(1000);
        if (!m_process.waitForFinished(3000)) {
            m_process.kill();
            m_process.waitForFinished(3000);
        }
    }
    qint64 pid() const { return m_process.processId(); }
    void send(const QStringList &command)
    {
        QJsonObject o;
        o.insert(QStringLiteral("command"), QJsonValue::fromVariant(command));
        // The newline ends the command; mpv reads its IPC input line by line.
        m_socket.write(QJsonDocument(o).toJson(QJsonDocument::Compact) + '\n');
        m_socket.flush();
    }
    // Waits for an event of that name; returns false after `timeoutMs`.
    bool waitForEvent(const QString &name, int timeoutMs = 15000)
    {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < timeoutMs) {
            // Lines read here are gone, whether they match or not, so wait for events in the order
            // they arrive. Command replies carry no "event" key and are passed over.
            while (m_socket.canReadLine()) {
                const QJsonObject o = QJsonDocument::fromJson(m_socket.readLine()).object();
                if (o.value(QStringLiteral("event")).toString() == name)
                    return true;
            }
            m_socket.waitForReadyRead(20);
        }
        return false;
    }

private:
    QProcess m_process;
    QLocalSocket m_socket;
};

} // namespace benchkit
