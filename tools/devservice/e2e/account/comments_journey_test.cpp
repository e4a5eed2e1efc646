// Live comments through the real program against the emulator: listed, posted, liked, replied.
#include "tools/devservice/e2e/journey.h"
#include "tools/devservice/e2e/seededlogin.h"

namespace {

using CommentsJourney = journey::JourneyTest;

TEST_F(CommentsJourney, TheServicesCommentsShowAndTheUserPostsLikesAndReplies)
{
    ASSERT_TRUE(emulator->config({{"ad_enable", "false"}}));
    ASSERT_TRUE(programe2e::seedLoggedInUser(*emulator, userData()));
    drive();

    const QJsonArray listed = eventsOf("comments").value(0).value("messages").toArray();
    for (const char *text : {"节目真好看", "画面很清晰", "支持凯途"})
        EXPECT_TRUE(listed.contains(QString::fromUtf8(text))) << text << "\n" << trace;
    EXPECT_FALSE(eventsOf("posted").isEmpty()) << trace;
    EXPECT_EQ(named("liked", "after").value("agree").toInt(), named("liked", "before").value("agree").toInt() + 1)
        << trace;
    EXPECT_FALSE(eventsOf("replied").isEmpty()) << trace;

    // What the service was sent: the comment, the like and the reply, each once.
    int comments = 0;
    int replies = 0;
    for (const QJsonValue &entry : requests("/comment/post")) {
        const QJsonObject form = entry.toObject().value("form").toObject();
        comments += form.value("message").toString() == "great show e2e" && form.value("tid").toString().isEmpty();
        replies += form.value("message").toString() == "agreed e2e" && !form.value("tid").toString().isEmpty();
    }
    EXPECT_EQ(comments, 1);
    EXPECT_EQ(replies, 1);
    EXPECT_EQ(requests("/comment/agree").size(), 1);
}

// A single video's comments are its own: listed from the service, and a post reaches it.
TEST_F(CommentsJourney, ASingleVideosCommentIsPostedToTheService)
{
    ASSERT_TRUE(emulator->config({{"ad_enable", "false"}}));
    ASSERT_TRUE(programe2e::seedLoggedInUser(*emulator, userData()));
    drive({{"PHASE", "single"}});

    EXPECT_GT(requestsWith("/comment/list", "V1001"), 0);
    int posted = 0;
    for (const QJsonValue &entry : requests("/comment/post")) {
        const QJsonObject form = entry.toObject().value("form").toObject();
        posted += form.value("itemid").toString() == "V1001" && form.value("message").toString() == "great show e2e";
    }
    EXPECT_EQ(posted, 1) << journey::compact(requests("/comment/post")).toStdString();
}

// 下一集 brings the next episode's comments, not the last one's.
TEST_F(CommentsJourney, TheNextEpisodeBringsItsOwnComments)
{
    ASSERT_TRUE(emulator->config({{"ad_enable", "false"}}));
    ASSERT_TRUE(programe2e::seedLoggedInUser(*emulator, userData()));
    drive({{"PHASE", "next"}});

    EXPECT_GT(requestsWith("/comment/list", "V1101"), 0);
    EXPECT_GT(requestsWith("/comment/list", "V1102"), 0);
}

} // namespace
