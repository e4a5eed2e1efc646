#include "OrvaBusinessData/common/commandid.h"
#include "OrvaBusinessData/tests/playrequestfixture.h"

#include <QJsonDocument>

using playtest::PlayRequestTest;
using namespace recordtest::routes;

namespace {


class PlayerPanel : public PlayRequestTest
{
protected:
    QStringList keys(const CommandResult &result) const
    {
        std::vector<std::string> names;
        result->getNames(names);
        QStringList out;
        for (const std::string &name : names)
            out << QString::fromStdString(name);
        out.sort();
        return out;
    }
};

QStringList sorted(QStringList list)
{
    list.sort();
    return list;
}

} // namespace

TEST_F(PlayerPanel, EachKindAsksItsLookUpsAndAnswers)
{
    const QByteArray video = R"({"fc":"F","sc":"S","title":"T"})";
    const QByteArray videoOfSet = R"({"fc":"F","sc":"S","vsetid":"PS-1"})";
    const QByteArray page = R"({"data":{"cs":"0","list":[{"guid":"G9"}]}})";
    const QByteArray emptyPage = R"({"data":{"list":[]}})";
    const QStringList base{"SUCCESS", "lastTimestamp", "vtype", "adid"};
    const QStringList failed{"SUCCESS", "lastTimestamp"};
    const QStringList setKeys = base + QStringList{"vsetInfo", "vsetType", "interestVideoList", "recommendProList"};
    struct Case
    {
        const char *name;
        QList<QPair<QByteArray, QByteArray>> routes;
        const char *item;
        int success;
        QStringList keys;
        QMap<QByteArray, int> requests;
        const char *vtype; // of a success
    };
    const Case cases[] = {
        {"single video", {{kInfo, video}, {kRecommend, "[1]"}}, R"({"vtype":"1","itemId":"G1","adid":"A"})", 1,
         base + QStringList{"videoInfo", "recommendInfo"}, {{kInfo, 1}, {kRecommend, 1}}, "1"},
        {"single video without recommendations", {{kInfo, video}, {kRecommend, ""}}, R"({"vtype":"1","itemId":"G1"})",
         1, base, {{kInfo, 1}, {kRecommend, 1}}, "1"},
        {"single video of a set",
         {{kInfo, videoOfSet}, {kAlbum, R"({"data":{"title":"Al"}})"}, {kSets, page}, {kByPid, "{}"}, {kRecommend, "[1]"}},
         R"({"vtype":"1","itemId":"G1"})", 1, setKeys,
         {{kInfo, 2}, {kAlbum, 1}, {kSets, 1}, {kByPid, 1}, {kRecommend, 1}}, "2"},
        {"single video of a set with an empty page", {{kInfo, R"({"vsetid":"PS-2"})"}, {kAlbum, ""}, {kSets, emptyPage}},
         R"({"vtype":"1","itemId":"G1"})", 1, base, {{kInfo, 1}, {kAlbum, 1}, {kSets, 2}}, "2"},
        {"single video without id", {}, R"({"vtype":"1"})", 0, failed, {}, nullptr},
        {"single video with an error code", {{kInfo, R"({"errcode":1})"}}, R"({"vtype":"1","itemId":"G1"})", 0, failed,
         {{kInfo, 1}}, nullptr},
        {"set with an empty page", {{kAlbum, ""}, {kSets, emptyPage}}, R"({"vtype":"2","videoSetId":"PS-3"})", 0,
         failed, {{kAlbum, 1}, {kSets, 2}}, nullptr},
        {"set whose page names no video", {{kAlbum, ""}, {kSets, R"({"data":{"cs":"1","list":[{"title":"x"}]}})"}},
         R"({"vtype":"2","videoSetId":"PS-4"})", 1, base + QStringList{"vsetInfo", "vsetType"}, {{kAlbum, 1}, {kSets, 1}},
         "2"},
        {"video of a set", {{kAlbum, ""}, {kSets, page}, {kInfo, video}, {kByPid, "{}"}, {kRecommend, "[1]"}},
         R"({"vtype":"2","videoSetId":"PS-5","itemId":"G2"})", 1, setKeys,
         {{kAlbum, 1}, {kSets, 1}, {kInfo, 1}, {kByPid, 1}, {kRecommend, 1}}, "2"},
        {"set without id", {}, R"({"vtype":"2","itemId":"G2"})", 0, failed, {}, nullptr},
        {"channel with known flag and title", {{kFlagship, R"({"data":{"list":[]}})"}},
         R"({"vtype":"8","chId":"ketu1","vipFlag":2,"title":"K"})", 1, base + QStringList{"data", "channelId", "wangpai"},
         {{kFlagship, 1}}, "8"},
        {"channel with unknown flag", {{kFlag, R"([{"vip_flag":1,"chn":"K"}])"}, {kFlagship, "{}"}},
         R"({"vtype":"8","chId":"ketu1","vipFlag":-1,"title":"K"})", 1, base + QStringList{"data", "channelId", "wangpai"},
         {{kFlag, 1}, {kFlagship, 1}}, "8"},
        {"channel without title, kind as a number", {{kFlag, "[]"}, {kFlagship, "{}"}},
         R"({"vtype":8,"chId":"ketu1","vipFlag":0})", 1, base + QStringList{"data", "channelId", "wangpai"},
         {{kFlag, 1}, {kFlagship, 1}}, ""},
        {"channel without id", {}, R"({"vtype":"8"})", 0, failed, {}, nullptr},
        {"multi-angle event", {{kMulti, "{}"}}, R"({"vtype":"16","id":""})", 1, base + QStringList{"data", "microLiveId"},
         {{kMulti, 1}}, "16"},
        {"multi-angle event without id", {}, R"({"vtype":"16"})", 0, failed, {}, nullptr},
        {"media account", {{kMediaVideos, "[1]"}, {kMediaInfo, "{}"}},
         R"({"vtype":"20","mediaId":"M1","itemId":"I","title":"T"})", 1,
         base + QStringList{"videoData", "subscriptionInfo", "mid", "itemId", "title"},
         {{kMediaVideos, 1}, {kMediaInfo, 1}}, "20"},
        {"media account whose look-ups both fail", {{kMediaVideos, ""}, {kMediaInfo, ""}},
         R"({"vtype":"20","mediaId":"M1"})", 0, failed + QStringList{"itemId", "title"},
         {{kMediaVideos, 1}, {kMediaInfo, 1}}, nullptr},
        {"customised set that gives nothing", {{kSelfBuilt, ""}}, R"({"vtype":"29","videoSetId":"C1"})", 1,
         base + QStringList{"data", "vsetId"}, {{kSelfBuilt, 1}}, "29"},
        {"match", {{kGame, R"({"m":1})"}}, R"({"vtype":"38","id":"g1"})", 1, base + QStringList{"data", "id"},
         {{kGame, 1}}, "38"},
        {"match without answer", {{kGame, ""}}, R"({"vtype":"38","id":"g1"})", 0, failed + QStringList{"id"},
         {{kGame, 1}}, nullptr},
        {"unknown kind", {}, R"({"vtype":"3"})", 0, failed, {}, nullptr},
        {"kind zero", {}, R"({"vtype":"0"})", 0, failed, {}, nullptr},
        {"kind above the last", {}, R"({"vtype":"39"})", 0, failed, {}, nullptr},
        {"kind that is no number", {}, R"({"vtype":"abc"})", 0, failed, {}, nullptr},
        {"description without kind", {}, R"({"itemId":"G1"})", 0, failed, {}, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        server.clearRoutes();
        server.clearRequests();
        store.clear();
        for (const auto &route : c.routes)
            server.on("GET", route.first, testkit::FixtureReply::json(200, route.second));
        run(cmd::LoadPlayerVTypeInfo, {{"data", c.item}, {"lastTimestamp", "1700000000123"}});
        ASSERT_EQ(store.ids(), (std::vector<unsigned long long>{cmd::LoadPlayerVTypeInfo}));
        const CommandResult reply = store.last().result;
        EXPECT_EQ(reply->getValue<int>("SUCCESS"), c.success);
        EXPECT_EQ(keys(reply), sorted(c.keys));
        EXPECT_EQ(reply->getValue<std::string>("lastTimestamp"), "1700000000123");
        QMap<QByteArray, int> seen;
        for (const testkit::RecordedRequest &request : server.requests())
            ++seen[request.path];
        EXPECT_EQ(seen, c.requests);
        if (c.vtype) {
            EXPECT_EQ(reply->getValue<std::string>("vtype"), c.vtype);
        }
    }
}

TEST_F(PlayerPanel, RepliesCarryWhatTheLookUpsFound)
{
    server.on("GET", kFlag, testkit::FixtureReply::json(200, R"([{"vip_flag":3,"chn":"K1"}])"));
    server.on("GET", kFlagship, testkit::FixtureReply::json(200, R"({"data":{"total":0,"list":[]}})"));
    run(cmd::LoadPlayerVTypeInfo, {{"data", R"({"vtype":"8","chId":"ketu1","adid":"A1"})"}, {"lastTimestamp", "t"}});
    CommandResult reply = store.last().result;
    EXPECT_EQ(reply->getValue<std::string>("data"), R"({"channelName":"K1","vipFlag":3})");
    EXPECT_EQ(reply->getValue<std::string>("channelId"), "ketu1");
    EXPECT_EQ(reply->getValue<std::string>("wangpai"), R"({"list":[],"total":0})");
    EXPECT_EQ(reply->getValue<std::string>("adid"), "A1");

    // Ids are encoded; media look-ups add the user only while logged in, the verify code always.
    server.on("GET", kMulti, testkit::FixtureReply::json(200, "{}"));
    run(cmd::LoadPlayerVTypeInfo, {{"data", R"({"vtype":"16","id":"a&b"})"}, {"lastTimestamp", "t"}});
    EXPECT_EQ(requestsTo(kMulti).last().rawQuery, "cid=CHAL1321000315304810&microLiveId=a%26b&serviceId=roveda");
    EXPECT_EQ(store.last().result->getValue<std::string>("microLiveId"), "a&b");

    server.on("GET", kMediaVideos, testkit::FixtureReply::json(200, "[]"));
    server.on("GET", kMediaInfo, testkit::FixtureReply::json(200, "{}"));
    for (bool logged : {false, true}) {
        scripted.logged = logged;
        run(cmd::LoadPlayerVTypeInfo,
            {{"data", R"({"vtype":"20","mediaId":"M 1","mid":"S1"})"}, {"lastTimestamp", "t"}});
        EXPECT_EQ(requestsTo(kMediaVideos).last().rawQuery, logged ? "mid=M%201&uid=u1" : "mid=M%201");
        EXPECT_EQ(requestsTo(kMediaInfo).last().rawQuery, logged ? "mid=S1&uid=u1" : "mid=S1");
        EXPECT_EQ(requestsTo(kMediaInfo).last().header("Cookie"), "verifycode=c00kie");
    }
    // A present but empty "mid" is not replaced by "mediaId".
    server.clearRequests();
    run(cmd::LoadPlayerVTypeInfo, {{"data", R"({"vtype":"20","mediaId":"M1","mid":""})"}, {"lastTimestamp", "t"}});
    EXPECT_EQ(countOf(kMediaInfo), 0);

    server.on("GET", kGame, testkit::FixtureReply::json(200, "<html>"));
    run(cmd::LoadPlayerVTypeInfo, {{"data", R"({"vtype":"38","id":"g&1"})"}, {"lastTimestamp", "t"}});
    EXPECT_EQ(requestsTo(kGame).last().rawQuery, "copyright=1&id=g%261");
    EXPECT_EQ(store.last().result->getValue<int>("SUCCESS"), 0);
    EXPECT_FALSE(store.last().result->has("data"));
    EXPECT_EQ(store.last().result->getValue<std::string>("id"), "g&1");
}

TEST_F(PlayerPanel, CommandWithoutTimestampGetsOnlyAFailure)
{
    run(cmd::LoadPlayerVTypeInfo, {{"data", R"({"vtype":"8","chId":"ketu1"})"}});
    EXPECT_EQ(keys(store.last().result), QStringList{"SUCCESS"});
    EXPECT_EQ(store.last().success(), 0);
    EXPECT_EQ(server.requestCount(), 0);
}

TEST_F(PlayerPanel, AlbumDetailsMergeIntoTheSetPage)
{
    const std::string page = R"({"data":{"list":[{"guid":"G"}],"year":"old"},"other":1})";
    const std::string album = R"({"data":{"channel":"C","year":"2020","area":"A","paly_time":"P","director":"D",)"
                              R"("editor":"E","actors":"Ac","lang":"L","column_id":"CI","column_name":"CN",)"
                              R"("column_playdate":"CP","play_time":"ignored","extra":"x"}})";
    const std::string merged = addAlbumInfoToVsetInfo(page, album);
    EXPECT_NE(merged.find("\n"), std::string::npos);
    const QJsonObject root = object(merged);
    EXPECT_EQ(root.keys(), QStringList{"data"});
    const QJsonObject expected{{"list", QJsonArray{QJsonObject{{"guid", "G"}}}},
                               {"channel", "C"}, {"year", "2020"}, {"area", "A"}, {"play_time", "P"},
                               {"director", "D"}, {"editor", "E"}, {"actors", "Ac"}, {"lang", "L"},
                               {"column_id", "CI"}, {"column_name", "CN"}, {"column_playdate", "CP"}};
    EXPECT_EQ(root.value("data").toObject(), expected);

    const QJsonObject empty = object(addAlbumInfoToVsetInfo(page, "")).value("data").toObject();
    EXPECT_EQ(empty.size(), 12);
    for (const char *field : {"channel", "year", "area", "play_time", "director", "editor", "actors", "lang",
                              "column_id", "column_name", "column_playdate"}) {
        EXPECT_TRUE(empty.value(field).isString()) << field;
        EXPECT_EQ(empty.value(field).toString(), "") << field;
    }
}
