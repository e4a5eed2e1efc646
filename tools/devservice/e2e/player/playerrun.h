/*
 * Starts the program in a test user's own folders and turns the result file its driver fills into
 * JSON events. The constructor launches the process, waitForEnd polls the file through events(),
 * and eventsOf then picks from the list it returned. The file is the only channel between the two
 * processes, so each events() call reads it afresh.
 */
#pragma once

#include "signalwait.h"
#include "tempuserdata.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <memory>

namespace playere2e {

// The built program run with its end-to-end hook: the driver QML is loaded into its main
// window, and what the driver saw is read back from its result file, one event a line.
class PlayerRun
{
public:
    PlayerRun(const testkit::TempUserData &user, const QString &program, const QString &driver, int rounds = 1)
        : m_result(user.home() + "/e2e-result.jsonl")
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", user.home());
        env.insert("XDG_DATA_HOME", user.dataHome());
        env.insert("XDG_CONFIG_HOME", user.home() + "/.config");
        env.insert("QT_QPA_PLATFORM", "xcb");
        env.insert("QTWEBENGINE_CHROMIUM_FLAGS", "--no-sandbox --disable-gpu");
        env.insert("ORVA_E2E_DRIVER", driver);
        env.insert("ORVA_E2E_RESULT", m_result);
        env.insert("ORVA_E2E_ROUNDS", QString::number(rounds));
        // An "done" left by an earlier run in the same home would otherwise end waitForEnd at
        // once.
        QFile::remove(m_result);
        m_process.setProcessEnvironment(env);
        // Merged, so that error output lands in the same file as standard output.
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        m_process.setStandardOutputFile(user.home() + "/orva-output.txt");
        m_process.setProgram(program);
        m_process.start();
        m_process.waitForStarted(10000);
    }
    ~PlayerRun()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.terminate();
        // Up to 15 seconds for an orderly exit, then a forced one, so the process does not outlive
        // this object.
        if (!m_process.waitForFinished(15000)) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }
    PlayerRun(const PlayerRun &) = delete;
    PlayerRun &operator=(const PlayerRun &) = delete;

    bool running() const { return m_process.state() == QProcess::Running; }
    QList<QJsonObject> events() const
    {
        QList<QJsonObject> out;
        QFile file(m_result);
        if (!file.open(QIODevice::ReadOnly))
            return out;
        for (const QByteArray &line : file.readAll().split('\n')) {
            // A line still being written does not parse and gives an empty object, whose event
            // name is empty, so waitForEnd keeps polling.
            if (!line.trimmed().isEmpty())
                out << QJsonDocument::fromJson(line).object();
        }
        return out;
    }
    // Waits until the driver ends ("done", "timeout" or "error") or the program does.
    bool waitForEnd(int ms)
    {
        return testkit::waitUntil([this] {
            // True here says only that the program is gone; the caller tells success by the last
            // event.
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
    QString m_result;
    QProcess m_process;
};

// The events of one kind, in order.
inline QList<QJsonObject> eventsOf(const QList<QJsonObject> &all, const QString &kind, int round = -1)
{
    QList<QJsonObject> out;
    for (const QJsonObject &e : all) {
        // A negative round takes every round. An event without a round reads as -1, so asking for
        // round 0 or later leaves it out.
        if (e.value("event").toString() == kind && (round < 0 || e.value("round").toInt(-1) == round))
            out << e;
    }
    return out;
}

} // namespace playere2e
