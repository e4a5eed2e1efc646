// The demo user's first login, from the user centre through the password dialog and the slide
// puzzle: the built program against the emulator, driven from inside by its end-to-end hook.
#include "TestKit/devserviceprocess.h"
#include "TestKit/qtprinters.h"
#include "tools/devservice/e2e/programrun.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <gtest/gtest.h>

namespace {

using programe2e::eventsOf;

constexpr int kLoginBoundMs = 20000;
// Start-up, the road and the settling time, generously for a loaded two-core machine.
constexpr int kDriverBoundMs = 120000;
const QByteArray kPassword = "Demo1234";

qint64 timeOf(const QJsonObject &event)
{
    return event.value("t").toVariant().toLongLong();
}

// The click the driver named so, or an empty object.
QJsonObject clickOn(const QList<QJsonObject> &all, const QString &what)
{
    for (const QJsonObject &c : eventsOf(all, "click")) {
        if (c.value("what").toString() == what)
            return c;
    }
    return {};
}

// A file's bytes and each of its lines read as Base64 (the log's lines and the user record are
// written so).
QList<QByteArray> readings(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    QList<QByteArray> out{bytes};
    for (const QByteArray &line : bytes.split('\n')) {
        const QByteArray decoded = QByteArray::fromBase64(line.trimmed());
        if (!decoded.isEmpty())
            out << decoded;
    }
    return out;
}

bool holds(const QString &path, const QByteArray &text)
{
    for (const QByteArray &reading : readings(path)) {
        if (reading.contains(text))
            return true;
    }
    return false;
}

// Every file under the folder whose bytes or decoded lines hold the text.
QStringList filesHolding(const QString &folder, const QByteArray &text)
{
    QStringList out;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (holds(path, text))
            out << path;
    }
    return out;
}

TEST(PasswordLogin, DemoUserLogsInThroughThePuzzleAndNoPasswordIsKept)
{
    testkit::TempUserData user;
    ASSERT_TRUE(user.isValid());
    const QString userData = user.dataHome() + "/Orva/userdata/";
    testkit::DevServiceProcess emulator(QStringLiteral(DEVSERVICE_PROGRAM), QStringLiteral(DEVSERVICE_TEST_MEDIA_CACHE));
    emulator.setSeedFolder(userData);
    ASSERT_TRUE(emulator.start()) << emulator.errors().toStdString();
    ASSERT_TRUE(emulator.config({{"ad_enable", "false"}}));

    programe2e::ProgramRun run(user, QStringLiteral(ORVA_PROGRAM), QStringLiteral(E2E_DRIVER),
                               {{"ORIGIN", emulator.origin()}});
    const bool ended = run.waitForEnd(kDriverBoundMs);
    const QList<QJsonObject> all = run.events();
    const std::string trace = programe2e::trace(all);
    ASSERT_TRUE(ended) << "the driver did not finish\n" << trace;
    ASSERT_FALSE(all.isEmpty());
    ASSERT_EQ(all.last().value("event").toString(), QStringLiteral("done"))
        << trace << "\n" << run.outputLines(".qml:").join('\n').toStdString();

    // The grip went to the hole the emulator named, and the panel greets the user in time.
    const QList<QJsonObject> holes = eventsOf(all, "hole");
    const QList<QJsonObject> drags = eventsOf(all, "drag");
    ASSERT_EQ(holes.size(), 1) << trace;
    ASSERT_EQ(drags.size(), 1) << trace;
    EXPECT_NEAR(drags[0].value("grip").toDouble(), holes[0].value("x").toDouble(), 1.0) << trace;
    const QJsonObject login = clickOn(all, "login");
    const QList<QJsonObject> names = eventsOf(all, "nickname");
    ASSERT_FALSE(login.isEmpty()) << trace;
    ASSERT_EQ(names.size(), 1) << trace;
    EXPECT_EQ(names[0].value("text").toString(), QStringLiteral("演示用户"));
    EXPECT_LE(timeOf(names[0]) - timeOf(login), kLoginBoundMs) << trace;

    // One password login reached the service.
    int logins = 0;
    for (const QJsonValue &entry : emulator.requests(0, "/openapi/v2/user/login").value("items").toArray())
        logins += entry.toObject().value("path").toString() == "/openapi/v2/user/login";
    EXPECT_EQ(logins, 1);

    // Afterwards the password is nowhere: not in the user-data folder, the log's lines or what
    // the program printed, and the user record keeps no password field.
    run.stop();
    QDir logs(userData + "log");
    ASSERT_FALSE(logs.entryList(QDir::Files).isEmpty()) << "the program wrote no log";
    EXPECT_EQ(filesHolding(userData, kPassword), QStringList());
    ASSERT_TRUE(QFile::exists(run.outputPath()));
    EXPECT_FALSE(holds(run.outputPath(), kPassword));
    const QList<QByteArray> record = readings(userData + "userdata.txt");
    ASSERT_GE(record.size(), 2) << "no user record";
    EXPECT_TRUE(record[1].contains("\"username\":\"demo\"")) << record[1].toStdString();
    for (const QByteArray &reading : record)
        EXPECT_FALSE(reading.contains("passwd")) << reading.toStdString();
}

} // namespace
