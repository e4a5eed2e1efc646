#pragma once

#include "TestKit/devserviceprocess.h"
#include "TestKit/qtprinters.h"
#include "tools/devservice/e2e/programrun.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <memory>

namespace journey {

// Start-up, the road and its settling, generously for a loaded two-core machine.
constexpr int kDriverBoundMs = 150000;
// The player window is up, above the main window, this soon after the click.
constexpr int kShowBoundMs = 5000;

inline qint64 timeOf(const QJsonObject &event)
{
    return event.value("t").toVariant().toLongLong();
}

// The title the demo's programme guide gives the channel's programme starting at `hhmm` of the
// service's day; empty when it has none.
inline QString guideTitleAt(const QString &channel, const QString &hhmm)
{
    QFile file(qEnvironmentVariable("ORVA_SOURCE_DIR") + "/tools/devservice/data/epg.json");
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    const QJsonArray programmes =
        QJsonDocument::fromJson(file.readAll()).object().value("templates").toObject().value(channel).toArray();
    for (const QJsonValue &entry : programmes)
        if (entry.toObject().value("start").toString() == hhmm)
            return entry.toObject().value("title").toString();
    return QString();
}

inline QString compact(const QJsonValue &value)
{
    const QJsonDocument document = value.isArray() ? QJsonDocument(value.toArray()) : QJsonDocument(value.toObject());
    return QString::fromUtf8(document.toJson(QJsonDocument::Compact));
}

// One journey of a viewer through the real program: the emulator with a fresh user-data folder
// seeded for the client, then the program with the case's driver (E2E_DRIVER); what the driver
// wrote comes back in `events`.
class JourneyTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(user.isValid());
        ASSERT_TRUE(startEmulator()) << emulator->errors().toStdString();
    }
    // A new emulator process, the last one ended first, seeding the same user-data folder;
    // `options` follow the fixed ones. False when it did not come up.
    bool startEmulator(const QStringList &options = {})
    {
        if (emulator)
            emulator->stop();
        emulator = std::make_unique<testkit::DevServiceProcess>(QStringLiteral(DEVSERVICE_PROGRAM),
                                                                QStringLiteral(DEVSERVICE_TEST_MEDIA_CACHE));
        emulator->setSeedFolder(userData());
        emulator->setExtraArguments(options);
        return emulator->start();
    }
    QString userData() const { return user.dataHome() + "/Orva/userdata/"; }
    // The program ends (and its output is checked for QML warnings) while the test still runs.
    void TearDown() override
    {
        if (program)
            program->stop();
    }

    // Runs the program until the driver ends (within `boundMs`); fails unless it ended with "done".
    void drive(const QMap<QString, QString> &arguments = {}, int boundMs = kDriverBoundMs)
    {
        QMap<QString, QString> all = arguments;
        all.insert("ORIGIN", emulator->origin());
        // A start while the last one still runs would hand itself over to it and end at once.
        program.reset();
        program = std::make_unique<programe2e::ProgramRun>(user, QStringLiteral(ORVA_PROGRAM), driver, all);
        const bool ended = program->waitForEnd(boundMs);
        events = program->events();
        trace = programe2e::trace(events);
        const QStringList acts =
            program->outputLines(QRegularExpression(QStringLiteral("\\[(UserAction|PlayerBar)\\]|changeBitrate")));
        const std::string output = ("the viewer's acts as the program logged them:\n" + acts.join('\n')
                                    + "\nthe program's output ends:\n" + program->outputTail(40).join('\n'))
                                       .toStdString();
        ASSERT_TRUE(ended) << "the driver did not finish\n" << trace << "\n" << output;
        ASSERT_FALSE(events.isEmpty()) << "the program wrote no event\n" << output;
        ASSERT_EQ(events.last().value("event").toString(), QStringLiteral("done")) << trace << "\n" << output;
    }

    QList<QJsonObject> eventsOf(const QString &kind) const { return programe2e::eventsOf(events, kind); }
    // The first event of the kind whose "what" is so, or an empty object.
    QJsonObject named(const QString &kind, const QString &what) const
    {
        for (const QJsonObject &e : eventsOf(kind)) {
            if (e.value("what").toString() == what)
                return e;
        }
        return {};
    }
    // The first event of the kind at or after the time, or an empty object.
    QJsonObject firstAfter(const QString &kind, qint64 since) const
    {
        for (const QJsonObject &e : eventsOf(kind)) {
            if (timeOf(e) >= since)
                return e;
        }
        return {};
    }

    // The player reached the state (its code) after the click named `what`.
    bool reachedAfter(const QString &what, int code) const
    {
        const QJsonObject clicked = named("click", what);
        for (const QJsonObject &e : eventsOf("state")) {
            if (!clicked.isEmpty() && timeOf(e) >= timeOf(clicked) && e.value("code").toInt() == code)
                return true;
        }
        return false;
    }
    // After the click named `clickedWhat` (by default `what`): the player window above the main
    // window, a first frame drawn and the picture probed as `what` moving.
    void expectMovingPicture(const QString &what, const QString &clickedWhat = QString()) const
    {
        SCOPED_TRACE(what.toStdString());
        const QJsonObject clicked = named("click", clickedWhat.isEmpty() ? what : clickedWhat);
        ASSERT_FALSE(clicked.isEmpty()) << trace;
        EXPECT_FALSE(firstAfter("raised", timeOf(clicked)).isEmpty()) << trace;
        EXPECT_FALSE(firstAfter("frame", timeOf(clicked)).isEmpty()) << trace;
        const QJsonObject motion = named("motion", what);
        ASSERT_FALSE(motion.isEmpty()) << trace;
        EXPECT_TRUE(motion.value("moved").toBool()) << compact(motion).toStdString();
    }
    // The player window was up above the main window within the bound after the click.
    void expectRaisedInTime(const QString &clickedWhat) const
    {
        const QJsonObject clicked = named("click", clickedWhat);
        const QJsonObject raised = firstAfter("raised", timeOf(clicked));
        ASSERT_FALSE(raised.isEmpty()) << trace;
        EXPECT_LE(timeOf(raised) - timeOf(clicked), kShowBoundMs) << clickedWhat.toStdString() << "\n" << trace;
    }

    // The emulator's request log under the path prefix.
    QJsonArray requests(const QString &pathPrefix) const
    {
        return emulator->requests(0, pathPrefix).value("items").toArray();
    }
    // How many of them carry the text in their query.
    int requestsWith(const QString &pathPrefix, const QString &text) const
    {
        int count = 0;
        for (const QJsonValue &entry : requests(pathPrefix))
            count += compact(entry.toObject().value("query")).contains(text);
        return count;
    }

    // The case's driver; a program of several cases may give one of them another.
    QString driver = QStringLiteral(E2E_DRIVER);
    testkit::TempUserData user;
    std::unique_ptr<testkit::DevServiceProcess> emulator;
    std::unique_ptr<programe2e::ProgramRun> program;
    QList<QJsonObject> events;
    std::string trace;
};

} // namespace journey
