/*
 * Checks how the tabs beside the player are filled. A description of what is playing becomes a
 * LoadPlayerVTypeInfo request, and the reply becomes one signal whose arguments depend on its
 * "vtype". Each request carries a "lastTimestamp" that the reply must repeat, and a reply with an
 * older stamp is dropped. For that reason the tests send a request first and copy its stamp from
 * hub.sent into the reply they deliver. Match refreshes and related lists use commands of their
 * own and need no stamp.
 */
#include "OrvaBusinessData/common/commandid.h"
#include "OrvaMain/tests/playlistmodelfixture.h"

namespace {

using namespace playlisttest;
using mediadatatest::compact;

using TabViewTest = PlayListModelTest;

TEST_F(TabViewTest, DescriptionsBecomeRequests)
{
    // Without an explicit "vtype" the kind is derived: on demand gives "1", or "2" when a video
    // set is named, and live and look-back give "8". A missing "adid" is added as an empty text. A
    // description that brings its own "vtype" is passed on with nothing added.
    struct Case
    {
        const char *name;
        const char *description;
        // For kind 8 the channel is the id without its twelve leading digits: "202401011200ketu1"
        // gives "ketu1". A live entry with userPageType 2 is the exception and keeps the whole id,
        // while look-back with the same page type is still shortened.
        QJsonObject sent; // the "data" of LoadPlayerVTypeInfo; empty: no request and no clearing
    } cases[] = {
        {"on demand by video id", R"({"videoType":2,"szItemId":"","videoId":"V5"})",
         {{"videoType", 2}, {"szItemId", ""}, {"videoId", "V5"}, {"adid", ""}, {"vtype", "1"}, {"itemId", "V5"}}},
        {"type as text, with a set", R"({"videoType":"2","id":"I1","videoSetId":"S1","adid":"9"})",
         {{"videoType", "2"}, {"id", "I1"}, {"videoSetId", "S1"}, {"adid", "9"}, {"vtype", "2"}, {"itemId", "I1"}}},
        {"booked live programme", R"({"videoType":0,"id":"202401011200ketu1","userPageType":4})",
         {{"videoType", 0}, {"id", "202401011200ketu1"}, {"userPageType", 4}, {"adid", ""}, {"vtype", "8"},
          {"chId", "ketu1"}}},
        {"live from history keeps the id", R"({"videoType":0,"id":"202401011200ketu1","userPageType":2})",
         {{"videoType", 0}, {"id", "202401011200ketu1"}, {"userPageType", 2}, {"adid", ""}, {"vtype", "8"},
          {"chId", "202401011200ketu1"}}},
        {"look-back from history", R"({"videoType":1,"mediaId":"202401011200ketu2","userPageType":2})",
         {{"videoType", 1}, {"mediaId", "202401011200ketu2"}, {"userPageType", 2}, {"adid", ""}, {"vtype", "8"},
          {"chId", "ketu2"}}},
        {"explicit kind", R"({"vtype":"38","id":"m1"})", {{"vtype", "38"}, {"id", "m1"}}},
        {"time shift type", R"({"videoType":3,"id":"x"})", {}},
        {"no type", R"({"id":"x"})", {}},
        {"no id", R"({"videoType":2,"szItemId":7})", {}},
        {"not JSON", "{", {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        hub.sent.clear();
        recorder.clear();
        model->changePlayerTabView(QString::fromUtf8(c.description));
        if (c.sent.isEmpty()) {
            EXPECT_TRUE(hub.sent.empty());
            EXPECT_TRUE(recorder.emissions.isEmpty());
            continue;
        }
        // Fatal on a mismatch, because the next check reads the first sent entry.
        ASSERT_EQ(sentIds(), std::vector<unsigned long>{cmd::LoadPlayerVTypeInfo});
        EXPECT_EQ(parsed(param(hub.sent[0], "data")), c.sent);
        // The last argument is true when a request clears the tabs; a reply sends the same signal
        // with false.
        EXPECT_EQ(recorder.emissions,
                  QStringList{QStringLiteral("media.sigVSourceTypeChanged(%1,,true)").arg(c.sent.value("vtype").toString())});
    }
}

TEST_F(TabViewTest, OnlyTheLatestRequestIsShown)
{
    model->changePlayerTabView(R"({"vtype":"38","id":"m1"})");
    model->changePlayerTabView(R"({"vtype":"38","id":"m2"})");
    ASSERT_EQ(hub.sent.size(), 2u);
    const std::string first = param(hub.sent[0], "lastTimestamp");
    const std::string second = param(hub.sent[1], "lastTimestamp");
    // Both requests fall on the same clock reading, so the second stamp is raised by one. Equal
    // stamps would let the first reply pass for the latest.
    EXPECT_EQ(std::stoll(second), std::stoll(first) + 1) << "the clock did not move";
    recorder.clear();
    // The older reply is delivered first and must vanish; the single signal below belongs to the
    // second.
    for (const std::string &stamp : {first, second}) {
        std::string reply = R"({"SUCCESS":1,"vtype":"38","lastTimestamp":")";
        reply.append(stamp).append(R"(","data":"m","id":")").append(stamp).append("\"}");
        deliver(cmd::LoadPlayerVTypeInfo, reply);
    }
    EXPECT_EQ(recorder.of("sigSetPlayerTabViewData"),
              QStringList{"sigSetPlayerTabViewData(38,m,,,)"});
}

TEST_F(TabViewTest, EachKindWithAndWithoutItsKeys)
{
    // "required" lists the keys without which no tab signal is sent. Keys found only in "full" may
    // be absent, such as the two lists of kind 2. The signal's arguments follow an order of their
    // own: kind 8 puts "wangpai" before the channel.
    struct Case
    {
        const char *kind;
        QJsonObject full;
        QStringList required;
        const char *signal;
        int sharedKind; // -1: none
        const char *sharedId;
    } cases[] = {
        {"1", {{"videoInfo", "vi"}, {"recommendInfo", "ri"}}, {"videoInfo", "recommendInfo"},
         "sigSetPlayerTabViewData(1,vi,ri,,ad)", -1, ""},
        {"2", {{"vsetInfo", "si"}, {"interestVideoList", "il"}, {"recommendProList", "rl"}}, {"vsetInfo"},
         "sigSetPlayerTabViewData(2,si,il,rl,ad)", -1, ""},
        {"8", {{"data", "ch"}, {"channelId", "ketu1"}, {"wangpai", "wp"}}, {"data", "channelId", "wangpai"},
         "sigSetPlayerTabViewData(8,ch,wp,ketu1,ad)", -1, ""},
        {"16", {{"data", "ev"}, {"microLiveId", "L7"}}, {"data", "microLiveId"},
         "sigSetPlayerTabViewData(16,OrvaMutliViewL7,ev,,ad)", ComMediaData::SOURCE_MULTIVIDEO, "L7"},
        {"20", {{"videoData", "vd"}, {"subscriptionInfo", "su"}, {"mid", "M3"}, {"itemId", "x"}},
         {"videoData", "subscriptionInfo", "mid"}, "sigSetPlayerTabViewData(20,vd,su,M3,ad)",
         ComMediaData::SOURCE_MEDIUM, "M3"},
        {"29", {{"data", "cv"}, {"vsetId", "C9"}}, {"data", "vsetId"}, "sigSetPlayerTabViewData(29,cv,,,ad)",
         ComMediaData::SOURCE_CUSTOMIZE, "C9"},
        {"38", {{"data", "mt"}, {"id", "G1"}}, {"data", "id"}, "sigSetPlayerTabViewData(38,mt,,,ad)",
         ComMediaData::SOURCE_GAME, "G1"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.kind);
        // The list starts with an empty name, which removes nothing, and then goes through the
        // required keys one at a time. Kind 1 thus gets three rounds: complete, without videoInfo,
        // without recommendInfo.
        QStringList lacking = c.required;
        lacking.prepend(QString()); // the complete reply first
        for (const QString &missing : lacking) {
            // Each round needs a fresh request, since only the latest stamp is accepted.
            model->changePlayerTabView(QStringLiteral(R"({"vtype":"%1","id":"q"})").arg(c.kind));
            QJsonObject reply = c.full;
            reply.remove(missing);
            reply.insert("vtype", c.kind);
            reply.insert("adid", "ad");
            reply.insert("lastTimestamp", QString::fromStdString(param(hub.sent.back(), "lastTimestamp")));
            // Cleared after the request, whose own clearing signal would otherwise be counted with
            // the reply's.
            recorder.clear();
            media.setSharedId(ComMediaData::SOURCE_NONE, "none");
            deliver(cmd::LoadPlayerVTypeInfo, compact(reply).toStdString());
            EXPECT_EQ(recorder.of("sigSetPlayerTabViewData"),
                      missing.isEmpty() ? QStringList{c.signal} : QStringList())
                << missing.toStdString();
            // The kind is announced even if a required key is missing and no tab signal follows.
            EXPECT_EQ(recorder.of("media.sigVSourceTypeChanged"),
                      QStringList{QStringLiteral("media.sigVSourceTypeChanged(%1,,false)").arg(c.kind)});
        }
    }
}

TEST_F(TabViewTest, KindTwoAndEightEdges)
{
    // The argument is the kind, a bar and further JSON members. These begin with a comma because
    // they are pasted behind "lastTimestamp". The request is of kind 8 each time, so the kind in
    // the reply is what decides.
    const auto reply = [this](const QString &rest) {
        model->changePlayerTabView(R"({"vtype":"8","id":"q"})");
        recorder.clear();
        deliver(cmd::LoadPlayerVTypeInfo,
                QStringLiteral(R"({"vtype":"%1","lastTimestamp":"%2"%3})")
                    .arg(rest.section('|', 0, 0), QString::fromStdString(param(hub.sent.back(), "lastTimestamp")),
                         rest.section('|', 1))
                    .toStdString());
        return recorder.of("sigSetPlayerTabViewData");
    };
    // The two lists of kind 2 go together: with recommendProList missing, the interest list that
    // did arrive is left out as well.
    EXPECT_EQ(reply(R"(2|,"vsetInfo":"si","interestVideoList":"il")"), QStringList{"sigSetPlayerTabViewData(2,si,,,)"});
    // A required key with an empty value counts as missing.
    EXPECT_EQ(reply(R"(8|,"data":"","channelId":"c","wangpai":"w")"), QStringList());
    EXPECT_EQ(reply(R"(39|,"data":"x")"), QStringList());
    // The kind is read from its leading digits, so "38abc" is handled and announced as 38.
    EXPECT_EQ(reply(R"(38abc|,"data":"x","id":"1","vsetType":"0")"), QStringList{"sigSetPlayerTabViewData(38,x,,,)"});
}

TEST_F(TabViewTest, AnAccountPageWithoutAChosenVideoPlaysItsFirst)
{
    model->changePlayerTabView(R"({"vtype":"20","id":"q"})");
    // The reply's empty "itemId" means that no video was chosen, so the first entry, G1, is to be
    // played.
    const QString videos = R"({"data":[{"guid":"G1","title":"第一","allowAd":1},{"guid":"G2","title":"第二"}]})";
    QJsonObject reply{{"vtype", "20"},        {"videoData", videos},
                      {"subscriptionInfo", "s"}, {"mid", "M"},
                      {"itemId", ""},         {"lastTimestamp", QString::fromStdString(param(hub.sent.back(), "lastTimestamp"))}};
    hub.sent.clear();
    recorder.clear();
    deliver(cmd::LoadPlayerVTypeInfo, compact(reply).toStdString());
    ASSERT_EQ(hub.sentOf(cmd::LoadPlaylistFromWeb).size(), 1u);
    const QJsonObject play = parsed(param(hub.sentOf(cmd::LoadPlaylistFromWeb)[0], "playlistwebdata"));
    // The entry keeps its own fields, the guid is repeated as "szItemId", and the playback fields
    // are added.
    EXPECT_EQ(play, (QJsonObject{{"guid", "G1"}, {"title", "第一"}, {"allowAd", 1}, {"szItemId", "G1"},
                                 {"vSourceType", 1}, {"videoType", 2}, {"sourceType", 8}, {"adid", "1"},
                                 {"eventType", "FirePlayEvent"}}));
    const int played = recorder.emissions.indexOf(QRegularExpression("^media.sigLoadingDataState.*"));
    const int shown = recorder.emissions.indexOf(QRegularExpression("^sigSetPlayerTabViewData.*"));
    // indexOf() gives -1 for a missing entry, which would pass the comparison below. With this
    // check in front, that comparison also proves that the tab signal was sent.
    ASSERT_GE(played, 0);
    EXPECT_LT(played, shown);
}

TEST_F(TabViewTest, MatchRefreshAndRelatedList)
{
    model->reqMatchDetail(R"({"vtype":"38","title":"","id":"G1"})");
    model->reqMatchDetail("no");
    model->reqInterestListByItemId("V9");
    // The text "no" is not JSON and produced no request.
    ASSERT_EQ(sentIds(), (std::vector<unsigned long>{cmd::refreshPlayerMatchInfo, cmd::LoadInterestListByItemId}));
    // The description travels as the text it was, with its key order kept.
    EXPECT_EQ(param(hub.sent[0], "data"), R"({"vtype":"38","title":"","id":"G1"})");
    EXPECT_EQ(param(hub.sent[1], "itemId"), "V9");

    // Seven replies lead to three signals. A numeric "vtype" without SUCCESS or data is accepted
    // and gives an empty text. Another kind, a failed reply and a list reply without its list are
    // ignored.
    deliver(cmd::refreshPlayerMatchInfo, R"({"SUCCESS":1,"vtype":"38","data":"m"})");
    deliver(cmd::refreshPlayerMatchInfo, R"({"vtype":38})");
    deliver(cmd::refreshPlayerMatchInfo, R"({"SUCCESS":1,"vtype":"8","data":"m"})");
    deliver(cmd::refreshPlayerMatchInfo, R"({"SUCCESS":0,"vtype":"38","data":"m"})");
    deliver(cmd::LoadInterestListByItemId, R"({"SUCCESS":1,"interestVideoList":"il"})");
    deliver(cmd::LoadInterestListByItemId, R"({"SUCCESS":1})");
    deliver(cmd::LoadInterestListByItemId, R"({"SUCCESS":0,"interestVideoList":"il"})");
    EXPECT_EQ(recorder.emissions,
              (QStringList{"sigRefreshMatchData(38,m)", "sigRefreshMatchData(38,)", "sigInterestList(il)"}));
}

} // namespace
