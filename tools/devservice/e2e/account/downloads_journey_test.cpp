// Downloads through the real program against the emulator: a video and two episodes, pause and
// resume, a kill in the middle, and the video played offline to its end, then deleted.
#include "tools/devservice/e2e/journey.h"
#include "tools/devservice/e2e/seededlogin.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>
#include <algorithm>

namespace {

class DownloadsJourney : public journey::JourneyTest
{
protected:
    QString downloads() const { return user.dataHome() + "/Orva/userdata/download/"; }
    // The segments of a video as the emulator serves them.
    QList<QByteArray> served(const QString &video, int count)
    {
        QList<QByteArray> out;
        for (int n = 0; n < count; ++n) {
            QByteArray body;
            emulator->request("GET", QStringLiteral("/vodseg/%1/ld/%2.ts").arg(video).arg(n), {}, &body);
            out << body;
        }
        return out;
    }
    static QByteArray fileBytes(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // The numbers of the segment files of the video that are whole, as served.
    QSet<int> wholeFiles(const QString &video, const QList<QByteArray> &segments) const
    {
        QSet<int> out;
        for (int n = 0; n < segments.size(); ++n) {
            if (fileBytes(QStringLiteral("%1%2/%3.ts").arg(downloads(), video).arg(n)) == segments[n])
                out << n;
        }
        return out;
    }
    QJsonObject cardEvent(const QString &what) const { return named("card", what); }
};

constexpr int kSingleSegments = 12; // 片花: 45 s in 4 s segments
constexpr int kEpisodeSegments = 30;

TEST_F(DownloadsJourney, AVideoAndEpisodesDownloadSurviveAKillAndPlayOfflineToTheEnd)
{
    ASSERT_TRUE(emulator->config({{"ad_enable", "false"}}));
    ASSERT_TRUE(programe2e::seedLoggedInUser(*emulator, userData()));

    // First start: the card shows progress and state while it runs, pauses and resumes.
    drive({{"PHASE", "first"}});
    const QJsonObject running = cardEvent("running");
    ASSERT_FALSE(running.isEmpty()) << trace;
    const int runningPercent = running.value("percent").toString().toInt();
    EXPECT_EQ(running.value("progress").toString(), QString::number(runningPercent) + "%");
    EXPECT_TRUE(running.value("state").toString().endsWith("B/s")) << journey::compact(running).toStdString();
    EXPECT_TRUE(running.value("icon").toString().contains("download_downloading")) << trace;
    const QJsonObject tabs = eventsOf("tabs").value(0);
    EXPECT_TRUE(tabs.value("download").toBool()) << trace;
    EXPECT_FALSE(tabs.value("history").toBool()) << trace;
    const QJsonObject paused = cardEvent("paused");
    EXPECT_EQ(paused.value("state").toString(), "已暂停") << trace;
    EXPECT_EQ(cardEvent("stillPaused").value("percent"), paused.value("percent")) << "a paused task moved on\n" << trace;
    EXPECT_FALSE(cardEvent("resumed").isEmpty()) << trace;

    // Killed half-way: what was whole then is never asked for again.
    const qint64 killedAt = emulator->requests(0, "/_dev/none").value("next").toVariant().toLongLong();
    program->kill();
    ASSERT_TRUE(emulator->pace("/vodseg/V1301/", 0));
    const QList<QByteArray> single = served("V1301", kSingleSegments);
    // The speed shown while it ran was a measurement: each segment waited 500 ms at the
    // service, so no second carried more than two of the largest (it read 97.6MB/s, the figure
    // of a chunk that came out of the socket's buffer in no time).
    int largest = 0;
    for (const QByteArray &segment : single)
        largest = std::max(largest, int(segment.size()));
    const QString speed = running.value("state").toString();
    const double shownKb = speed.endsWith("MB/s") ? speed.chopped(4).toDouble() * 1024 : speed.chopped(4).toDouble();
    EXPECT_GT(shownKb, 0) << speed.toStdString();
    EXPECT_LE(shownKb, 2.0 * largest / 1024 * 1.5) << speed.toStdString() << ", largest segment " << largest;
    const QSet<int> wholeAtKill = wholeFiles("V1301", single);
    EXPECT_FALSE(wholeAtKill.isEmpty());
    EXPECT_LT(wholeAtKill.size(), kSingleSegments);

    // Second start: the task is listed again and resumes; the episodes follow.
    drive({{"PHASE", "again"}});
    EXPECT_EQ(cardEvent("restarted").value("status").toInt(), 1) << trace;
    EXPECT_GE(cardEvent("restarted").value("percent").toString().toInt(),
              cardEvent("killed").value("percent").toString().toInt() - 100 / kSingleSegments) << trace;
    QSet<int> askedAgain;
    for (const QJsonValue &entry : emulator->requests(killedAt, "/vodseg/V1301/").value("items").toArray()) {
        const QString path = entry.toObject().value("path").toString();
        if (entry.toObject().value("userAgent").toString().contains("MSIE"))
            askedAgain << path.section('/', -1).section('.', 0, 0).toInt();
    }
    EXPECT_FALSE(askedAgain.isEmpty());
    // The engine records a piece's end just after writing it: a kill in between leaves the one
    // piece in flight whole on disk but not yet recorded, and it is fetched again. Every piece
    // before it was recorded and is never asked for again.
    const QSet<int> wholeAgain = askedAgain & wholeAtKill;
    const int inFlight = *std::max_element(wholeAtKill.begin(), wholeAtKill.end());
    EXPECT_TRUE(wholeAgain.isEmpty() || wholeAgain == QSet<int>{inFlight})
        << wholeAgain.size() << " whole files were downloaded again; the piece in flight was " << inFlight;
    EXPECT_EQ(wholeFiles("V1301", single).size(), kSingleSegments) << "the files differ from the service's";
    EXPECT_EQ(wholeFiles("V1101", served("V1101", kEpisodeSegments)).size(), kEpisodeSegments);
    EXPECT_EQ(wholeFiles("V1102", served("V1102", kEpisodeSegments)).size(), kEpisodeSegments);
    EXPECT_EQ(cardEvent("set").value("percent").toString(), "2/2") << trace;
    // The video is a single one; the episodes are listed as their series, under 剧集.
    EXPECT_EQ(cardEvent("finished").value("section").toString(), "singleSection") << trace;
    EXPECT_EQ(cardEvent("set").value("section").toString(), "seriesSection") << trace;
    // The finished cards show the pictures fetched with the downloads, also the video played from
    // the player's 猜你喜欢, whose page gave no picture.
    for (const char *what : {"finished", "set", "liked"}) {
        EXPECT_TRUE(QFileInfo(cardEvent(what).value("picture").toString()).size() > 0) << what << "\n" << trace;
        EXPECT_TRUE(cardEvent(what).value("pictureShown").toBool()) << what << "\n" << trace;
    }
    // Every piece of the download engine is asked with a range, from its first byte on.
    int ranged = 0;
    for (const QJsonValue &entry : requests("/vodseg/V1102/")) {
        if (!entry.toObject().value("userAgent").toString().contains("MSIE"))
            continue;
        EXPECT_EQ(entry.toObject().value("range").toString(), "bytes=0-") << journey::compact(entry).toStdString();
        ++ranged;
    }
    EXPECT_EQ(ranged, kEpisodeSegments);
    EXPECT_TRUE(QFile::exists(downloads() + "list.wzd"));

    // Offline: the service drops every connection; the video plays from its files to its end,
    // then goes.
    const qint64 beforeOffline = emulator->requests(0, "/_dev/none").value("next").toVariant().toLongLong();
    drive({{"PHASE", "offline"}});
    expectMovingPicture("offlinePlay");
    // After a restart, with the service gone, the cards of the index show them from the folder.
    for (const char *what : {"offline", "offlineSet", "offlineLiked"}) {
        EXPECT_TRUE(cardEvent(what).value("picture").toString().startsWith(downloads())) << what << "\n" << trace;
        EXPECT_TRUE(cardEvent(what).value("pictureShown").toBool()) << what << "\n" << trace;
    }
    const QJsonObject ended = eventsOf("ended").value(0);
    EXPECT_EQ(ended.value("state").toInt(), 22) << trace;
    EXPECT_GE(ended.value("position").toInt(), (kSingleSegments - 1) * 4000) << trace;
    EXPECT_FALSE(eventsOf("gone").isEmpty()) << trace;
    EXPECT_EQ(emulator->requests(beforeOffline, "/vodseg/V1301/").value("items").toArray().size(), 0);
    EXPECT_EQ(emulator->requests(beforeOffline, "/vod/V1301/").value("items").toArray().size(), 0);
    EXPECT_FALSE(QDir(downloads() + "V1301").exists());
    EXPECT_TRUE(QDir(downloads() + "V1101").exists());
}

// A download killed half-way, and a link planted in place of a segment still to be fetched: at
// the next start the task fails with its reason, and the file the link points to is untouched.
TEST_F(DownloadsJourney, ALinkPlantedForASegmentStillToComeFailsTheTaskAndLeavesItsTarget)
{
    ASSERT_TRUE(emulator->config({{"ad_enable", "false"}}));
    ASSERT_TRUE(programe2e::seedLoggedInUser(*emulator, userData()));
    drive({{"PHASE", "first"}});
    program->kill();
    ASSERT_TRUE(emulator->pace("/vodseg/V1301/", 0));
    const QSet<int> whole = wholeFiles("V1301", served("V1301", kSingleSegments));
    ASSERT_FALSE(whole.contains(kSingleSegments - 1));

    QTemporaryDir outside;
    const QString target = outside.path() + "/notes.txt";
    const QByteArray before = "someone else's file, not a segment";
    {
        QFile file(target);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(before);
    }
    const QString planted = QStringLiteral("%1V1301/%2.ts").arg(downloads()).arg(kSingleSegments - 1);
    QFile::remove(planted);
    ASSERT_TRUE(QFile::link(target, planted));

    drive({{"PHASE", "again"}, {"LINKED", "yes"}});
    const QJsonObject refused = cardEvent("refused");
    EXPECT_EQ(refused.value("status").toInt(), 4) << trace;
    EXPECT_EQ(refused.value("reason").toString(), "下载文件夹中有指向别处的链接，已拒绝写入") << trace;
    EXPECT_EQ(fileBytes(target), before);
    EXPECT_TRUE(QFileInfo(planted).isSymLink());
}

} // namespace
