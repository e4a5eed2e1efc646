// Time shift in a live channel and the look-back of a past programme from the programme guide,
// through the real program against the emulator.
#include "journey.h"

#include <QDateTime>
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
    // after the hour the spot lay at the slider's first pixels and the click moved nothing.
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    const qint64 programmeBegin = now / 3600 * 3600;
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

} // namespace
