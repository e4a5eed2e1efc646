// A video set's page: its episodes in episode order and its combined progress.
#include "OrvaBusinessData/common/commandid.h"
#include "OrvaBusinessData/tests/downloadtest.h"

#include <QDir>
#include <QTemporaryDir>

using downloadtest::DownloadTest;

namespace {

using Ids = std::vector<std::string>;

class SetViews : public DownloadTest
{
protected:
    QJsonArray episodes(const std::string &setId)
    {
        const Reply reply = send(cmd::GetVsidDownloadlist, "downloadvsid", setId);
        EXPECT_EQ(reply.number("SUCCESS"), 1);
        EXPECT_EQ(reply.text("reqdownlaodvsid"), setId);
        return arrayOf(reply.text("reqvsdownlaodlistdata"));
    }

    Ids episodeIds(const std::string &setId)
    {
        Ids ids;
        for (const QJsonValue &entry : episodes(setId))
            ids.push_back(entry.toObject().value("itemId").toString().toStdString());
        return ids;
    }

    QJsonObject progress(const std::string &setId)
    {
        const Reply reply = send(cmd::GetVsidDownloadSpeed, "downloadspeedvsid", setId);
        EXPECT_EQ(reply.number("SUCCESS"), 1);
        EXPECT_EQ(reply.text("reqdownloadspeedvsid"), setId);
        return objectOf(reply.text("reqvsdownloadspeeddata"));
    }

    void addEpisodes(const std::vector<std::pair<std::string, int>> &numbered)
    {
        for (const auto &episode : numbered)
            ASSERT_EQ(manager->AddTask(setEpisode(episode.first, "S1", episode.second), ""), 0u);
    }
};

} // namespace

TEST_F(SetViews, EpisodesComeInEpisodeOrderWithTheQueuedOnesNotYetInTheEngine)
{
    make();
    ASSERT_EQ(manager->AddTask(setEpisode("Other", "S2", 1), ""), 0u);
    addEpisodes({{"c", 3}, {"a", 1}, {"b", 2}, {"d1", 4}, {"d2", 4}});
    queueVideo("q7", "S1", 7);
    // Already an engine episode's number: the video is listed once, as its task.
    queueVideo("q3", "S1", 3);
    queueVideo("lone", "", 9);
    EXPECT_EQ(episodeIds("S1"), (Ids{"a", "b", "c", "d1", "d2", "q7"}));

    const QJsonArray list = episodes("S1");
    EXPECT_EQ(QJsonDocument(list[5].toObject()).toJson(QJsonDocument::Compact),
              R"({"itemId":"q7","itemIsVsVideo":0,"itemPercent":"0","itemPicture":"pic-q7","itemSpeed":"0KB/S",)"
              R"("itemStatus":5,"itemTitle":"title-q7"})");
    // "Other" took the one slot; the episodes wait.
    EXPECT_EQ(list[0].toObject().value("itemStatus").toInt(-1), 2);
    EXPECT_EQ(list[0].toObject().value("itemTitle").toString(), "a");

    // An empty set id lists the queued single videos alone.
    EXPECT_EQ(episodeIds(""), Ids{"lone"});
}

TEST_F(SetViews, AnEpisodeWithoutANumberFollowsTheTaskWalkedBeforeIt)
{
    make();
    storeTask("x", R"({"videoTitle":"x","videoVsid":"S1","videoIndex":5})");
    storeTask("other", R"({"videoTitle":"other","videoVsid":"S2","videoIndex":8})");
    storeTask("y", R"({"videoVsid":"S1"})");
    storeTask("bad", R"({"videoTitle":"bad","videoVsid":"S1","videoIndex":"five"})");
    storeTask("z", R"({"videoTitle":"z","videoVsid":"S1","videoIndex":2})");
    // "y" follows "other" (8), whatever set that is; "bad" has no number and is not listed.
    EXPECT_EQ(episodeIds("S1"), (Ids{"z", "x", "y"}));
    EXPECT_EQ(episodes("S1")[2].toObject().value("itemTitle").toString(), R"({"videoVsid":"S1"})");
    // The set's progress still counts it.
    EXPECT_EQ(progress("S1").value("itemPercent").toString(), "0/4");
}

TEST_F(SetViews, TheSetProgressCombinesItsEpisodes)
{
    const struct
    {
        const char *name;
        int percent[3];
        bool running[3];
        int speed[3];
        int queued;
        const char *ratio;
        const char *speedText;
        int status;
    } cases[] = {
        {"two finished, one paused", {100, 100, 40}, {false, false, false}, {0, 0, 0}, 0, "2/3", "0KB/s", 1},
        {"all finished", {100, 100, 100}, {false, false, false}, {0, 0, 0}, 0, "3/3", "0KB/s", 3},
        {"one running", {10, 20, 100}, {true, false, false}, {300, 200, 0}, 0, "1/3", "500KB/s", 0},
        {"two finished, one queued", {100, 100, -1}, {false, false, false}, {0, 0, 0}, 1, "2/3", "0KB/s", 0},
    };
    for (const auto &c : cases) {
        useFreshEngine();
        make();
        stuDownloadCfgInfo settings;
        settings.maxDownloadCount = 3;
        ASSERT_TRUE(manager->SetCfgInfo(settings));
        for (int i = 0; i < 3; ++i) {
            const std::string id = "E" + std::to_string(i);
            if (c.percent[i] < 0)
                continue;
            ASSERT_EQ(manager->AddTask(setEpisode(id, "S1", i), ""), 0u);
            engine->set(id, c.running[i], 0, c.percent[i]);
            engine->setSpeed(id, c.speed[i]);
        }
        for (int i = 0; i < c.queued; ++i)
            queueVideo("Q" + std::to_string(i), "S1", 10 + i);
        const QJsonObject set = progress("S1");
        EXPECT_EQ(set.value("itemId").toString(), "S1") << c.name;
        EXPECT_EQ(set.value("itemPercent").toString(), c.ratio) << c.name;
        EXPECT_EQ(set.value("itemSpeed").toString(), c.speedText) << c.name;
        EXPECT_EQ(set.value("itemStatus").toInt(-1), c.status) << c.name;
    }
}

TEST_F(SetViews, TheProgressOfAnEmptySetIdIsAFailure)
{
    make();
    queueVideo("lone", "");
    const Reply reply = send(cmd::GetVsidDownloadSpeed, "downloadspeedvsid", std::string());
    EXPECT_EQ(reply.result->size(), 1u);
    EXPECT_EQ(reply.number("SUCCESS"), 0);
}

TEST_F(SetViews, AnEpisodeWhoseDriveIsGoneIsLeftOutOfBothViewsAndKept)
{
    make();
    addEpisodes({{"here", 1}});
    QTemporaryDir drive;
    ASSERT_TRUE(drive.isValid());
    engine->store("gone", drive.path().toStdString() + "/downloads", {"http://127.0.0.1:9/g.ts"},
                  R"({"videoTitle":"gone","videoVsid":"S1","videoIndex":2})");
    EXPECT_EQ(episodeIds("S1"), (Ids{"here", "gone"}));
    ASSERT_TRUE(QDir(drive.path() + "/downloads").removeRecursively());
    EXPECT_EQ(episodeIds("S1"), Ids{"here"});
    EXPECT_EQ(progress("S1").value("itemPercent").toString(), "0/1");
    EXPECT_TRUE(engineHas("gone"));
}
