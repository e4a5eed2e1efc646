// The set or column behind a favourite, for the favourites detail dialog.
#include "OrvaBusinessData/tests/playlisthandlerstest.h"

#include "OrvaBusinessData/common/commandid.h"
#include "OrvaBusinessData/playlistadvert/cvideoonplaylist.h"

using listtest::PlaylistHandlersTest;
using recordtest::routes::kSets;

namespace {

FavoriteData favourite(const char *id, int kind, const char *setId = "")
{
    FavoriteData data;
    data.id = id;
    data.setId = setId;
    data.type = 2;
    data.vodType = kind;
    data.objectType = 1;
    data.cid = "c1";
    return data;
}

class FavouriteSetLists : public PlaylistHandlersTest
{
protected:
    void SetUp() override
    {
        PlaylistHandlersTest::SetUp();
        answer(kSets, setAnswer(3, "0", 3));
        userData->columns = std::vector<FavoriteData>{favourite("C1", 1)};
        userData->sets = std::vector<FavoriteData>{favourite("X", 3, "VS01")};
    }

    static Poco::DynamicStruct request(const Poco::Dynamic::Var &id, const Poco::Dynamic::Var &type)
    {
        Poco::DynamicStruct params;
        params["vsetid"] = id;
        params["vsettype"] = type;
        return params;
    }
};

} // namespace

TEST_F(FavouriteSetLists, ASavedSetGetsTheCoordinatorsTexts)
{
    send(cmd::OnGetVSetList, request("VS01", 3));
    const QJsonObject reply = replyObject(cmd::OnGetVSetList);

    // The same service answer through the coordinator directly.
    CVideoOnPlayList coordinator;
    ASSERT_TRUE(coordinator.Init());
    std::string setText;
    std::string listText;
    coordinator.GetVSetListData("VS01", "c1", 3, 1, setText, listText);
    ASSERT_FALSE(setText.empty());

    EXPECT_EQ(reply, (QJsonObject{{"SUCCESS", 1},
                                  {"vsetid", "VS01"},
                                  {"vsetiddata", "VS01"},
                                  {"vsetreqtype", 3},
                                  {"vsetdata", QString::fromStdString(setText)},
                                  {"vsetlist", QString::fromStdString(listText)},
                                  {"vsetcolumndate", ""}}));
}

TEST_F(FavouriteSetLists, AColumnPageIsTheOneAskedForOnlyWhenBothValuesCame)
{
    const struct
    {
        const char *name;
        int startPage; // 0: absent
        int pageSize;  // 0: absent
        const char *page;
        const char *size;
    } cases[] = {
        {"both", 4, 25, "4", "25"},
        {"no page size", 4, 0, "1", "30"},
        {"no start page", 0, 25, "1", "30"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        store.clear();
        server.clearRequests();
        Poco::DynamicStruct params = request("C1", 1);
        if (c.startPage)
            params["requestColumnStartPage"] = c.startPage;
        if (c.pageSize)
            params["requestColumnVideoNumPerPage"] = c.pageSize;
        send(cmd::OnGetVSetList, params);
        const QJsonObject reply = replyObject(cmd::OnGetVSetList);
        EXPECT_EQ(reply.value("SUCCESS"), QJsonValue(1));
        EXPECT_EQ(reply.value("vsetreqtype"), QJsonValue(1));
        const QList<testkit::RecordedRequest> sent = requestsTo(kSets);
        ASSERT_EQ(sent.size(), 2);
        EXPECT_EQ(sent[1].queryValue("p"), c.page);
        EXPECT_EQ(sent[1].queryValue("n"), c.size);
    }
}

TEST_F(FavouriteSetLists, AnUnknownFavouriteOrKindKeepsTheEchoedId)
{
    const struct
    {
        const char *name;
        Poco::DynamicStruct params;
        bool noFavourites;
        const char *reply;
    } cases[] = {
        {"a set id only among the columns", request("C1", 3), false, R"({"SUCCESS":0,"vsetid":"C1"})"},
        {"a column id only among the sets", request("VS01", 1), false, R"({"SUCCESS":0,"vsetid":"VS01"})"},
        {"type 2", request("VS01", 2), false, R"({"SUCCESS":0,"vsetid":"VS01"})"},
        {"type not a number", request("VS01", "x"), false, R"({"SUCCESS":0,"vsetid":"VS01"})"},
        {"no favourites item yet", request("VS01", 3), true, R"({"SUCCESS":0,"vsetid":"VS01"})"},
        {"no type", [] { Poco::DynamicStruct p; p["vsetid"] = "VS01"; return p; }(), false,
         R"({"SUCCESS":0,"vsetid":"VS01"})"},
        {"no id", [] { Poco::DynamicStruct p; p["vsettype"] = 3; return p; }(), false, R"({"SUCCESS":0})"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        store.clear();
        server.clearRequests();
        if (c.noFavourites) {
            userData->sets.reset();
            userData->columns.reset();
        }
        send(cmd::OnGetVSetList, c.params);
        EXPECT_EQ(onlyReply(cmd::OnGetVSetList), c.reply);
        EXPECT_EQ(server.requestCount(), 0);
    }
}

TEST_F(FavouriteSetLists, ASetWithoutHeaderFails)
{
    answer(kSets, R"({"code":1})");
    send(cmd::OnGetVSetList, request("VS01", 3));
    EXPECT_EQ(onlyReply(cmd::OnGetVSetList), R"({"SUCCESS":0,"vsetid":"VS01"})");
}
