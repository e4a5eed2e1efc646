// The first play from a click in the window to a picture: the built program against the
// emulator, driven from inside by its end-to-end hook.
#include "TestKit/devserviceprocess.h"
#include "tools/devservice/e2e/programrun.h"

#include <QJsonArray>
#include <gtest/gtest.h>

namespace {

using programe2e::eventsOf;

constexpr int kPlayBoundMs = 20000;

// True when the codes appear in this order among the states, others between them allowed.
bool inOrder(const QList<int> &states, const QList<int> &codes)
{
    int next = 0;
    for (int code : states) {
        if (next < codes.size() && code == codes[next])
            ++next;
    }
    return next == codes.size();
}

QString compact(const QJsonObject &o)
{
    return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact));
}

TEST(PlayerClick, OnAirCellOfTheGuidePlaysTheLiveChannel)
{
    testkit::TempUserData user;
    ASSERT_TRUE(user.isValid());
    testkit::DevServiceProcess emulator(QStringLiteral(DEVSERVICE_PROGRAM), QStringLiteral(DEVSERVICE_TEST_MEDIA_CACHE));
    emulator.setSeedFolder(user.dataHome() + "/Orva/userdata/");
    ASSERT_TRUE(emulator.start()) << emulator.errors().toStdString();
    ASSERT_TRUE(emulator.config({{"ad_enable", "false"}}));

    programe2e::ProgramRun run(user, QStringLiteral(ORVA_PROGRAM), QStringLiteral(E2E_DRIVER));
    ASSERT_TRUE(run.waitForEnd(120000)) << "the driver did not finish";
    const QList<QJsonObject> all = run.events();
    const std::string trace = programe2e::trace(all);
    ASSERT_FALSE(all.isEmpty());
    ASSERT_EQ(all.last().value("event").toString(), "done") << trace;

    const QList<QJsonObject> clicks = eventsOf(all, "click");
    ASSERT_EQ(clicks.size(), 2) << trace;
    const qint64 clicked = clicks[0].value("t").toVariant().toLongLong();

    // Between the click and the close: the window shows, the states come in order and a frame is drawn.
    const qint64 closing = clicks[1].value("t").toVariant().toLongLong();
    QList<int> states;
    bool shown = false;
    for (const QJsonObject &e : all) {
        const qint64 t = e.value("t").toVariant().toLongLong();
        if (t < clicked || t > closing)
            continue;
        if (e.value("event") == "state")
            states << e.value("code").toInt();
        if (e.value("event") == "window" && e.value("visible").toBool())
            shown = t - clicked <= kPlayBoundMs;
    }
    EXPECT_TRUE(shown) << trace;
    EXPECT_TRUE(inOrder(states, {11, 12, 16, 13, 26})) << trace;
    const QList<QJsonObject> frames = eventsOf(all, "frame");
    ASSERT_EQ(frames.size(), 1) << trace;
    EXPECT_LE(frames[0].value("t").toVariant().toLongLong() - clicked, kPlayBoundMs) << trace;
    const QList<QJsonObject> grabs = eventsOf(all, "grab");
    ASSERT_EQ(grabs.size(), 1) << trace;
    EXPECT_GT(grabs[0].value("colours").toInt(), 1) << trace;

    // The close button stops the play and hides the window.
    bool stopped = false;
    for (const QJsonObject &e : all) {
        if (e.value("t").toVariant().toLongLong() >= closing && e.value("event") == "state"
            && e.value("code").toInt() == 20)
            stopped = true;
    }
    EXPECT_TRUE(stopped) << trace;
    EXPECT_EQ(eventsOf(all, "closed").size(), 1) << trace;

    // What the service saw: the live dispatch of ketu1 and its segments.
    const QJsonArray dispatch = emulator.requests(0, "/api2/live.do").value("items").toArray();
    bool ketu1 = false;
    for (const QJsonValue &entry : dispatch)
        ketu1 = ketu1 || compact(entry.toObject().value("query").toObject()).contains("ketu1")
                || QJsonDocument(entry.toObject().value("query").toArray()).toJson().contains("ketu1");
    EXPECT_TRUE(ketu1) << QJsonDocument(dispatch).toJson().toStdString();
    EXPECT_GT(emulator.requests(0, "/seg/ketu1/").value("items").toArray().size(), 0);
}

} // namespace
