/*
 * Checks how reqMultiVideo turns the JSON of an angle into commands, read back from the hub's list
 * of sent ones. An accepted angle becomes a LoadPlaylistFromWeb request, a refused one sends
 * nothing and leaves one log line, and a programme of type 16 asks for its tab view before the
 * play.
 */
#include "OrvaBusinessData/common/commandid.h"
#include "OrvaMain/tests/playlistmodelfixture.h"

namespace {

using namespace playlisttest;

using MultiAngleTest = PlayListModelTest;

TEST_F(MultiAngleTest, AnAngleBecomesAWebPagePlayRequest)
{
    // Types 0 and 8 become videoType 0, types 1 and 2 become 2, and the type may be a number or a
    // numeric string. The itemid is used differently: type 8 plays it ("ketu9"), type 2 sends it
    // as videoSetId, type 1 drops it. Type 3, a missing title and broken JSON are refused.
    struct Case
    {
        const char *angle;
        QJsonObject request; // the media info of LoadPlaylistFromWeb; empty: nothing sent
    } cases[] = {
        {R"({"guid":"g0","title":"A","type":0})",
         {{"szItemId", "g0"}, {"title", "A"}, {"vSourceType", 16}, {"sourceType", 5}, {"videoType", 0},
          {"eventType", "FireEvent4"}}},
        {R"({"guid":"g1","title":"B","type":"1","itemid":"s1"})",
         {{"szItemId", "g1"}, {"title", "B"}, {"vSourceType", 16}, {"sourceType", 5}, {"videoType", 2},
          {"eventType", "FirePlayEvent"}}},
        {R"({"guid":"g2","title":"C","type":2,"itemid":"s2"})",
         {{"szItemId", "g2"}, {"title", "C"}, {"vSourceType", 16}, {"sourceType", 5}, {"videoType", 2},
          {"eventType", "FirePlayEvent"}, {"videoSetId", "s2"}}},
        {R"({"guid":"","title":"D","type":8,"itemid":"ketu9"})",
         {{"szItemId", "ketu9"}, {"title", "D"}, {"vSourceType", 16}, {"sourceType", 5}, {"videoType", 0},
          {"eventType", "FireEvent4"}}},
        {R"({"guid":"g3","title":"E","type":"3"})", {}},
        {R"({"guid":"g4","title":"F","type":3})", {}},
        {R"({"guid":"g5","type":0})", {}},
        {"not json", {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.angle);
        hub.sent.clear();
        // A new capture for each row, so the single refusal line counted below belongs to this
        // call.
        LogCapture capture;
        model->reqMultiVideo(QString::fromUtf8(c.angle));
        if (c.request.isEmpty()) {
            EXPECT_TRUE(hub.sent.empty());
            EXPECT_EQ(capture.lines().filter(QRegularExpression("^(playMultiVideo|reqMultiVideo) line:")).size(), 1)
                << capture.lines().join('\n').toStdString();
            continue;
        }
        ASSERT_EQ(hub.sentOf(cmd::LoadPlaylistFromWeb).size(), 1u);
        EXPECT_EQ(parsed(param(hub.sentOf(cmd::LoadPlaylistFromWeb)[0], "playlistwebdata")), c.request);
    }
}

TEST_F(MultiAngleTest, AMultiAngleProgrammeAsksForItsTabViewFirst)
{
    model->reqMultiVideo(R"({"guid":"g","title":"Match","type":16,"itemid":"ev1"})");
    // Compares the full order, and is fatal because the checks below index into the sent list.
    ASSERT_EQ(sentIds(), (std::vector<unsigned long>{cmd::LoadPlayerVTypeInfo, cmd::LoadPlaylistFromWeb,
                                                     cmd::GetPlayListBannerAdInfo, cmd::GetIconAdInfo}));
    EXPECT_EQ(parsed(param(hub.sent[0], "data")),
              (QJsonObject{{"vtype", 16}, {"adid", ""}, {"vipFlag", "0"}, {"id", "ev1"}}));
    const QJsonObject play = parsed(param(hub.sent[1], "playlistwebdata"));
    // Unlike the types in the table above, 16 sends neither videoType nor eventType.
    EXPECT_EQ(play, (QJsonObject{{"szItemId", "g"}, {"title", "Match"}, {"vSourceType", 16}, {"sourceType", 5}}));
}

} // namespace
