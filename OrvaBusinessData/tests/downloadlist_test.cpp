// The user center's download list: all, finished and unfinished downloads, sets folded into one
// entry each.
#include "OrvaBusinessData/common/commandid.h"
#include "OrvaBusinessData/tests/downloadtest.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <map>

using downloadtest::DownloadTest;

namespace {

using Ids = std::vector<std::string>;

// Lists are asked for through the LoadMydownloadData command, so the tests cover the reply as well
// as the entries. Filter 0 stands for the whole list, 1 for finished and 2 for unfinished
// downloads.
class DownloadList : public DownloadTest
{
protected:
    // Set types by set id, as the album look-up would give them; a set not named has none.
    void useSetTypes(std::map<std::string, std::string> types)
    {
        // The look-up keeps its own copy of the map, because the service is called long after this
        // method has returned. The tests call this before make(), so that the manager is built
        // with these services.
        DownloadServices services;
        services.setType = [types](const std::string &setId) {
            const auto found = types.find(setId);
            return found == types.end() ? std::string() : found->second;
        };
        useFreshEngine(services);
    }

    QJsonArray list(int filter)
    {
        // The reply repeats the filter it was asked for, and its list is JSON text that has to be
        // parsed once more.
        const Reply reply = send(cmd::LoadMydownloadData, "mydownloadstate", filter);
        EXPECT_EQ(reply.number("SUCCESS"), 1);
        EXPECT_EQ(reply.number("reqdownloadstate"), filter);
        return arrayOf(reply.text("data"));
    }

    // The order of the reply is kept, so tests can check the sorting as well as the content.
    Ids ids(int filter)
    {
        Ids out;
        for (const QJsonValue &entry : list(filter))
            out.push_back(entry.toObject().value("itemId").toString().toStdString());
        return out;
    }

    // Sends a fresh request on each call, so it sees changes made since the last one. An empty
    // object means that the filter left the id out.
    QJsonObject entryOf(int filter, const char *id)
    {
        for (const QJsonValue &entry : list(filter)) {
            if (entry.toObject().value("itemId").toString() == id)
                return entry.toObject();
        }
        return QJsonObject();
    }

    // Stopped, without a waiting mark and at 100 percent: this is what the list takes as finished.
    void finished(const std::string &id) { engine->set(id, false, 0, 100); }
};

} // namespace

TEST_F(DownloadList, EachFilterKeepsItsSingleVideosNewestFirst)
{
    make();
    EXPECT_EQ(list(0), QJsonArray());
    ASSERT_EQ(manager->AddTask(resolved("A"), ""), 0u);
    ASSERT_EQ(manager->AddTask(resolved("B"), ""), 0u);
    finished("A");
    engine->set("B", false, 0, 40);

    // A was added first and B second, so the whole list is B, A. A filter the list does not know,
    // here 7, gives the same as 0.
    const struct
    {
        int filter;
        Ids expected;
    } cases[] = {{0, {"B", "A"}}, {1, {"A"}}, {2, {"B"}}, {7, {"B", "A"}}};
    for (const auto &c : cases)
        EXPECT_EQ(ids(c.filter), c.expected) << "filter " << c.filter;
}

TEST_F(DownloadList, ASingleVideoEntryHoldsEveryKeyAndItsCoverOnlyWhenTheFileIsThere)
{
    make();
    // The picture address handed over with the task does not reach the entry: itemPicture stays
    // empty until cover.jpg lies in the task's folder.
    ASSERT_EQ(manager->AddTask(setEpisode("A", "", 0, "CDN1"), "http://127.0.0.1:9/a.jpg"), 0u);
    engine->set("A", false, 0, 40);
    engine->setSpeed("A", 1536);
    const QJsonArray entries = list(0);
    ASSERT_EQ(entries.size(), 1);
    // Qt writes the keys of a JSON object in sorted order, which makes the text comparable. The
    // speed of 1536 shows as 1.5MB/s, and "cs" is there but empty for a video without a set.
    EXPECT_EQ(QJsonDocument(entries[0].toObject()).toJson(QJsonDocument::Compact),
              R"({"cdn_code":"CDN1","cs":"","itemId":"A","itemIsVsVideo":0,"itemPercent":"40","itemPicture":"",)"
              R"("itemSpeed":"1.5MB/s","itemStatus":1,"itemTitle":"A"})");

    const QString cover = QString::fromStdString(engine->folderOf("A")) + "/cover.jpg";
    // The file is looked for when the list is built, so the cover shows in the next reply without
    // any change to the task.
    writeFile(cover, "JPEG");
    EXPECT_EQ(entryOf(0, "A").value("itemPicture").toString(), cover);
}

// Folding must not lose the place of a set or mix its episodes: position, status, speed and cdn
// code come from E1, while the count covers the engine's episodes and the queued ones.
TEST_F(DownloadList, ASetIsOneEntryCountingItsQueuedEpisodesAndShowingItsFirstEpisode)
{
    useSetTypes({{"S1", "0"}});
    make();
    stuDownloadCfgInfo settings;
    settings.maxDownloadCount = 3;
    ASSERT_TRUE(manager->SetCfgInfo(settings));
    ASSERT_EQ(manager->AddTask(resolved("Before"), ""), 0u);
    ASSERT_EQ(manager->AddTask(setEpisode("E1", "S1", 1, "C1"), ""), 0u);
    ASSERT_EQ(manager->AddTask(setEpisode("E2", "S1", 2, "C2"), ""), 0u);
    ASSERT_EQ(manager->AddTask(setEpisode("E3", "S1", 3, "C3"), ""), 0u);
    ASSERT_EQ(manager->AddTask(resolved("After"), ""), 0u);
    // E1 is finished at speed 5 and E2 runs at 300, so a value taken from the wrong episode would
    // show up at once.
    finished("E1");
    engine->setSpeed("E1", 5);
    engine->set("E2", true, 0, 30);
    engine->setSpeed("E2", 300);
    queueVideo("E4", "S1", 4);
    queueVideo("E5", "S1", 5);

    // The set stands where its first episode was walked: after "Before", before "After".
    EXPECT_EQ(ids(0), (Ids{"After", "S1", "Before"}));
    const QJsonObject set = entryOf(0, "S1");
    // One finished episode out of three in the engine and two in the queue.
    EXPECT_EQ(set.value("itemPercent").toString(), "1/5");
    EXPECT_EQ(set.value("itemIsVsVideo").toInt(-1), 1);
    EXPECT_EQ(set.value("cs").toString(), "0");
    // The first episode's status, speed and cdn code, although the second one runs.
    EXPECT_EQ(set.value("itemStatus").toInt(-1), 3);
    EXPECT_EQ(set.value("itemSpeed").toString(), "5KB/s");
    EXPECT_EQ(set.value("cdn_code").toString(), "C1");
    // One unfinished episode is enough to put the set among the unfinished downloads, although the
    // status it shows is that of its finished first episode.
    EXPECT_FALSE(entryOf(2, "S1").isEmpty());
    EXPECT_TRUE(entryOf(1, "S1").isEmpty());
}

TEST_F(DownloadList, ASetIsFinishedOnlyWhenEveryEpisodeIs)
{
    useSetTypes({{"S1", "1"}});
    make();
    for (const char *id : {"E1", "E2", "E3", "E4"}) {
        ASSERT_EQ(manager->AddTask(setEpisode(id, "S1", 0), ""), 0u);
        finished(id);
    }
    // A null percent means that the set must not be in that list at all. With four of four
    // episodes finished it belongs to filters 0 and 1 and is missing from 2.
    const struct
    {
        int filter;
        const char *percent;
    } cases[] = {{0, "4/4"}, {1, "4/4"}, {2, nullptr}};
    for (const auto &c : cases) {
        const QJsonObject set = entryOf(c.filter, "S1");
        if (!c.percent) {
            EXPECT_TRUE(set.isEmpty()) << "filter " << c.filter;
            continue;
        }
        EXPECT_EQ(set.value("itemPercent").toString(), c.percent) << "filter " << c.filter;
        EXPECT_EQ(set.value("cs").toString(), "1");
    }
    // Four tasks leave one entry, under the set's id and not under that of an episode.
    EXPECT_EQ(ids(0), Ids{"S1"});
}

TEST_F(DownloadList, DescriptionsShapeTheEntries)
{
    useSetTypes({{"Known", "0"}});
    make();
    // Text that is not JSON becomes the title as it stands. The next task is valid JSON but has no
    // title, and there too the whole text is shown.
    storeTask("Plain", "not a description");
    storeTask("NoTitle", R"({"videoVsid":"","cdn_code":"X"})");
    // OneSet is not in the map given above, so the look-up answers with an empty type; Known has
    // the type "0".
    storeTask("Alone", R"({"videoTitle":"Alone","videoVsid":"OneSet"})");
    storeTask("Pending", R"({"videoTitle":"Pending","videoVsid":"Known"})");
    finished("Alone");

    const QJsonObject plain = entryOf(0, "Plain");
    EXPECT_EQ(plain.value("itemTitle").toString(), "not a description");
    EXPECT_EQ(plain.value("itemIsVsVideo").toInt(-1), 0);
    EXPECT_EQ(plain.value("cdn_code").toString(), "");
    EXPECT_EQ(entryOf(0, "NoTitle").value("itemTitle").toString(), R"({"videoVsid":"","cdn_code":"X"})");
    // A set of one is still a set; a set without a type has an empty one.
    const QJsonObject alone = entryOf(0, "OneSet");
    EXPECT_EQ(alone.value("itemPercent").toString(), "1/1");
    EXPECT_EQ(alone.value("cs").toString(), "");
    EXPECT_EQ(alone.value("itemIsVsVideo").toInt(-1), 1);
    // Pending was not finished, so its set of one reads 0/1, where Alone reads 1/1.
    EXPECT_EQ(entryOf(0, "Known").value("itemPercent").toString(), "0/1");
    EXPECT_EQ(entryOf(0, "Known").value("cs").toString(), "0");
}

TEST_F(DownloadList, ATaskWhoseDriveIsGoneIsLeftOutAndKept)
{
    make();
    QTemporaryDir drive;
    ASSERT_TRUE(drive.isValid());
    ASSERT_EQ(manager->AddTask(resolved("First"), ""), 0u);
    // This task is stored under a root of its own, so that root can vanish while the other two
    // tasks keep theirs.
    engine->store("Unplugged", drive.path().toStdString() + "/downloads", {"http://127.0.0.1:9/u.ts"});
    ASSERT_EQ(manager->AddTask(resolved("Last"), ""), 0u);
    // While its folder exists the task is listed in its normal place, which shows that the removal
    // below is what hides it.
    EXPECT_EQ(ids(0), (Ids{"Last", "Unplugged", "First"}));

    // Removing the download folder is enough; the directory above it still exists.
    ASSERT_TRUE(QDir(drive.path() + "/downloads").removeRecursively());
    EXPECT_EQ(ids(0), (Ids{"Last", "First"}));
    // Building the list must not delete what it leaves out, or unplugging a drive would cost the
    // user the download.
    EXPECT_TRUE(engineHas("Unplugged"));
    const auto calls = engine->calls();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "DelTask Unplugged"), 0);
}
