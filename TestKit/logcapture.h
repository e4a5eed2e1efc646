/*
 * While an instance lives, a static handler installed with Qt appends each message to that
 * instance's list. Messages can come from any thread and the handler has no object of its own, so
 * the instance is reached through a static pointer. One static mutex guards both the pointer and
 * the list.
 */
#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <mutex>

// Collects every Qt log line written while it lives, from any thread.
class LogCapture
{
public:
    LogCapture()
    {
        std::lock_guard<std::mutex> lock(mutex());
        current() = this;
        m_previous = qInstallMessageHandler(&LogCapture::handler);
    }
    ~LogCapture()
    {
        // The old handler goes back first. A message already on its way into this handler then
        // finds either the live capture or a null pointer, and is dropped in the latter case.
        qInstallMessageHandler(m_previous);
        std::lock_guard<std::mutex> lock(mutex());
        current() = nullptr;
    }

    QStringList lines() const
    {
        // Returns a copy made under the lock, so callers can search it while other threads go on
        // logging.
        std::lock_guard<std::mutex> lock(mutex());
        return m_lines;
    }
    int count(const QString &exactLine) const { return lines().count(exactLine); }
    int countContaining(const QString &part) const { return lines().filter(part).size(); }

private:
    static void handler(QtMsgType, const QMessageLogContext &, const QString &message)
    {
        std::lock_guard<std::mutex> lock(mutex());
        if (current())
            current()->m_lines.append(message);
    }
    static std::mutex &mutex()
    {
        static std::mutex m;
        return m;
    }
    static LogCapture *&current()
    {
        static LogCapture *capture = nullptr;
        return capture;
    }

    QStringList m_lines;
    QtMessageHandler m_previous = nullptr;
};
