#include "Common/base/comcode.h"
#include "Common/nettool/comnettool.h"
#include "PlayMetrics/mediaplayerdata.h"
#include "PlayMetrics/rizazerirorodata.h"
#include "StreamCore/orvamedia.h"

#include <gtest/gtest.h>

namespace {

OrvaMedia media(OrvaMedia::Type type, bool local = false)
{
    OrvaMedia m;
    m.type = type;
    m.isLocalFile = local;
    return m;
}

MediaPlayerData vodData()
{
    MediaPlayerData d;
    d.videoId = "VID42";
    d.title = "Film";
    d.playChannel = "pc";
    d.hlsCdnInfo = R"({"cdn_code":"C7","cdn_name":"Edge"})";
    return d;
}

TEST(StatisticsDataBuilder, TargetDataIsTheRecordItself)
{
    RizAzeriroroData data;
    data.updateData(vodData(), media(OrvaMedia::Type_Vod));
    data.clear();
    _rizazerirorodata *record = nullptr;
    data.toTargetData(reinterpret_cast<StatisticsTargetData *>(&record));
    ASSERT_EQ(record, &data.statisticsData);
    EXPECT_TRUE(record->title.empty());
    EXPECT_TRUE(record->cdnCode.empty());
    EXPECT_EQ(data.videoTypeCode, -1);
    data.toTargetData(nullptr);
}

TEST(StatisticsDataBuilder, MediaTypeCodes)
{
    struct Case { int type; bool local; int code; };
    const Case cases[] = {
        {OrvaMedia::Type_Ad, false, -1},       {OrvaMedia::Type_Live, false, 0},
        {OrvaMedia::Type_TimeShift, false, 4}, {OrvaMedia::Type_LookBack, false, 3},
        {OrvaMedia::Type_LookBackSeek, false, 3}, {OrvaMedia::Type_Vod, false, 1},
        {OrvaMedia::Type_Vod, true, 2},        {6, false, -1}, {-1, false, -1},
    };
    for (const Case &c : cases)
        EXPECT_EQ(RizAzeriroroData::media2VideoType(media(static_cast<OrvaMedia::Type>(c.type), c.local)), c.code)
            << c.type << " " << c.local;
}

TEST(StatisticsDataBuilder, VodTitlesCarryTheVideoIdOnlyOverTheNetwork)
{
    struct Case { bool local; const char *title, *cdn; };
    const Case cases[] = {{false, "[VID42]Film", "C7"}, {true, "Film", "C7"}};
    for (const Case &c : cases) {
        RizAzeriroroData data;
        data.updateData(vodData(), media(OrvaMedia::Type_Vod, c.local));
        EXPECT_EQ(data.statisticsData.title, c.title);
        EXPECT_EQ(data.statisticsData.displayTitle, c.title);
        EXPECT_EQ(data.statisticsData.cdnCode, c.cdn);
        EXPECT_EQ(data.statisticsData.cdnName, "Edge");
    }
    RizAzeriroroData local;
    MediaPlayerData noCdn = vodData();
    noCdn.hlsCdnInfo = "{}";
    local.updateData(noCdn, media(OrvaMedia::Type_Vod, true));
    EXPECT_EQ(local.statisticsData.cdnCode, "");
}

TEST(StatisticsDataBuilder, DeviceIdIsTheDigestOfTheMacAddress)
{
    RizAzeriroroData data;
    data.updateData(vodData(), media(OrvaMedia::Type_Live));
    const std::string expected = ComCode::getMd5(ComNetTool::GetMacAddress());
    EXPECT_EQ(data.statisticsData.deviceId, expected);
    EXPECT_EQ(expected.size(), 32u);
}

TEST(StatisticsDataBuilder, AnAdvertOnlyResetsTheCode)
{
    RizAzeriroroData data;
    data.updateData(vodData(), media(OrvaMedia::Type_Live));
    const _rizazerirorodata before = data.statisticsData;
    data.updateData(MediaPlayerData(), media(OrvaMedia::Type_Ad));
    EXPECT_EQ(data.videoTypeCode, -1);
    EXPECT_EQ(data.statisticsData.title, before.title);
    EXPECT_EQ(data.statisticsData.playerName, before.playerName);
}

TEST(StatisticsDataBuilder, LoadingTextThatIsNotJsonChangesNothing)
{
    RizAzeriroroData data;
    data.updateData(QStringLiteral(R"({"videoType":"1","channel":"ch05","title":"Match"})"));
    ASSERT_EQ(data.videoTypeCode, 3);
    const _rizazerirorodata before = data.statisticsData;
    data.updateData(QStringLiteral("{not json"));
    EXPECT_EQ(data.videoTypeCode, 3);
    EXPECT_EQ(data.statisticsData.title, "ch05 Match");
    EXPECT_EQ(data.statisticsData.deviceId, before.deviceId);
    EXPECT_EQ(data.statisticsData.playerName, before.playerName);
}

TEST(StatisticsDataBuilder, LoadingJsonIgnoresChannelIdKey)
{
    RizAzeriroroData data;
    data.updateData(QStringLiteral(R"({"videoType":"3","title":"S","channelId":"ignored","id":"ch08"})"));
    EXPECT_EQ(data.statisticsData.channelId, "ch08");
    EXPECT_EQ(data.videoTypeCode, 4);
}

TEST(StatisticsDataBuilder, CdnTextReplacesCodeAndName)
{
    RizAzeriroroData data;
    data.updateVdnCdn(R"({"cdn_code":"K1"})");
    EXPECT_EQ(data.statisticsData.cdnInfo, "K1");
    EXPECT_EQ(data.statisticsData.cdnCode, "K1");
    data.updateVdnCdn("broken");
    EXPECT_EQ(data.statisticsData.cdnCode, "K1");
}

} // namespace
