#include "OrvaBusinessData/common/cbusinessbufferdata.h"
#include "OrvaBusinessData/videorecord/ktvideo.h"

#include <QJsonDocument>
#include <gtest/gtest.h>

namespace {

// The shared reading of the media JSON, on a record that does nothing else.
class ReadingProbe : public KtVideo
{
public:
    ReadingProbe()
        : KtVideo(nullptr)
    {
    }
    std::string getVdnRequestUrl() override { return {}; }
    std::string getVdnInfo(const std::string &) override { return {}; }
    std::string getMediaList() override { return {}; }
    bool setPlayerData(const QJsonObject &media) override
    {
        setCommonPlayerData(media);
        return true;
    }
    std::string getMediaInfoForAd() override { return {}; }
    std::string getMediaData() override { return {}; }
    std::string getPaymentInfo() override { return {}; }
    std::string getLoadingStatisticsData() override { return {}; }
};

struct ReadingCase
{
    const char *media;
    std::string mediaId;
    int vipFlag;
    std::string title;
    int sourceType;
};

} // namespace

TEST(RecordReading, MediaJsonKeysFollowTheirReadingRules)
{
    const ReadingCase cases[] = {
        // Only the first present id key counts, whatever it holds.
        {R"({"id":123,"videoId":"v1"})", "", -1, "old", 0},
        {R"({"videoId":"v1","szItemId":"i1"})", "v1", -1, "old", 0},
        {R"({"channel":"ketu1","mediaId":"m1"})", "ketu1", -1, "old", 0},
        {R"({"mediaId":"m1"})", "m1", -1, "old", 0},
        {R"({})", "", -1, "old", 0},
        // The flag: an empty text says nothing, other texts are decimal, numbers must be whole.
        {R"({"vipFlag":""})", "", -1, "old", 0},
        {R"({"vipFlag":"abc"})", "", 0, "old", 0},
        {R"({"vipFlag":"2"})", "", 2, "old", 0},
        {R"({"vipFlag":2})", "", 2, "old", 0},
        {R"({"vipFlag":2.5})", "", 0, "old", 0},
        {R"({"vipFlag":true})", "", 0, "old", 0},
        {R"({"vipFlag":1,"vip_flag":3})", "", 1, "old", 0},
        {R"({"vip_flag":"3"})", "", 3, "old", 0},
        {R"({"vipFlag":"","vip_flag":3})", "", -1, "old", 0},
        // Titles: an empty or non-text title empties the field.
        {R"({"title":""})", "", -1, "", 0},
        {R"({"title":5,"videoTitle":"V"})", "", -1, "", 0},
        {R"({"channelTitle":"C"})", "", -1, "C", 0},
        // Source kind: texts are decimal, numbers must be whole.
        {R"({"sourceType":""})", "", -1, "old", 0},
        {R"({"sourceType":"5"})", "", -1, "old", 5},
        {R"({"sourceType":5})", "", -1, "old", 5},
        {R"({"sourceType":2.5})", "", -1, "old", 0},
        {R"({"sourceType":"x5"})", "", -1, "old", 0},
    };
    for (const ReadingCase &c : cases) {
        SCOPED_TRACE(c.media);
        ReadingProbe record;
        record.setMediaTitle("old");
        CBusinessBufferData::instance()->setCurrentPlayId("previous");
        record.setPlayerData(QJsonDocument::fromJson(c.media).object());
        EXPECT_EQ(record.getMediaId(), c.mediaId);
        EXPECT_EQ(record.getVipFlagStatus(), c.vipFlag);
        EXPECT_EQ(record.getMediaTitle(), c.title);
        EXPECT_EQ(record.getSourceType(), c.sourceType);
        // Every reading sets the current play id, an absent id included.
        EXPECT_EQ(CBusinessBufferData::instance()->getCurrentPlayId(), c.mediaId);
    }
}

TEST(RecordReading, SettersKeepKnownValues)
{
    ReadingProbe record;
    record.setVipFlag(2);
    record.setVipFlag(-1);
    EXPECT_EQ(record.getVipFlagStatus(), 2);
    record.setVipFlag(0);
    EXPECT_EQ(record.getVipFlagStatus(), 0);

    record.setMediaTitle("T");
    record.setMediaTitle("");
    EXPECT_EQ(record.getMediaTitle(), "T");
}

TEST(RecordReading, OnlyPaidFlagsNeedALogin)
{
    const std::pair<int, bool> cases[] = {{-1, false}, {0, false}, {1, true}, {2, true}, {3, true}, {4, false}};
    for (const auto &c : cases) {
        ReadingProbe record;
        record.setVipFlag(c.first);
        EXPECT_EQ(record.needLoginForVip(), c.second) << c.first;
    }
}
