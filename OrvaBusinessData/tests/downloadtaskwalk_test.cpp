// The user data that a user-center factory gives the play and list handlers: the download task
// ids come from one walk of the engine's enumeration.
#include "OrvaBusinessData/playlistadvert/playlistuserdata.h"
#include "OrvaBusinessData/videorecord/recordlookups.h"

#include <gtest/gtest.h>
#include <map>

namespace {

// An engine enumeration: each id names the one after it.
class EnumeratedDownloads : public IDownloadLookup
{
public:
    std::map<std::string, std::string> next;
    std::string waiting;
    int asked = 0;

    QJsonArray getLocalVideoInfoByGuid(const std::string &) override { return QJsonArray(); }
    std::string GetNextTaskID(const std::string &taskId) override
    {
        ++asked;
        const auto it = next.find(taskId);
        return it == next.end() ? std::string() : it->second;
    }
    bool FindTaskInWaitDownTask(const std::string &videoId) override { return videoId == waiting; }
};

EnumeratedDownloads *g_downloads = nullptr;

CUsercenterFactory *factory()
{
    static char token;
    return reinterpret_cast<CUsercenterFactory *>(&token);
}

IDownloadLookup *downloadsOf(CUsercenterFactory *f)
{
    return f == factory() ? g_downloads : nullptr;
}

class DownloadTaskWalk : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_downloads = &downloads;
        setDownloadLookupSource(&downloadsOf);
    }
    void TearDown() override
    {
        setDownloadLookupSource(nullptr);
        g_downloads = nullptr;
    }

    EnumeratedDownloads downloads;
};

} // namespace

TEST_F(DownloadTaskWalk, OneWalkListsEveryTaskInOrder)
{
    const struct
    {
        const char *name;
        std::map<std::string, std::string> next;
        std::vector<std::string> ids;
        int asked;
    } cases[] = {
        {"no tasks", {}, {}, 1},
        {"three tasks", {{"", "T1"}, {"T1", "T2"}, {"T2", "T3"}}, {"T1", "T2", "T3"}, 4},
        // A task removed while the walk stands on it ends the walk; no task is listed twice.
        {"an enumeration that goes round", {{"", "T1"}, {"T1", "T2"}, {"T2", "T1"}}, {"T1", "T2"}, 3},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        downloads.next = c.next;
        downloads.asked = 0;
        PlaylistUserData userData(factory());
        EXPECT_EQ(userData.downloadTaskIds(), c.ids);
        EXPECT_EQ(downloads.asked, c.asked);
    }
}

TEST_F(DownloadTaskWalk, TheWaitQueueIsAskedThroughTheFactorysItem)
{
    downloads.waiting = "V1";
    PlaylistUserData userData(factory());
    EXPECT_TRUE(userData.isWaitingDownload("V1"));
    EXPECT_FALSE(userData.isWaitingDownload("V2"));
}

TEST_F(DownloadTaskWalk, WithoutAFactoryEverythingIsEmpty)
{
    downloads.next = {{"", "T1"}};
    downloads.waiting = "V1";
    PlaylistUserData userData(nullptr);
    EXPECT_TRUE(userData.downloadTaskIds().empty());
    EXPECT_FALSE(userData.isWaitingDownload("V1"));
    EXPECT_EQ(userData.historyRecord("V1"), "");
    EXPECT_FALSE(userData.favouriteList(IPlaylistUserData::SetFavourites).has_value());
    EXPECT_EQ(downloads.asked, 0);
}
