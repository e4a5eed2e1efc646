// Playing a download from its local segment files.
#include "OrvaBusinessData/tests/downloadtest.h"

using downloadtest::DownloadTest;

namespace {

// Tasks are put straight into the engine with a chosen number of segments and a chosen
// description, then read back through the manager as the player would get them.
class LocalPlay : public DownloadTest
{
protected:
    // The base class has to be set up before make() builds the manager on top of it.
    void SetUp() override
    {
        DownloadTest::SetUp();
        make();
    }

    void add(const std::string &id, int segments, const std::string &description)
    {
        DownloadTaskInfo info;
        info.taskId = id;
        // The description text is carried in the task's duration field; the segment lengths are a
        // "duration" list inside that text.
        info.duration = description;
        for (int i = 0; i < segments; ++i)
            info.segments.push_back("http://cdn.test/" + std::to_string(i) + ".ts");
        ASSERT_EQ(engine->AddTask(info), DL_OK);
    }

    // Builds the expected list, with one chapter per duration; segment i is the file s0.ts, s1.ts
    // and so on in the task's folder.
    QJsonArray chapters(const std::string &id, const std::vector<int> &durations)
    {
        QJsonArray list;
        for (size_t i = 0; i < durations.size(); ++i) {
            list.append(QJsonObject{{"url", QString::fromStdString(engine->root() + id + "/s" + std::to_string(i) + ".ts")},
                                    {"duration", durations[i]},
                                    {"image", ""}});
        }
        return list;
    }
};

} // namespace

// A single segment gets the sum of the lengths, 4 + 5 = 9. With several segments they are paired
// in order: a segment without a length gets 100, and spare lengths are dropped. Lengths are read
// as text by their leading digits, so " 12ab" gives 12 but the number 12 gives 0. Text that cannot
// be parsed gives 100, and a bare value gives no chapters.
TEST_F(LocalPlay, TheChapterListOfADownload)
{
    const struct
    {
        const char *name;
        int segments;
        std::string description;
        std::vector<int> durations;
    } cases[] = {
        {"one segment, no lengths", 1, R"({"videoTitle":"x"})", {0}},
        {"one segment, not JSON", 1, "{", {100}},
        {"one segment, empty description", 1, "", {100}},
        {"one segment, two lengths", 1, R"({"duration":[{"length":"4"},{"length":"5"}]})", {9}},
        {"three segments, two lengths", 3, R"({"duration":[{"length":"4"},{"length":"5"}]})", {4, 5, 100}},
        {"two segments, three lengths", 2, R"({"duration":[{"length":"4"},{"length":"5"},{"length":"6"}]})", {4, 5}},
        {"lengths as numbers and partial digits", 2, R"({"duration":[{"length":12},{"length":" 12ab"}]})", {0, 12}},
        {"a description that is an array", 1, R"([{"length":"4"}])", {0}},
        {"a bare value", 1, "5", {}},
        {"no segments", 0, R"({"duration":[{"length":"4"}]})", {}},
    };
    int n = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh id per case keeps the tasks and their folders apart in the one engine.
        const std::string id = "V" + std::to_string(++n);
        add(id, c.segments, c.description);
        EXPECT_EQ(manager->getLocalVideoInfoByGuid(id), chapters(id, c.durations));
    }
    EXPECT_EQ(manager->getLocalVideoInfoByGuid("unknown"), QJsonArray());
}

TEST_F(LocalPlay, ThePlayTextOfAStoredTask)
{
    add("V1", 1, R"({"videoTitle":"E1","videoVsid":"S1","videoSetTitle":"Set","isColumnVideo":"1",)"
                 R"("cdn_code":"DEV","play_channel":"KETU","columnId":"C1","bitrate":500000,"duration":[{"length":"4"}]})");
    const QJsonObject play = QJsonDocument::fromJson(QByteArray::fromStdString(manager->ToPlayInfo("V1"))).object();
    // The set title and video title are joined with a space here, but without one in the text made
    // by StructToVideoStr below. "cdn_code" is renamed to "cdncode", and the segment lengths are
    // not passed on.
    const QJsonObject expected{{"videoType", 2},          {"videoId", "V1"},        {"videoVsid", "S1"},
                               {"videoTitle", "Set E1"},  {"cdncode", "DEV"},       {"play_channel", "KETU"},
                               {"columnId", "C1"},        {"bitrate", 500000},      {"videoPosition", 7},
                               {"videoStartTime", 0},     {"videoCid", ""},         {"videoUrl", ""}};
    EXPECT_EQ(play, expected);

    DownloadTaskInfo info;
    ASSERT_EQ(engine->GetTaskInfo("V1", info), DL_OK);
    std::string text;
    ASSERT_TRUE(manager->StructToVideoStr(info, text));
    const QJsonObject stored = QJsonDocument::fromJson(QByteArray::fromStdString(text)).object();
    EXPECT_EQ(stored.value("videoTitle").toString(), "SetE1");
    // The chapters inside mp4info take the same form as those from getLocalVideoInfoByGuid.
    EXPECT_EQ(stored.value("mp4info").toObject().value("chapters").toArray(), chapters("V1", {4}));
    EXPECT_EQ(stored.value("isLocalVideo").toInt(), 1);

    EXPECT_EQ(manager->ToPlayInfo("unknown"), "");
}
