// A live channel with the default pre-roll advert, through the real program against the
// emulator: the advert and its notices, then the programme, and the analytics reports of the
// play at the configured heartbeat interval.
#include "tools/devservice/e2e/journey.h"

#include <QRegularExpression>

namespace {

// The play reports of the analytics collector: first frame, heartbeat, end.
const QString kFirstFrame = QStringLiteral("/play.1.1");
const QString kHeartbeat = QStringLiteral("/play.1.2");
const QString kEnd = QStringLiteral("/play.1.5");

class AdvertJourney : public journey::JourneyTest
{
protected:
    // The times (ms) at which the emulator received the report.
    QList<qint64> reportTimes(const QString &path) const
    {
        QList<qint64> out;
        for (const QJsonValue &entry : requests(path)) {
            if (entry.toObject().value("path").toString() == path)
                out << entry.toObject().value("time").toVariant().toLongLong();
        }
        return out;
    }
};

TEST_F(AdvertJourney, TheAdvertThenTheProgrammeWithItsFirstFrameReportAndHeartbeatsAtTheConfiguredInterval)
{
    // The service's defaults (adverts on) but a short heartbeat.
    ASSERT_TRUE(emulator->config({{"ali_heart_live_timer", "3"}}));
    drive();

    // The advert came first, with its countdown and the offer to skip it.
    const QList<QJsonObject> adverts = eventsOf("advert");
    ASSERT_EQ(adverts.size(), 1) << trace;
    EXPECT_TRUE(adverts[0].value("countdown").toString().endsWith(QStringLiteral("秒"))) << trace;
    EXPECT_GT(requests("/vod/AD02/").size(), 0);
    expectMovingPicture("programme", "homeLive");
    // 精简模式 taken during the advert and left during the programme gives the live channel's
    // buttons back.
    EXPECT_EQ(named("topButtons", "afterCompact").value("shown").toVariant().toStringList(),
              QStringList({"shareButton", "favouriteButton", "topButton", "compactButton", "mainWindowButton"}))
        << trace;
    const qint64 programme = journey::timeOf(named("motion", "programme"));

    // The first-frame report of the programme, then heartbeats about 3 s apart while it played.
    const QList<qint64> firstFrames = reportTimes(kFirstFrame);
    ASSERT_EQ(firstFrames.size(), 1) << journey::compact(requests("/play.1.")).toStdString();
    EXPECT_LE(firstFrames[0], programme);
    const QList<qint64> beats = reportTimes(kHeartbeat);
    ASSERT_GE(beats.size(), 2) << journey::compact(requests("/play.1.")).toStdString();
    for (int i = 1; i < beats.size(); ++i) {
        EXPECT_GE(beats[i] - beats[i - 1], 2500) << i;
        EXPECT_LE(beats[i] - beats[i - 1], 4500) << i;
    }

    // Paused, the pause advert shows the service's picture, asked for once the viewer paused.
    const QJsonObject pauseAdvert = eventsOf("pauseAdvert").value(0);
    ASSERT_FALSE(pauseAdvert.isEmpty()) << trace;
    EXPECT_TRUE(pauseAdvert.value("picture").toString().endsWith("/img/ad/pause.jpg")) << trace;
    int pausePictures = 0;
    const qint64 paused = journey::timeOf(named("click", "pause"));
    for (const auto &entry : requests("/img/ad/pause.jpg"))
        pausePictures += entry.toObject().value("time").toVariant().toLongLong() >= paused;
    EXPECT_GE(pausePictures, 1) << journey::compact(requests("/img/ad/")).toStdString();

    // The end report leaves when the viewer closes the player, not with the next play.
    const qint64 closing = journey::timeOf(named("click", "close"));
    const QList<qint64> ends = reportTimes(kEnd);
    ASSERT_EQ(ends.size(), 1) << journey::compact(requests("/play.1.")).toStdString();
    EXPECT_GE(ends[0], closing);
    EXPECT_LE(ends[0], journey::timeOf(events.last()) + 1000);

    // The load time the log reports is a duration of the play, not a point in time.
    const QStringList loads = program->outputLines(QStringLiteral("PlayLoaded, PlayLoadDuration:"));
    ASSERT_FALSE(loads.isEmpty());
    for (const QString &line : loads) {
        const QRegularExpressionMatch seconds = QRegularExpression("PlayLoadDuration:(-?\\d+)").match(line);
        ASSERT_TRUE(seconds.hasMatch()) << line.toStdString();
        EXPECT_GE(seconds.captured(1).toLongLong(), 0) << line.toStdString();
        EXPECT_LT(seconds.captured(1).toLongLong(), 60) << line.toStdString();
    }
}

} // namespace
