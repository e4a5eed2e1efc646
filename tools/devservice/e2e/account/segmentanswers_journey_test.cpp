// A download whose segment the service answers badly, through the real program: a server error
// once is asked again and the download finishes; one that stays, or an error page answered as
// the segment, fails the download with its reason on the card and in the failure pop-up, and no
// page is kept as a segment; a length larger than the free space is told as that, not as a full
// disk; an answer that trickles is a time-out and is asked again.
#include "tools/devservice/e2e/journey.h"
#include "tools/devservice/e2e/seededlogin.h"

#include <QDir>
#include <QFile>

namespace {

class SegmentAnswersJourney : public journey::JourneyTest
{
protected:
    // The download engine's requests for the segment file.
    int engineAsked(const QString &path, qint64 since) const
    {
        int n = 0;
        for (const QJsonValue &r : emulator->requests(since, path).value("items").toArray())
            n += r.toObject().value("userAgent").toString().contains("MSIE");
        return n;
    }
};

TEST_F(SegmentAnswersJourney, ABadAnswerIsAskedAgainOrFailsWithItsReason)
{
    // Downloads take the best variant.
    const QString segment = "/vodseg/V1301/hd/5.ts";
    struct Case
    {
        const char *name;
        int status;
        QString body;
        int count;
        int state;
        QString reason;
        int asked;
        qint64 announced = -1;
        int trickle = 0; // bytes a second
    };
    const Case cases[] = {
        {"server error once", 500, "", 1, 3, "", 2},
        {"server error always", 503, "", 1000, 4, "服务器出错", 4},
        {"an error page as the segment", 200, "<html><body>502 Bad Gateway</body></html>", 1000, 4,
         "服务器传回的文件有误", 3},
        // Not a full disk: no disk holds 1 EiB (one that would fit an empty disk but not what
        // is left is a full disk).
        {"1 EiB announced", 200, "", 1000, 4, "视频文件比磁盘剩余空间还大", 1, qint64(1) << 60},
        // Slower than the low-speed bound (1 KiB a second over ten seconds): a time-out, asked again.
        {"a trickle once", 200, "", 1, 3, "", 2, -1, 200},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QDir(userData() + "download").removeRecursively();
        QDir(userData() + "downloadertask").removeRecursively();
        // No rule of the case before is left.
        ASSERT_TRUE(emulator->reset());
        ASSERT_TRUE(emulator->config({{"ad_enable", "false"}}));
        ASSERT_TRUE(programe2e::seedLoggedInUser(*emulator, userData()));
        const qint64 mark = emulator->requests(0, "/_dev/none").value("next").toVariant().toLongLong();
        QJsonObject rule{{"pathPrefix", segment}, {"userAgent", "MSIE"}, {"status", c.status}, {"count", c.count}};
        if (!c.body.isEmpty())
            rule.insert("body", c.body);
        if (c.announced >= 0)
            rule.insert("announceLength", c.announced);
        if (c.trickle > 0)
            rule.insert("trickleBytesPerSecond", c.trickle);
        ASSERT_TRUE(emulator->fault(rule));

        drive({{"PHASE", "fetch"}});
        program.reset();
        const QJsonObject card = eventsOf("card").value(0);
        EXPECT_EQ(card.value("status").toInt(), c.state) << trace;
        EXPECT_EQ(card.value("reason").toString(), c.reason) << trace;
        const QJsonObject failure = eventsOf("failure").value(0);
        EXPECT_EQ(failure.value("shown").toBool(), c.state == 4) << trace;
        if (c.state == 4) {
            EXPECT_EQ(failure.value("title").toString(), "下载失败");
            EXPECT_EQ(failure.value("text").toString(), c.reason);
            EXPECT_FALSE(QFile::exists(userData() + "download/V1301/5.ts"));
        }
        EXPECT_EQ(engineAsked(segment, mark), c.asked);
        // The segment before it was fetched once.
        EXPECT_EQ(engineAsked("/vodseg/V1301/hd/4.ts", mark), 1);
    }
}

} // namespace
