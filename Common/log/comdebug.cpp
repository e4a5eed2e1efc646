/*
 * Measures how long a named stretch of work takes and appends the result to a log file; free debug
 * text goes to a second one. The constructor starts the timer and the destructor writes the
 * record, so an object measures the scope it lives in. Dates come from one clock shared by all
 * objects.
 */
#include "Common/log/comdebug.h"

#include "Common/config/comconfig.h"

#include <QDateTime>
#include <QFile>

#include <atomic>

namespace {

qint64 localClock()
{
    return QDateTime::currentMSecsSinceEpoch();
}

// Atomic, so the clock can be replaced while other threads write records.
std::atomic<qint64 (*)()> g_clock{&localClock};

QString recordTime(const char *format)
{
    return QDateTime::fromMSecsSinceEpoch(g_clock.load()()).toString(QLatin1String(format));
}

// One record per open, in append mode, so records of different threads never interleave.
void appendRecord(const QString &relativePath, const QString &text)
{
    QFile file(ComConfig::instance()->getUserDataDir() + relativePath);
    if (!file.open(QIODevice::ReadWrite | QIODevice::Append | QIODevice::Text))
        return;
    if (!text.isEmpty())
        file.write(text.toLocal8Bit());
    file.close();
}

} // namespace

ComDebug::ComDebug(const QString &name) : m_name(name)
{
    m_timer.start();
}

ComDebug::~ComDebug()
{
    PROCESS_PROGRAM_ENDTIME();
}

void ComDebug::PROCESS_PROGRAM_STARTTIME(const QString &name)
{
    m_name = name;
    m_timer.start();
}

void ComDebug::PROCESS_PROGRAM_ENDTIME()
{
    // elapsed() does not stop the timer, so each call reports the time since the last start.
    const QString record = recordTime("yyyy-MM-dd HH:mm:ss ") + m_name + QStringLiteral(" use time is : ")
                           + QString::number(m_timer.elapsed()) + QStringLiteral("ms")
                           + QStringLiteral("\n---------\n");
    appendRecord(QStringLiteral("log/recordexectime.log"), record);
}

void ComDebug::PRINT_INFO_TO_FILE(const QString &text)
{
    if (text.isEmpty()) {
        // Empty text still opens the file, which creates it if needed, but adds no record.
        appendRecord(QStringLiteral("log/debug.log"), QString());
        return;
    }
    appendRecord(QStringLiteral("log/debug.log"),
                 recordTime("yyyy-MM-dd HH:mm:ss  ") + text + QLatin1Char('\n'));
}

void ComDebug::setClock(qint64 (*clock)())
{
    // Null brings the local clock back, so recordTime can call the pointer unchecked.
    g_clock.store(clock ? clock : &localClock);
}
