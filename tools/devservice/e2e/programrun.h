#pragma once

#include "TestKit/sanitizerreport.h"
#include "TestKit/signalwait.h"
#include "TestKit/tempuserdata.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <sys/resource.h>

namespace programe2e {

// The events of one kind, in order.
inline QList<QJsonObject> eventsOf(const QList<QJsonObject> &all, const QString &kind, int round = -1)
{
    QList<QJsonObject> out;
    for (const QJsonObject &e : all) {
        if (e.value("event").toString() == kind && (round < 0 || e.value("round").toInt(-1) == round))
            out << e;
    }
    return out;
}

// The built program run with its end-to-end hook: the driver QML is loaded into its main
// window, and what the driver saw is read back from its result file, one event a line.
// Each of `arguments` reaches the driver as ORVA_E2E_<key> (e2e.argument(key)). A QML or script
// warning or a sanitizer's report anywhere in the program's output fails the test that ran it,
// once the program ends: in a sanitizer build the program's own faults show nowhere else.
//
// ORVA_E2E_CORE_DIR (opt-in, for a crash seen once in many runs): the program runs with core
// dumps allowed; a core it leaves in the test's home (the program works in its user-data folder,
// so a core pattern naming a file in the working directory, as "core" does, puts it there) is
// moved into a folder of its own under that one when the program ends, and fails the test. The
// HLS proxy child works in the same folder and inherits the limit: its core is kept the same way,
// and named as the child's.
//
// A proxy child that ends while the program runs is logged by the program with how it ended;
// such a line fails the test unless the test ended the child itself (expectProxyChildEnds).
class ProgramRun
{
public:
    ProgramRun(const testkit::TempUserData &user, const QString &program, const QString &driver,
               const QMap<QString, QString> &arguments = {})
        : m_home(user.home())
        , m_result(user.home() + "/e2e-result.jsonl")
        , m_output(user.home() + "/orva-output.txt")
    {
        QProcessEnvironment env = user.programEnvironment();
        env.insert("QT_QPA_PLATFORM", "xcb");
        env.insert("ORVA_E2E_DRIVER", driver);
        env.insert("ORVA_E2E_RESULT", m_result);
        for (auto it = arguments.begin(); it != arguments.end(); ++it)
            env.insert("ORVA_E2E_" + it.key(), it.value());
        QFile::remove(m_result);
        m_coreRoot = qEnvironmentVariable("ORVA_E2E_CORE_DIR");
        if (!m_coreRoot.isEmpty()) {
            // The limit is inherited by the program.
            rlimit limit{};
            if (getrlimit(RLIMIT_CORE, &limit) == 0) {
                limit.rlim_cur = limit.rlim_max;
                setrlimit(RLIMIT_CORE, &limit);
            }
        }
        m_process.setProcessEnvironment(env);
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        m_process.setStandardOutputFile(m_output);
        m_process.setProgram(program);
        m_process.start();
        m_process.waitForStarted(10000);
    }
    ~ProgramRun() { stop(); }
    ProgramRun(const ProgramRun &) = delete;
    ProgramRun &operator=(const ProgramRun &) = delete;

    bool running() const { return m_process.state() == QProcess::Running; }
    // The test ends the program's proxy child itself: the log of its end is no failure.
    void expectProxyChildEnds() { m_proxyEndsExpected = true; }
    qint64 pid() const { return m_process.processId(); }
    // Ends the program as a session's end would, killing it when it does not end in time.
    void stop()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.terminate();
            if (!m_process.waitForFinished(15000)) {
                m_process.kill();
                m_process.waitForFinished(5000);
            }
        }
        if (m_warningsChecked)
            return;
        m_warningsChecked = true;
        if (!m_coreRoot.isEmpty())
            keepCores();
        const QStringList lines = allOutput();
        const QStringList ended = lines.filter(QRegularExpression(QStringLiteral("hls proxy child \\d+ ended:")));
        if (!ended.isEmpty() && !m_proxyEndsExpected)
            ADD_FAILURE() << "the program's proxy child ended while it ran:\n" << ended.join('\n').toStdString();
        const QStringList warnings = qmlWarnings(lines);
        if (!warnings.isEmpty())
            ADD_FAILURE() << "the program printed QML or script warnings:\n" << warnings.join('\n').toStdString();
        const QStringList report = testkit::sanitizerReport(lines);
        if (!report.isEmpty())
            ADD_FAILURE() << "the program's output holds a sanitizer report (all of it in " << m_output.toStdString()
                          << "); it begins:\n"
                          << report.join('\n').toStdString();
    }
    // Ends the program at once (SIGKILL), as a crash or a power cut would: nothing of it is
    // written on the way out. Its output is checked as stop() does, before a next start on the
    // same folder writes over it.
    void kill()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
        stop();
    }
    // What the program wrote to its standard output and error.
    QString outputPath() const { return m_output; }
    // The lines of that output holding the text, for a failure's report.
    QStringList outputLines(const QString &containing) const
    {
        return allOutput().filter(containing, Qt::CaseInsensitive);
    }
    QStringList outputLines(const QRegularExpression &matching) const { return allOutput().filter(matching); }
    // The last `count` lines of that output, for a failure's report.
    QStringList outputTail(int count) const
    {
        const QStringList lines = allOutput();
        return lines.mid(qMax(0, lines.size() - count));
    }
    // The driver only appends whole lines: each wait's poll (every few milliseconds) reads what
    // came since the last one, not the whole file again.
    QList<QJsonObject> events() const
    {
        QFile file(m_result);
        if (!file.open(QIODevice::ReadOnly) || !file.seek(m_eventsRead))
            return m_events;
        const QByteArray added = file.readAll();
        const int complete = added.lastIndexOf('\n') + 1;
        for (const QByteArray &line : added.left(complete).split('\n')) {
            if (!line.trimmed().isEmpty())
                m_events << QJsonDocument::fromJson(line).object();
        }
        m_eventsRead += complete;
        return m_events;
    }
    // The first event of a kind (of a round, unless -1) once the driver writes it; empty when the
    // program ended or `ms` passed first.
    QJsonObject waitForEvent(const QString &kind, int round, int ms)
    {
        QJsonObject found;
        testkit::waitUntil(
            [&] {
                const QList<QJsonObject> matching = eventsOf(events(), kind, round);
                if (!matching.isEmpty())
                    found = matching.first();
                return !found.isEmpty() || !running();
            },
            ms);
        return found;
    }
    // Waits until the driver ends ("done", "timeout" or "error") or the program does.
    bool waitForEnd(int ms)
    {
        return testkit::waitUntil([this] {
            if (!running())
                return true;
            const QList<QJsonObject> all = events();
            if (all.isEmpty())
                return false;
            const QString last = all.last().value("event").toString();
            return last == "done" || last == "timeout" || last == "error";
        }, ms);
    }

private:
    QStringList allOutput() const
    {
        QFile file(m_output);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(file.readAll()).split('\n');
    }
    // The lines of the output that are QML or script warnings.
    static QStringList qmlWarnings(const QStringList &lines)
    {
        static const QRegularExpression warning(QStringLiteral(
            "\\.(qml|js):\\d+|TypeError|ReferenceError|SyntaxError|RangeError|Binding loop|Unable to assign"
            "|is not a function|QQmlComponent|QQmlExpression"));
        return lines.filter(warning);
    }
    // The test's home goes with the test, so a core found in it is moved out before it is named.
    void keepCores() const
    {
        const QRegularExpression name(QStringLiteral("^core(\\.\\d+)?$"));
        QDirIterator it(m_home, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            if (!name.match(it.fileName()).hasMatch())
                continue;
            const qint64 pid = QCoreApplication::applicationPid();
            const QString stamp = QStringLiteral("%1-%2").arg(pid).arg(QDateTime::currentMSecsSinceEpoch());
            const QString folder = QDir(m_coreRoot).absoluteFilePath(stamp);
            QDir().mkpath(folder);
            const QString kept = QDir(folder).filePath(it.fileName());
            const bool child = isProxyChildCore(path);
            const bool moved = QFile::rename(path, kept) || (QFile::copy(path, kept) && QFile::remove(path));
            ADD_FAILURE() << (child ? "the program's HLS proxy child dumped core: " : "the program dumped core: ")
                          << (moved ? kept : path).toStdString();
        }
    }

    // The command line a core's process had is among its first notes.
    static bool isProxyChildCore(const QString &path)
    {
        QFile core(path);
        return core.open(QIODevice::ReadOnly) && core.read(1 << 20).contains("-childType=hlsProxy");
    }

    QString m_home;
    QString m_result;
    QString m_output;
    QString m_coreRoot;
    // The result file's lines read so far, and how many of its bytes they took.
    mutable QList<QJsonObject> m_events;
    mutable qint64 m_eventsRead = 0;
    QProcess m_process;
    bool m_warningsChecked = false;
    bool m_proxyEndsExpected = false;
};

// The events as one compact JSON line each, for a failure's report.
inline std::string trace(const QList<QJsonObject> &all)
{
    QStringList lines;
    for (const QJsonObject &e : all)
        lines << QString::fromUtf8(QJsonDocument(e).toJson(QJsonDocument::Compact));
    return lines.join('\n').toStdString();
}

} // namespace programe2e
