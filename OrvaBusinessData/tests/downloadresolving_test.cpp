// Resolving a video through the video-information and VDN services into an engine task record.
#include "OrvaBusinessData/tests/downloadtest.h"

#include "TestKit/fixtureserver.h"
#include "TestKit/logcapture.h"

#include <atomic>

using testkit::FixtureReply;

namespace {

constexpr char kInfoPath[] = "/video/videoinfoByGuid";
constexpr char kVdnPath[] = "/api/getHttpVideoInfo.do";

// A chapter list in the service's shape; each address names its list.
QJsonArray chapterList(const QString &list, int count)
{
    QJsonArray chapters;
    for (int i = 0; i < count; ++i)
        chapters.append(QJsonObject{{"url", QString("http://cdn.test/V1/%1/%2.ts").arg(list).arg(i)}, {"duration", 4}});
    return chapters;
}

// A VDN answer as the service sends one for an on-demand video.
QJsonObject vdnAnswer(const QStringList &lists)
{
    QJsonObject video{{"totalLength", "12"}};
    for (const QString &list : lists)
        video.insert(list, chapterList(list, 2));
    return QJsonObject{{"ack", "yes"},
                       {"status", "1"},
                       {"title", "Video"},
                       {"play_channel", "KETU"},
                       {"column", "S1"},
                       {"default_stream", "chapters3"},
                       {"video", video},
                       {"hls_cdn_info", QJsonObject{{"cdn_code", "DEV"}}}};
}

class Resolving : public downloadtest::DownloadTest
{
protected:
    void SetUp() override
    {
        DownloadTest::SetUp();
        ASSERT_TRUE(server.start());
        useMain({{"vdn_vod", server.url(kVdnPath)}, {"ravo_video_info", server.url(kInfoPath)}});
        answerInfo(QJsonObject{{"title", "Video"}});
        answerVdn(vdnAnswer({"chapters", "chapters2", "chapters3"}));
        DownloadServices services;
        services.memberAuth = [this](MediaVideoType kind, const std::string &id, std::string &token) {
            ++memberCalls;
            EXPECT_EQ(kind, MEDIA_VIDEO_VOD);
            EXPECT_EQ(id, "V1");
            token = member ? "tok-1" : "";
            return member.load();
        };
        useFreshEngine(services);
        make();
    }

    void TearDown() override
    {
        server.stop();
        DownloadTest::TearDown();
    }

    void answerInfo(const QJsonObject &info)
    {
        server.on("GET", kInfoPath, FixtureReply::json(200, QJsonDocument(info).toJson(QJsonDocument::Compact)));
    }
    void answerVdn(const QJsonObject &answer)
    {
        server.on("GET", kVdnPath, FixtureReply::json(200, QJsonDocument(answer).toJson(QJsonDocument::Compact)));
    }

    std::string resolve(const std::string &id = "V1")
    {
        int setType = 1;
        return manager->GetDownloadVideoData(id, "S1", setType, "E1");
    }

    QList<testkit::RecordedRequest> vdnRequests() const
    {
        QList<testkit::RecordedRequest> found;
        for (const testkit::RecordedRequest &request : server.requests()) {
            if (request.path == kVdnPath)
                found << request;
        }
        return found;
    }

    static QJsonObject parsed(const std::string &text)
    {
        return QJsonDocument::fromJson(QByteArray::fromStdString(text)).object();
    }

    testkit::FixtureServer server;
    std::atomic<int> memberCalls{0};
    std::atomic<bool> member{false};
};

QStringList urlsOf(const QJsonObject &resolved)
{
    QStringList urls;
    for (const QJsonValue &chapter : resolved.value("mp4info").toObject().value("chapters").toArray())
        urls << chapter.toObject().value("url").toString();
    return urls;
}

} // namespace

TEST_F(Resolving, TheVideoBecomesItsHighestChapterList)
{
    const QJsonObject resolved = parsed(resolve());
    const QJsonObject expected{{"videoId", "V1"},
                               {"videoVsid", "S1"},
                               {"videoTitle", "E1"},
                               {"videoSetType", 1},
                               {"videoType", 2},
                               {"mp4info", QJsonObject{{"play_channel", "KETU"},
                                                       {"columnId", "S1"},
                                                       {"cdn_code", "DEV"},
                                                       {"chapters", chapterList("chapters3", 2)}}}};
    EXPECT_EQ(resolved, expected);
    ASSERT_EQ(vdnRequests().size(), 1);
    EXPECT_EQ(vdnRequests()[0].queryValue("pid"), "V1");

    const struct
    {
        QStringList offered;
        QString chosen;
    } cases[] = {
        {{"chapters", "chapters1", "chapters2", "chapters3", "chapters4"}, "chapters4"},
        {{"chapters", "chapters2"}, "chapters2"},
        {{"chapters", "chapters1"}, "chapters1"},
        {{"chapters"}, "chapters"},
    };
    for (const auto &c : cases) {
        answerVdn(vdnAnswer(c.offered));
        const QStringList urls = urlsOf(parsed(resolve()));
        ASSERT_EQ(urls.size(), 2) << c.chosen.toStdString();
        EXPECT_TRUE(urls[0].contains("/" + c.chosen + "/")) << urls[0].toStdString();
    }
}

TEST_F(Resolving, OnlyAPaidVideoAsksForMembership)
{
    const struct
    {
        QJsonValue flag;   // undefined: no "vip_flag"
        bool member;
        bool asks;
        bool resolves;
    } cases[] = {
        {QJsonValue(QJsonValue::Undefined), false, false, true},
        {"0", false, false, true},
        {"-1", false, false, true},
        {"x", false, false, true},
        {"1", false, true, false},
        {"1", true, true, true},
        {1, true, true, true},
        {1, false, true, false},
    };
    for (const auto &c : cases) {
        const std::string name = QJsonDocument(QJsonArray{c.flag}).toJson(QJsonDocument::Compact).toStdString()
            + (c.member ? " member" : " not member");
        SCOPED_TRACE(name);
        QJsonObject info{{"title", "Video"}};
        if (!c.flag.isUndefined())
            info.insert("vip_flag", c.flag);
        answerInfo(info);
        server.clearRequests();
        memberCalls = 0;
        member = c.member;
        LogCapture log;
        const std::string text = resolve();
        EXPECT_EQ(memberCalls, c.asks ? 1 : 0);
        EXPECT_EQ(!text.empty(), c.resolves);
        EXPECT_EQ(log.lines().join('\n').contains(QString::fromUtf8("该视频观看无权益")), !c.resolves);
        if (!c.resolves) {
            EXPECT_TRUE(vdnRequests().isEmpty());
            continue;
        }
        ASSERT_EQ(vdnRequests().size(), 1);
        const testkit::RecordedRequest vdn = vdnRequests()[0];
        EXPECT_EQ(vdn.hasQueryItem("vtokenpos"), c.asks);
        EXPECT_EQ(vdn.header("vtoken"), c.asks ? QByteArray("tok-1") : QByteArray());
    }
}

TEST_F(Resolving, AnAnswerWithoutSegmentsGivesNothingToDownload)
{
    const struct
    {
        const char *name;
        FixtureReply reply;
    } cases[] = {
        {"not found", FixtureReply::json(404, QJsonDocument(vdnAnswer({"chapters"})).toJson())},
        {"empty body", FixtureReply::json(200, QByteArray())},
        {"not JSON", FixtureReply::json(200, "<html>busy</html>")},
        {"an array", FixtureReply::json(200, "[1,2]")},
        {"no chapter list", FixtureReply::json(200, QJsonDocument(vdnAnswer({})).toJson())},
        {"an empty chapter list", FixtureReply::json(200, R"({"video":{"chapters3":[],"chapters":[{"url":"u","duration":1}]}})")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        server.on("GET", kVdnPath, c.reply);
        const std::string text = resolve();
        EXPECT_EQ(text, "");
        EXPECT_EQ(manager->AddTask(text, "http://cdn.test/snap.jpg"), static_cast<std::uint32_t>(-1));
    }
    EXPECT_TRUE(engine->calls().size() == 1u) << "only the engine's set-up: no task was registered";
    EXPECT_EQ(resolve(""), "");
}

TEST_F(Resolving, TheTaskRecordAndItsDescriptionText)
{
    const std::string text =
        R"({"videoId":"V1","videoVsid":"S1","videoTitle":"E1","videoSetType":1,"videoType":2,"videoIndex":3,)"
        R"("videoSetImg":"http://cdn.test/set.jpg","videoSetTitle":"Set One","mp4info":{"play_channel":"KETU",)"
        R"("columnId":"C1","cdn_code":"DEV","chapters":[{"url":"http://cdn.test/0.ts","duration":4},)"
        R"({"url":"http://cdn.test/1.ts","duration":"7"},{"url":"http://cdn.test/2.ts"},)"
        R"({"url":"http://cdn.test/3.ts","duration":9.6}]}})";
    DownloadTaskInfo info;
    ASSERT_TRUE(manager->VideoStrToStruct(text, info, "http://cdn.test/snap.jpg"));
    EXPECT_EQ(info.taskId, "V1");
    EXPECT_EQ(info.videoId, "V1");
    EXPECT_EQ(info.setId, "S1");
    EXPECT_EQ(info.title, "E1");
    EXPECT_EQ(info.setTitle, "Set One");
    EXPECT_EQ(info.coverImage, "http://cdn.test/snap.jpg");
    EXPECT_EQ(info.segments, (std::vector<std::string>{"http://cdn.test/0.ts", "http://cdn.test/1.ts",
                                                       "http://cdn.test/2.ts", "http://cdn.test/3.ts"}));
    EXPECT_EQ(info.duration,
              R"({"bitrate":500000,"cdn_code":"DEV","columnId":"C1","duration":[{"length":"4"},{"length":"7"},)"
              R"({"length":"0"},{"length":"9"}],"isColumnVideo":"0","play_channel":"KETU","videoIndex":3,)"
              R"("videoSetImg":"http://cdn.test/set.jpg","videoSetTitle":"Set One","videoTitle":"E1","videoVsid":"S1"})");
    EXPECT_TRUE(info.contentId.empty());
    EXPECT_TRUE(info.encryptType.empty());

    // Without a stream description: no cover, no segments, no bitrate.
    DownloadTaskInfo bare;
    ASSERT_TRUE(manager->VideoStrToStruct(R"({"videoId":"V2","videoTitle":"T"})", bare, "http://cdn.test/snap.jpg"));
    EXPECT_EQ(bare.coverImage, "");
    EXPECT_TRUE(bare.segments.empty());
    EXPECT_EQ(bare.duration, R"({"duration":[],"isColumnVideo":"0","videoIndex":0,"videoSetImg":"",)"
                             R"("videoSetTitle":"","videoTitle":"T","videoVsid":""})");
}

// A video played from one of the player's lists comes with no snapshot: the play never asked for
// the video's information, so the page's download request has no picture to give.
TEST_F(Resolving, AVideoWithoutASnapshotTakesThePictureOfItsInformation)
{
    const struct
    {
        const char *snapshot;
        QJsonValue picture; // the information's "img"; undefined: none
        const char *cover;
    } cases[] = {
        {"", "http://cdn.test/info.png", "http://cdn.test/info.png"},
        {"http://cdn.test/snap.jpg", "http://cdn.test/info.png", "http://cdn.test/snap.jpg"},
        {"", QJsonValue(QJsonValue::Undefined), ""},
        {"", 7, ""},
    };
    int n = 0;
    for (const auto &c : cases) {
        const std::string id = "P" + std::to_string(++n);
        SCOPED_TRACE(id);
        QJsonObject info{{"title", "Video"}};
        if (!c.picture.isUndefined())
            info.insert("img", c.picture);
        answerInfo(info);
        ASSERT_EQ(manager->AddTask(resolve(id), c.snapshot), 0u);
        DownloadTaskInfo stored;
        ASSERT_EQ(engine->GetTaskNetInfo(id, stored), DL_OK);
        EXPECT_EQ(stored.coverImage, c.cover);
    }
}

TEST_F(Resolving, TitlesOfSetsAndColumns)
{
    const struct
    {
        const char *id;
        const char *setId;
        const char *title;
        const char *setTitle;
        const char *column;   // null: no "isColumnVideo"
        const char *shown;
        const char *group;
    } cases[] = {
        {"V1", "S", "E1", "S", "1", "S E1", "S"},
        {"V1", "S", "S E1", "S", "1", "S E1", "S"},
        {"V1", "S", "E1", "", "1", "E1", "E1"},
        {"V1", "S", "E1", "Set", nullptr, "E1", "Set"},
        {"V1", "", "E1", "Set", "0", "E1", "E1"},
        {"V1", "V1", "E1", "Set", "0", "E1", "E1"},
    };
    for (const auto &c : cases) {
        QJsonObject video{{"videoId", c.id}, {"videoVsid", c.setId}, {"videoTitle", c.title}, {"videoSetTitle", c.setTitle}};
        if (c.column)
            video.insert("isColumnVideo", c.column);
        DownloadTaskInfo info;
        ASSERT_TRUE(manager->VideoStrToStruct(QJsonDocument(video).toJson().toStdString(), info, ""));
        EXPECT_EQ(info.title, c.shown) << c.title << "/" << c.setTitle;
        EXPECT_EQ(info.setTitle, c.group) << c.title << "/" << c.setTitle;
        EXPECT_EQ(parsed(info.duration).value("videoTitle").toString().toStdString(), c.shown);
    }
}

TEST_F(Resolving, TitlesLoseTheCharactersAFileNameCannotHold)
{
    const struct
    {
        std::string title;
        std::string clean;
    } cases[] = {
        {"a/b:c*d?e<f>|g\\h;i j", "abcdefghij"},
        {"\"quoted\"", "quoted"},
        {"第1集", "第1集"},
        {" /:*", ""},
    };
    for (const auto &c : cases) {
        std::string title = c.title;
        EXPECT_EQ(manager->ReplaceInvalidTitle(title), c.clean);
        EXPECT_EQ(title, c.title);
    }

    // Registration stores the cleaned titles; the description keeps the shown one.
    const std::string text = R"({"videoId":"V3","videoVsid":"S3","videoTitle":"a/b c","videoSetTitle":"S:1",)"
                             R"("mp4info":{"chapters":[{"url":"http://cdn.test/0.ts","duration":1}]}})";
    ASSERT_EQ(manager->AddTask(text, "http://cdn.test/snap.jpg"), 0u);
    DownloadTaskInfo stored;
    ASSERT_EQ(engine->GetTaskNetInfo("V3", stored), DL_OK);
    EXPECT_EQ(stored.title, "abc");
    EXPECT_EQ(stored.setTitle, "S1");
    EXPECT_EQ(parsed(stored.duration).value("videoTitle").toString(), "a/b c");
}

TEST_F(Resolving, AVideoIdThatCannotNameAFolderIsRefused)
{
    for (const char *id : {"", ".", "..", "a/b", "a\\b"}) {
        const std::string text = QJsonDocument(QJsonObject{{"videoId", id}, {"videoTitle", "T"}}).toJson().toStdString();
        DownloadTaskInfo info;
        EXPECT_FALSE(manager->VideoStrToStruct(text, info, "")) << id;
        EXPECT_EQ(manager->AddTask(text, ""), static_cast<std::uint32_t>(-1)) << id;
    }
    for (const char *text : {"", "{", "[]", "\"V1\""}) {
        DownloadTaskInfo info;
        EXPECT_FALSE(manager->VideoStrToStruct(text, info, "")) << text;
    }
    EXPECT_EQ(engine->calls().size(), 1u);
}
