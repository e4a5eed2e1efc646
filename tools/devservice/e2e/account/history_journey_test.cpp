// Play history through the real program against the emulator: how far a video was watched is
// listed, a replay resumes there, the service is told, and a kill right after loses nothing.
#include "tools/devservice/e2e/journey.h"
#include "tools/devservice/e2e/seededlogin.h"

#include <QRegularExpression>

namespace {

using HistoryJourney = journey::JourneyTest;

// The play states of a medium that opens, and of an advert that opens.
constexpr int kOpenMedia = 12;
constexpr int kOpenAdvert = 14;

// "h:mm:ss" of the history page in seconds; -1 when it is not such a text.
int seconds(const QJsonValue &text)
{
    const QRegularExpressionMatch m = QRegularExpression("^(\\d+):(\\d\\d):(\\d\\d)$").match(text.toString());
    return m.hasMatch() ? m.captured(1).toInt() * 3600 + m.captured(2).toInt() * 60 + m.captured(3).toInt() : -1;
}

TEST_F(HistoryJourney, AWatchedPositionIsListedResumedToldAndKeptThroughAKill)
{
    ASSERT_TRUE(emulator->config({{"ad_enable", "false"}}));
    ASSERT_TRUE(programe2e::seedLoggedInUser(*emulator, userData()));

    drive({{"PHASE", "watch"}});
    const int watched = eventsOf("watched").value(0).value("position").toInt() / 1000;
    ASSERT_GE(watched, 53) << trace;
    const int listed = seconds(eventsOf("listed").value(0).value("position"));
    EXPECT_GE(listed, watched) << trace;
    EXPECT_LE(listed, watched + 3) << trace;
    // The replay starts where the video was left.
    EXPECT_GE(eventsOf("resumedAt").value(0).value("position").toInt(), (listed - 1) * 1000) << trace;
    // The service heard of both plays, the replay with how far the video was watched.
    QList<QJsonObject> told;
    for (const QJsonValue &entry : requests("/openapi/v2/video/record")) {
        const QJsonObject form = entry.toObject().value("form").toObject();
        if (entry.toObject().value("method").toString() == "POST" && form.value("video_id").toString() == "V1001")
            told << form;
    }
    ASSERT_GE(told.size(), 2) << journey::compact(requests("/openapi/v2/video/record")).toStdString();
    EXPECT_EQ(told.last().value("play_position").toString(), QString::number(listed))
        << journey::compact(told.last()).toStdString();

    // Killed right after: the entry and its position are in the local database, which the next
    // start reads while the service's list cannot be had.
    program->kill();
    ASSERT_TRUE(emulator->fault({{"method", "GET"}, {"pathPrefix", "/openapi/v2/video/records"}, {"status", 500},
                                 {"count", 100}}));
    drive({{"PHASE", "again"}});
    // The replay may have got a few seconds further before the kill, never back to its start.
    const int kept = seconds(eventsOf("listed").value(0).value("position"));
    EXPECT_GE(kept, listed) << trace;
    EXPECT_LE(kept, listed + 10) << trace;
}

// A video watched to its end and opened again from 观看历史 plays from its start, and plays on:
// a resume at the end would end at once, and the end's replay resume there again, without end.
TEST_F(HistoryJourney, AVideoWatchedToItsEndStartsOverAndPlaysOn)
{
    // With the service's adverts: each start of the video has its pre-roll.
    ASSERT_TRUE(programe2e::seedLoggedInUser(*emulator, userData()));

    drive({{"PHASE", "ended"}});
    const int duration = named("click", "seek").value("duration").toInt();
    ASSERT_GT(duration, 10000) << trace;
    // Listed as watched to within the last seconds.
    EXPECT_GT(seconds(eventsOf("listed").value(0).value("position")) * 1000, duration - 5000) << trace;
    EXPECT_LT(eventsOf("resumedAt").value(0).value("position").toInt(), 5000) << trace;
    const QJsonObject playedOn = eventsOf("playedOn").value(0);
    EXPECT_GT(playedOn.value("position").toInt(), eventsOf("resumedAt").value(0).value("position").toInt() + 3000)
        << trace;
    EXPECT_TRUE(named("motion", "playedOn").value("moved").toBool()) << trace;
    // Nothing ended after the click, and one pre-roll came before the video: no play and no
    // advert that the viewer did not ask for.
    const qint64 replayed = journey::timeOf(named("click", "replay"));
    // Closed at the end, the window starts nothing before the replay: the next video, asked for
    // as the first one ended, does not play if the close came before its answer.
    const qint64 closed = journey::timeOf(eventsOf("closed").value(0));
    ASSERT_GT(closed, 0) << trace;
    int adverts = 0;
    for (const QJsonObject &state : eventsOf("state")) {
        const qint64 at = journey::timeOf(state);
        const int code = state.value("code").toInt();
        if (at <= replayed) {
            EXPECT_FALSE(at > closed && at < replayed && code == kOpenMedia) << trace;
            continue;
        }
        EXPECT_NE(code, 22) << trace;
        adverts += code == kOpenAdvert;
    }
    EXPECT_EQ(adverts, 1) << trace;
}

} // namespace
