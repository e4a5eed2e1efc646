// Time shift in a live channel and the look-back of a past programme from the programme guide,
// through the real program against the emulator.
#include "tools/devservice/e2e/journey.h"

#include <QDateTime>
#include <QSet>
#include <QRegularExpression>

namespace {

// Play states of the player page.
constexpr int kPlayLive = 26;
constexpr int kPlayShift = 27;
constexpr int kPlayLookBack = 28;

using ShiftJourney = journey::JourneyTest;

TEST_F(ShiftJourney, BackInTheLiveChannelBackToLiveAndAPastProgrammeFromTheGuide)
{
    ASSERT_TRUE(emulator->config({{"ad_enable", "false"}}));
    // The service's clock stands half an hour into the programme on air (every hour starts one),
    // so that the driver's click halfway into what has aired lands well inside the slider: just
    // after the hour the spot lay at the slider's first pixels and the click moved nothing. Never
    // in a day's first programme: the guide lists its own day only, which then has no programme
    // gone by to play back.
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    qint64 programmeBegin = now / 3600 * 3600;
    if (QDateTime::fromSecsSinceEpoch(programmeBegin).time().hour() == 0)
        programmeBegin += 3600;
    ASSERT_TRUE(emulator->clock(double(programmeBegin + 1800 - now)));
    drive();

    expectMovingPicture("live");
    expectMovingPicture("shift");
    EXPECT_TRUE(reachedAfter("shift", kPlayShift)) << trace;
    // The pointer on the bar's grip tells the clock time watched: about a quarter hour into the
    // programme, where the click went, and a few seconds of play further.
    const QTime shown = QTime::fromString(eventsOf("shiftTime").value(0).value("text").toString(), "hh:mm:ss");
    ASSERT_TRUE(shown.isValid()) << trace;
    const QTime clicked = QDateTime::fromSecsSinceEpoch(programmeBegin + 900).time();
    EXPECT_LE(std::abs(clicked.secsTo(shown)), 120) << shown.toString().toStdString() << "\n" << trace;

    expectMovingPicture("backToLive");
    EXPECT_TRUE(reachedAfter("backToLive", kPlayLive)) << trace;
    expectMovingPicture("lookBack");
    EXPECT_TRUE(reachedAfter("lookBack", kPlayLookBack)) << trace;

    // Each load is measured from its own click: a few seconds at most, never a date or the time
    // since an earlier play (the demo's loads take well under a second).
    const QRegularExpression figures("PlayLoadDuration:(-?\\d+)\\.\\d\\(T1:(-?\\d+)\\.\\d+s T2:(-?\\d+)\\.");
    const QStringList reports = program->outputLines("PlayLoadDuration");
    EXPECT_GE(reports.size(), 3) << trace;
    for (const QString &line : reports) {
        const QRegularExpressionMatch m = figures.match(line);
        ASSERT_TRUE(m.hasMatch()) << line.toStdString();
        for (int i = 1; i <= 3; ++i) {
            EXPECT_GE(m.captured(i).toLongLong(), 0) << line.toStdString();
            EXPECT_LT(m.captured(i).toLongLong(), 10) << line.toStdString();
        }
    }

    // The shifted and the past programme came from the channel's shift stream.
    EXPECT_GT(requests("/shift/ketu1/").size(), 0);
}

// Over midnight of the machine's zone, with the service's clock a minute before it: a
// programme that ended at midnight is the old day's only, and the side list marks the one on
// air after it.
TEST_F(ShiftJourney, OverMidnightTheNewDayListsItsOwnProgrammesAndMarksTheOneOnAir)
{
    ASSERT_TRUE(emulator->config({{"ad_enable", "false"}}));
    const QDateTime midnight(QDate::currentDate().addDays(1), QTime(0, 0));
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    ASSERT_TRUE(emulator->clock(double(midnight.toSecsSinceEpoch() - 60 - now)));
    drive({{"PHASE", "midnight"}, {"MIDNIGHT", QString::number(midnight.toSecsSinceEpoch())}});

    const qint64 dayStart = midnight.toSecsSinceEpoch();
    const QJsonObject side = eventsOf("sideList").value(0).value("list").toObject();
    ASSERT_FALSE(side.isEmpty()) << trace;
    const QJsonArray rows = side.value("rows").toArray();
    ASSERT_FALSE(rows.isEmpty()) << trace;
    // The new day's list opens at its midnight: the 23:00 programme before it is not listed again.
    EXPECT_EQ(rows.first().toObject().value("start").toVariant().toLongLong(), dayStart) << trace;
    const int playing = side.value("playing").toInt(-1);
    ASSERT_GE(playing, 0) << trace;
    EXPECT_EQ(rows.at(playing).toObject().value("start").toVariant().toLongLong(), dayStart) << trace;
    EXPECT_TRUE(side.value("tagShown").toBool()) << trace;

    // The guide's 今天 is the new day, each programme once, the one from midnight on air.
    const QJsonArray guide = eventsOf("guide").value(0).value("rows").toArray();
    ASSERT_EQ(guide.size(), 24) << trace;
    QSet<qint64> starts;
    for (const QJsonValue &v : guide) {
        const qint64 start = v.toObject().value("start").toVariant().toLongLong();
        EXPECT_GE(start, dayStart) << trace;
        EXPECT_LT(start, dayStart + 24 * 3600) << trace;
        starts.insert(start);
        EXPECT_EQ(v.toObject().value("status").toString() == QStringLiteral("直播")
                      || v.toObject().value("status").toString() == QStringLiteral("正在直播"),
                  start == dayStart)
            << journey::compact(v).toStdString() << trace;
    }
    EXPECT_EQ(starts.size(), 24) << trace;
}

} // namespace
