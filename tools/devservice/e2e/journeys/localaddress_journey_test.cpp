// A dispatch answer that names a file on this computer as the play address, through the real
// program against the emulator: the play fails, and neither the viewer nor the service learns
// whether that file exists.
#include "tools/devservice/e2e/journey.h"

#include <QFile>
#include <QTemporaryDir>
#include <QUrlQuery>

namespace {

using LocalAddressJourney = journey::JourneyTest;

// What one run showed and reported.
struct Seen
{
    QString code;
    QString error;
    QStringList reports; // "code msg" of every play-exception report
};

TEST_F(LocalAddressJourney, AnExistingAndAMissingFileFailAlike)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString there = dir.filePath("local.m3u8");
    QFile planted(there);
    ASSERT_TRUE(planted.open(QIODevice::WriteOnly));
    planted.write("#EXTM3U\n#EXT-X-TARGETDURATION:2\n#EXTINF:2,\nfile:///etc/hostname\n#EXT-X-ENDLIST\n");
    planted.close();
    const QString missing = dir.filePath("missing.m3u8");

    QList<Seen> seen;
    for (const QString &address : {"file://" + there, "file://" + missing}) {
        SCOPED_TRACE(address.toStdString());
        ASSERT_TRUE(startEmulator()) << emulator->errors().toStdString();
        ASSERT_TRUE(emulator->config({{"ad_enable", "false"}}));
        const QJsonObject answer{{"title", "归途 第1集"}, {"ack", "yes"},       {"status", "1"},
                                 {"public", "1"},         {"hls_url", address}, {"play_channel", "KETU"}};
        ASSERT_TRUE(emulator->fault({{"pathPrefix", "/api/getHttpVideoInfo.do"},
                                     {"status", 200},
                                     {"body", QString::fromUtf8(QJsonDocument(answer).toJson(QJsonDocument::Compact))},
                                     {"count", 1000}}));
        drive();
        ASSERT_GT(requestsWith("/api/getHttpVideoInfo.do", "V1101"), 0);
        const QJsonObject failure = eventsOf("failure").value(0);
        ASSERT_FALSE(failure.isEmpty()) << trace;
        EXPECT_FALSE(failure.value("frame").toBool()) << trace;
        Seen run{failure.value("code").toString(), failure.value("error").toString(), {}};
        for (const auto &entry : requests("/play.1.")) {
            const QUrlQuery report(entry.toObject().value("query").toObject().value("gokey").toString());
            if (report.hasQueryItem("code") && !report.queryItemValue("code").isEmpty())
                run.reports << report.queryItemValue("code", QUrl::FullyDecoded) + " "
                                   + report.queryItemValue("msg", QUrl::FullyDecoded);
        }
        for (const QString &report : run.reports) {
            EXPECT_FALSE(report.contains("Unsupported media format")) << report.toStdString();
            EXPECT_FALSE(report.contains("Open media error")) << report.toStdString();
        }
        seen << run;
    }
    ASSERT_EQ(seen.size(), 2);
    EXPECT_FALSE(seen[0].code.isEmpty());
    // The failure does go back to the service, the same for both.
    EXPECT_FALSE(seen[0].reports.isEmpty());
    EXPECT_EQ(seen[0].code, seen[1].code);
    EXPECT_EQ(seen[0].error, seen[1].error);
    EXPECT_EQ(seen[0].reports, seen[1].reports);
}

} // namespace
