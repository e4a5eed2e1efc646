/*
 * Checks the two JSON texts built from history entries for playing: the information for one entry
 * and the short list for the first page. Entries are put straight into the store before the
 * history loads them, and the user is logged out so that no fetched record mixes in. Each expected
 * text is derived from the fields `entry` fills in, with the differences for a case laid over the
 * common keys.
 */
#include "OrvaBusinessData/tests/usercentertest.h"

using namespace usercentertest;

namespace {

class HistoryPlayInfoTest : public UserCenterTest
{
protected:
    // The base set-up has to run first; the logout must still come before the history is used,
    // since a logged-in first use starts a fetch.
    void SetUp() override
    {
        UserCenterTest::SetUp();
        account.logout();
    }
    HistoryData entry(const std::string &id, int type, const std::string &address)
    {
        HistoryData e;
        e.id = id;
        e.setId = "set-" + id;
        e.title = "T " + id;
        e.type = type;
        e.playAddress = address;
        e.startPosition = 4321;
        e.cid = "cid-" + id;
        // Deliberately different from objectType: videoVodType is expected to be 1, so it cannot
        // have been taken from this field.
        e.vodType = 2;
        e.objectType = 1;
        e.recordId = id;
        // Each entry is one second older than the one made before it, so play times never tie
        // within a test.
        e.playTime = kNow - playOrder++;
        return e;
    }
    int playOrder = 0;
};

} // namespace

TEST_F(HistoryPlayInfoTest, PlayInformationCases)
{
    struct Case
    {
        const char *name;
        HistoryData e;
        // Laid over the common keys, so it can add a key or replace one. Only look-back entries
        // get channelId and have their address read. Without a comma, startTime is empty and the
        // time goes to endTime; without marks, both keys are left out.
        QJsonObject extra; // keys beyond the common ones
    } cases[] = {
        {"look-back", entry("lb1", 1, "startTime=20260617100000,endTime=20260617110000"),
         QJsonObject{{"channelId", "set-lb1"}, {"startTime", "20260617100000"}, {"endTime", "20260617110000"}}},
        {"look-back without comma", entry("lb2", 1, "startTime=20260617100000"),
         QJsonObject{{"channelId", "set-lb2"}, {"startTime", ""}, {"endTime", "20260617100000"}}},
        {"look-back without marks", entry("lb3", 1, "plain"), QJsonObject{{"channelId", "set-lb3"}}},
        {"on demand with startTime in its address", entry("vod", 2, "x?startTime=1,endTime=2"), QJsonObject{}},
        {"live", entry("live", 0, "cctv"), QJsonObject{}},
        {"resume point beyond 32 bits", entry("big", 2, ""), QJsonObject{{"videoStartTime", 5}}},
        // Watched to its end: a resume there would end at once, so the play starts over.
        {"one second before the end", entry("ended", 2, ""), QJsonObject{{"videoStartTime", 0}}},
        {"five seconds before the end", entry("nearly", 2, ""), QJsonObject{}},
    };
    // These indexes follow the order of the table above, so a case inserted before them shifts
    // them. 4294967301 comes out as 5, the low 32 bits.
    cases[5].e.startPosition = (std::int64_t(1) << 32) + 5;
    // The start is 4321, so 4322 leaves one second and the play starts at 0, while 4326 leaves
    // five and the start is kept.
    cases[6].e.duration = 4322;
    cases[7].e.duration = 4326;
    for (Case &c : cases)
        ASSERT_TRUE(real->insertOneHistoryData(c.e));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QJsonObject expected{{"videoType", int(c.e.type)},     {"videoId", QString::fromStdString(c.e.id)},
                             {"videoVsid", QString::fromStdString(c.e.setId)},
                             {"videoTitle", QString::fromStdString(c.e.title)},
                             {"videoStartTime", 4321},          {"videoPosition", 7},
                             {"videoCid", QString::fromStdString(c.e.cid)},
                             {"videoUrl", QString::fromStdString(c.e.playAddress)}, {"videoVodType", 1}};
        for (auto it = c.extra.begin(); it != c.extra.end(); ++it)
            expected.insert(it.key(), it.value());
        const std::string info = history().ToPlayInfo(c.e.id);
        // Whole objects are compared, so an unexpected extra key fails as well as a wrong value.
        EXPECT_EQ(QJsonDocument::fromJson(QByteArray::fromStdString(info)).object(), expected) << info;
        EXPECT_EQ(info.find('\n'), std::string::npos);
    }
    // An unknown id gives an empty string, not an empty object, and the reason is left in the
    // error text.
    EXPECT_EQ(history().ToPlayInfo("nobody"), "");
    EXPECT_EQ(history().GetErrMsg(), "can not find id: nobody");
}

TEST_F(HistoryPlayInfoTest, FirstPageHoldsTheEightNewest)
{
    // An empty history gives an empty array. This call also loads the list, which is why the run
    // is ended before rows are added.
    EXPECT_EQ(history().OnGetFirstpage8History(), "[]");
    factory.reset();
    for (int i = 0; i < 12; ++i) {
        HistoryData e = entry("v" + std::to_string(i), 2, "");
        // 7 and 12 share no factor, so the twelve offsets are 0 to 11, each used once: i = 0, 1, 2
        // give 0, 7, 2. The newest is v5, as 35 % 12 = 11.
        e.playTime = kNow - 100 + ((i * 7) % 12); // stored out of order
        e.duration = 90;
        ASSERT_TRUE(real->insertOneHistoryData(e));
    }
    makeFactory();
    const QJsonArray first =
        QJsonDocument::fromJson(QByteArray::fromStdString(history().OnGetFirstpage8History())).array();
    ASSERT_EQ(first.size(), 8);
    const std::vector<HistoryData> list = history().entries();
    for (int i = 0; i < 8; ++i) {
        const QJsonObject e = first[i].toObject();
        EXPECT_EQ(e.value("mediaId").toString().toStdString(), list[i].id);
        // The position is passed on as stored, although it lies beyond the length of 90.
        EXPECT_EQ(e.value("videoPlayTime").toInt(), 4321);
        EXPECT_EQ(e.value("videoLength").toInt(), 90);
        EXPECT_EQ(e.value("videoType").toInt(), 2);
        EXPECT_EQ(e.keys().size(), 5);
    }
    // The loop above only compares with `list`, so its order is proved here: strictly newest
    // first.
    for (std::size_t i = 1; i < list.size(); ++i)
        EXPECT_GT(list[i - 1].playTime, list[i].playTime);
}
