// The download manager over the real engine: a resolved video is downloaded.
#include "OrvaBusinessData/tests/downloadtest.h"

#include "ComDownloader/downloader/engineseams.h"
#include "OrvaBusinessData/common/commandid.h"
#include "OrvaBusinessData/tests/recordingstore.h"

#include "TestKit/fixtureserver.h"
#include "TestKit/signalwait.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using testkit::FixtureReply;

namespace {

// Distinct bytes per segment, laid out as transport stream packets as the engine expects.
QByteArray segmentBytes(int index)
{
    QByteArray bytes(150 * 1024 + index * 777, '\0');
    for (int i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(i % 188 == 0 ? 0x47 : (i * 31 + index) & 0xff);
    return bytes;
}

class RealEngine : public downloadtest::DownloadTest
{
protected:
    void SetUp() override
    {
        DownloadTest::SetUp();
        manager.reset();
        download_testing::setServices(DownloadServices());
        // The service fixture's network counts as down; the engine would hold the task back.
        downloader_testing::setNetworkUp([] { return true; });
        ASSERT_TRUE(files.isValid());
        for (int i = 0; i < 3; ++i)
            writeFile(files.path() + QString("/%1.ts").arg(i), segmentBytes(i));
        writeFile(files.path() + "/snap.jpg", "JPEGDATA");
        ASSERT_TRUE(server.start());
        server.serveFiles("/seg/", files.path());
        QJsonArray chapters;
        for (int i = 0; i < 3; ++i)
            chapters.append(QJsonObject{{"url", server.url(QString("/seg/%1.ts").arg(i).toUtf8())}, {"duration", 4}});
        const QJsonObject answer{{"ack", "yes"},
                                 {"status", "1"},
                                 {"play_channel", "KETU"},
                                 {"column", "S1"},
                                 {"video", QJsonObject{{"chapters2", chapters}}},
                                 {"hls_cdn_info", QJsonObject{{"cdn_code", "DEV"}}}};
        server.on("GET", "/api/getHttpVideoInfo.do",
                  FixtureReply::json(200, QJsonDocument(answer).toJson(QJsonDocument::Compact)));
        server.on("GET", "/video/videoinfoByGuid", FixtureReply::json(200, R"({"title":"Video"})"));
        useMain({{"vdn_vod", server.url("/api/getHttpVideoInfo.do")},
                 {"ravo_video_info", server.url("/video/videoinfoByGuid")}});
    }

    void TearDown() override
    {
        manager.reset();
        downloader_testing::setNetworkUp(nullptr);
        server.stop();
        DownloadTest::TearDown();
    }

    QTemporaryDir files;
    testkit::FixtureServer server;
};

} // namespace

TEST_F(RealEngine, AResolvedVideoDownloadsItsSegments)
{
    make();
    int setType = 1;
    const std::string text = manager->GetDownloadVideoData("V1", "", setType, "Video");
    ASSERT_FALSE(text.empty());
    ASSERT_EQ(manager->AddTask(text, server.url("/seg/snap.jpg").toStdString()), 0u);
    EXPECT_EQ(manager->runningCount(), 1u);

    const QJsonArray chapters = manager->getLocalVideoInfoByGuid("V1");
    ASSERT_EQ(chapters.size(), 3);
    const auto complete = [&] {
        for (int i = 0; i < 3; ++i) {
            QFile file(chapters[i].toObject().value("url").toString());
            if (!file.open(QIODevice::ReadOnly) || file.readAll() != segmentBytes(i))
                return false;
        }
        return true;
    };
    EXPECT_TRUE(testkit::waitUntil(complete, 30000));
    for (int i = 0; i < 3; ++i) {
        const QString path = chapters[i].toObject().value("url").toString();
        EXPECT_TRUE(path.startsWith(QString::fromStdString(root()) + "V1/")) << path.toStdString();
        EXPECT_EQ(chapters[i].toObject().value("duration").toInt(), 4);
    }
}

TEST_F(RealEngine, AnAddedVideoReportsProgressThenItsFinish)
{
    make();
    RecordingStore store;
    manager->setOrvaCommonData(&store);
    const QJsonArray picked{QJsonObject{{"videoId", "V1"},
                                        {"videoVsid", ""},
                                        {"videoTitle", "Video"},
                                        {"videoSnapImg", server.url("/seg/snap.jpg")},
                                        {"videoOrder", "1"},
                                        {"videoSetImg", ""},
                                        {"videoSetTitle", ""}}};
    const Reply reply =
        send(cmd::AddDownloadVideoTask, "videoid", QJsonDocument(picked).toJson(QJsonDocument::Compact).toStdString());
    EXPECT_EQ(reply.number("addownloadtaskmsg"), 0);

    const auto finished = [&] {
        for (const RecordingStore::Posted &p : store.snapshot()) {
            if (p.cmd == cmd::GetDownloadOneFinishTask)
                return true;
        }
        return false;
    };
    ASSERT_TRUE(testkit::waitUntil(finished, 30000));
    // The complete progress report comes before the finish.
    bool complete = false;
    for (const RecordingStore::Posted &p : store.snapshot()) {
        if (p.cmd == cmd::DownloadProgress) {
            EXPECT_FALSE(p.result->has("taskfail"));
            EXPECT_EQ(p.result->getValue<std::string>("reqdownloaditenid"), "V1");
            const QJsonObject item =
                QJsonDocument::fromJson(QByteArray::fromStdString(p.result->getValue<std::string>("data"))).object();
            complete = complete || (item.value("itemPercent").toString() == "100" && item.value("itemStatus").toInt() == 3);
        }
        if (p.cmd == cmd::GetDownloadOneFinishTask) {
            EXPECT_TRUE(complete);
            EXPECT_EQ(p.result->getValue<std::string>("reqdownloadfinishoneid"), "V1");
            break;
        }
    }
    EXPECT_EQ(manager->runningCount(), 0u);
    const QJsonArray chapters = manager->getLocalVideoInfoByGuid("V1");
    ASSERT_EQ(chapters.size(), 3);
    for (int i = 0; i < 3; ++i) {
        QFile file(chapters[i].toObject().value("url").toString());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), segmentBytes(i)) << i;
    }
}

TEST_F(RealEngine, MissingFilesAreFoundAndARepeatFetchesThemAgain)
{
    make();
    int setType = 1;
    const std::string text = manager->GetDownloadVideoData("V1", "", setType, "Video");
    ASSERT_FALSE(text.empty());
    ASSERT_EQ(manager->AddTask(text, server.url("/seg/snap.jpg").toStdString()), 0u);
    const auto complete = [&] {
        DownloadTaskInfo info;
        if (manager->GetTaskInfo("V1", info) != 0 || info.segments.size() != 3)
            return false;
        for (int i = 0; i < 3; ++i) {
            QFile file(QString::fromStdString(info.segments[i]));
            if (!file.open(QIODevice::ReadOnly) || file.readAll() != segmentBytes(i))
                return false;
        }
        return true;
    };
    ASSERT_TRUE(testkit::waitUntil(complete, 30000));
    ASSERT_TRUE(testkit::waitUntil([&] { return manager->runningCount() == 0; }, 10000));
    const auto exists = [&](const std::string &id) {
        const Reply reply = send(cmd::CheckDownloadTaskIsexist, "downloadisexistid", id);
        EXPECT_EQ(reply.number("SUCCESS"), 1);
        EXPECT_EQ(reply.text("reqdownloadexistid"), id);
        return reply.text("reqdownloadisexist");
    };
    EXPECT_EQ(exists("V1"), "1");

    DownloadTaskInfo before;
    ASSERT_EQ(manager->GetTaskInfo("V1", before), 0);
    ASSERT_TRUE(QFile::exists(QString::fromStdString(before.coverImage))) << before.coverImage;
    ASSERT_TRUE(QFile::remove(QString::fromStdString(before.coverImage)));
    EXPECT_EQ(exists("V1"), "1");
    ASSERT_TRUE(QFile::remove(QString::fromStdString(before.segments[1])));
    EXPECT_EQ(exists("V1"), "0");
    EXPECT_EQ(exists("unknown"), "0");

    const int segmentRequests = server.requestCount();
    const Reply repeated = send(cmd::RepeatDownloadTask, "repeatdownloadtaskid", std::string("V1"));
    EXPECT_EQ(repeated.result->size(), 0u);
    ASSERT_TRUE(testkit::waitUntil(complete, 30000));
    EXPECT_EQ(exists("V1"), "1");
    // Fetched again from the addresses stored with the task, without asking for the video again.
    bool segmentAgain = false;
    for (const testkit::RecordedRequest &request : server.requests().mid(segmentRequests)) {
        EXPECT_FALSE(request.path.startsWith("/api/")) << request.path.toStdString();
        segmentAgain = segmentAgain || request.path == "/seg/1.ts";
    }
    EXPECT_TRUE(segmentAgain);
    DownloadTaskInfo after;
    ASSERT_EQ(manager->GetTaskInfo("V1", after), 0);
    EXPECT_EQ(after.duration, before.duration);
    EXPECT_EQ(after.title, before.title);
}
