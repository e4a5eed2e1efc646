// Pre-roll and post-roll lists: the slices of the coming programme, the advert media queued
// behind it, the records for click-through and each item's reports over the whole list.
#include "Common/config/bitrateconfig.h"
#include "OrvaMain/qmlmodel/ad/adpaster.h"
#include "OrvaMain/tests/advertfixture.h"
#include "TestKit/logcapture.h"

namespace {

using namespace adverttest;

using PasterAdvertTest = AdvertTest;

QJsonObject item(const char *duration, const char *url, const QJsonArray &events = {}, const char *vendor = nullptr)
{
    QJsonObject object{{"duration", duration}, {"url", url}, {"click", QStringLiteral("%1/click").arg(url)},
                       {"type", "mp4"}};
    if (!events.isEmpty())
        object.insert("events", events);
    if (vendor)
        object.insert("eventype", vendor);
    return object;
}

// Moves the advert clock to zero and reads it back. With nothing played, the value is the length
// of the whole list, so items of 15 and 10 seconds give 25. The call changes the clock of the
// media it is given.
qlonglong totalSeconds(ComMediaData &media)
{
    media.setCurrentAdTime(0);
    return media.getCurrentAdTime();
}

TEST_F(PasterAdvertTest, PreRollBecomesSlicesOfTheComingProgramme)
{
    const QJsonArray list{
        item("15", "https://v.test/a.mp4", events({{"1", "https://m.test/a1"}}), "miaozhen"),
        item("10", "https://v.test/b.mp4", events({{"1", "https://m.test/b1"}, {"-1", "https://m.test/b-end"}}),
             "miaozhen")};
    model->setAdData(AD_PRECEDE, text(list));

    // A fatal check, because the following lines index into the slices.
    ASSERT_EQ(record().pasterSlices.size(), 2u);
    EXPECT_EQ(record().pasterSlices[0].duration, 15);
    EXPECT_EQ(record().pasterSlices[1].url, "https://v.test/b.mp4");
    EXPECT_EQ(record().pasterSlices[1].bitrate, "");
    EXPECT_TRUE(record().hasPasterAd);
    EXPECT_EQ(totalSeconds(media), 25);
    ASSERT_EQ(media.pasterAdverts().size(), 2u);
    EXPECT_EQ(media.pasterAdverts()[1].clickUrl, "https://v.test/b.mp4/click");
    EXPECT_EQ(media.pasterAdverts()[1].eventType, "miaozhen");
    EXPECT_FALSE(media.hasAfterAd());

    std::vector<int> seconds;
    for (const auto &entry : ad(AD_PRECEDE)->plan())
        seconds.push_back(entry.first);
    // Event times are counted over the whole list. The first item's second 1 stays 1, the second
    // item's second 1 becomes 15 + 1 = 16, and its "-1" becomes 15 + 10 - 1 = 24.
    EXPECT_EQ(seconds, (std::vector<int>{1, 16, 24}));

    // The reports wait for advert playback.
    EXPECT_TRUE(takeReports().empty());
    model->startPasterMonitor();
    // The second-1 report goes out with the start itself, before any tick.
    EXPECT_EQ(takeReports(), (std::vector<std::string>{"m:https://m.test/a1"}));
    std::vector<std::string> later;
    for (int i = 0; i < 24; ++i) {
        tick(ad(AD_PRECEDE));
        for (const std::string &r : takeReports())
            later.push_back(std::to_string(i + 1) + " " + r);
    }
    // The number in front is the tick that sent the report. The event planned for second 16 leaves
    // on tick 16 and the closing one on tick 24, so the second-1 report is not repeated by the
    // first tick.
    EXPECT_EQ(later, (std::vector<std::string>{"16 m:https://m.test/b1", "24 m:https://m.test/b-end"}));
}

// Each item reports as its own vendor asks; a later item without one silences only itself.
TEST_F(PasterAdvertTest, EachItemKeepsItsOwnVendor)
{
    const QJsonArray list{item("5", "https://v.test/a.mp4", events({{"1", "https://m.test/a1"}}), "miaozhen"),
                          item("5", "https://v.test/b.mp4", events({{"1", "https://m.test/b1"}}))};
    model->setAdData(AD_PRECEDE, text(list));
    // After this list the advert's own vendor reads empty although the first item named one, so
    // the plan cannot rely on it for the earlier item.
    EXPECT_EQ(ad(AD_PRECEDE)->vendor(), "");
    model->startPasterMonitor();
    // Eight ticks go past second 5 + 1 = 6, where the second item's event would fall. Its report
    // is missing because it has no vendor, not because the run was too short.
    for (int i = 0; i < 8; ++i)
        tick(ad(AD_PRECEDE));
    EXPECT_EQ(takeReports(), (std::vector<std::string>{"m:https://m.test/a1"}));
}

TEST_F(PasterAdvertTest, AnItemContributesAtMostThirtyTwoEvents)
{
    QJsonArray many;
    // Each event has a second and an address of its own, so none can merge with another and the
    // plan's size is the number of events kept.
    for (int i = 1; i <= 40; ++i)
        many.append(QJsonObject{{"time", QString::number(i)}, {"url", QStringLiteral("https://m.test/%1").arg(i)}});
    LogCapture capture;
    model->setAdData(AD_PRECEDE, text(QJsonArray{item("60", "https://v.test/a.mp4", many, "miaozhen"),
                                                 item("5", "https://v.test/b.mp4", many, "miaozhen")}));
    // Both items keep their first 32 events, 64 together. The second item starts at second 60, so
    // its last kept event is at 92, although the item itself lasts only 5 seconds.
    EXPECT_EQ(ad(AD_PRECEDE)->plan().size(), 64u);
    EXPECT_EQ(ad(AD_PRECEDE)->plan().rbegin()->first, 60 + 32);
    // Of 40 events 8 are dropped, and the log says so once for each item.
    EXPECT_EQ(capture.countContaining("skipped: 8"), 2);
}

TEST_F(PasterAdvertTest, PostRollIsQueuedBehindTheProgramme)
{
    std::vector<std::shared_ptr<OrvaMedia>> appended;
    // Connected before the list is set, because the post-roll media is handed over during that
    // call.
    QObject::connect(&media, &ComMediaData::sigAppendMedia, [&](std::shared_ptr<OrvaMedia> m) { appended.push_back(m); });
    // One advert is already held. A count of 2 after the call shows that the post-roll's records
    // replace the old ones; adding to them would give 3.
    media.setPasterAdData({PasterAdvert()});
    QJsonObject withStream = item("8", "https://v.test/b.mp4");
    // Only the second item names a stream, so one list covers both the mapped bitrate and the
    // empty one.
    withStream.insert("default_stream", "chapters4");
    model->setAdData(AD_AFTER, text(QJsonArray{item("12", "https://v.test/a.mp4", events({{"2", "https://m.test/p2"}}),
                                                    "admaster"),
                                               withStream}));
    EXPECT_TRUE(media.hasAfterAd());
    ASSERT_EQ(appended.size(), 1u);
    EXPECT_EQ(appended[0]->type, OrvaMedia::Type_Ad);
    EXPECT_EQ(appended[0]->noHlsCache, 1);
    ASSERT_EQ(appended[0]->slices.size(), 2);
    EXPECT_EQ(appended[0]->slices[1].bitrate, BitrateConfig::instance()->GetBitrateTypeFromChapter("chapters4"));
    // The comparison above would also hold if the lookup gave nothing for this stream name, so the
    // result must have content too.
    EXPECT_FALSE(appended[0]->slices[1].bitrate.isEmpty());
    EXPECT_EQ(appended[0]->slices[0].bitrate, "");
    EXPECT_TRUE(record().pasterSlices.empty());
    EXPECT_EQ(media.pasterAdverts().size(), 2u);
    EXPECT_EQ(totalSeconds(media), 20);
    // "admaster" keeps only second-1 events.
    EXPECT_TRUE(ad(AD_AFTER)->plan().empty());
}

TEST_F(PasterAdvertTest, UnusableListsClearThePlanAndHandNothingOn)
{
    const QJsonArray good{item("5", "https://v.test/a.mp4", events({{"3", "https://m.test/a3"}}), "miaozhen")};
    // An empty array, an object where an array is expected, and text that is not JSON.
    for (const std::string &bad : {std::string("[]"), std::string("{\"a\":1}"), std::string("nope")}) {
        SCOPED_TRACE(bad);
        model->setAdData(AD_PRECEDE, text(good));
        model->setAdData(AD_AFTER, text(good));
        ASSERT_TRUE(media.hasAfterAd());
        ASSERT_FALSE(ad(AD_PRECEDE)->plan().empty());
        // Three blank records serve as a marker: neither the good list, which has one item, nor an
        // emptied list could give this count.
        media.setPasterAdData({PasterAdvert(), PasterAdvert(), PasterAdvert()});
        model->setAdData(AD_PRECEDE, bad);
        // The list refused here is a pre-roll, yet the post-roll set before it is dropped as well.
        EXPECT_FALSE(media.hasAfterAd());
        EXPECT_TRUE(ad(AD_PRECEDE)->plan().empty());
        EXPECT_EQ(static_cast<AdPaster *>(ad(AD_PRECEDE))->totalSeconds(), 0);
        EXPECT_EQ(media.pasterAdverts().size(), 3u);
        // The slice from the good list stays. A refused list clears the plan but does not touch
        // what was already handed to the programme.
        EXPECT_EQ(record().pasterSlices.size(), 1u);
    }
}

TEST_F(PasterAdvertTest, AdvertPlaybackStartsBothPlans)
{
    // With no list set, starting the monitor must leave both tickers idle.
    model->startPasterMonitor();
    EXPECT_FALSE(ad(AD_PRECEDE)->monitorTicker()->isActive());
    EXPECT_FALSE(ad(AD_AFTER)->monitorTicker()->isActive());

    // A post-roll that never played starts with the next programme's pre-roll.
    model->setAdData(AD_AFTER, text(QJsonArray{item("5", "https://v.test/p.mp4", events({{"1", "https://m.test/post"}}),
                                                    "miaozhen")}));
    model->setAdData(AD_PRECEDE, text(QJsonArray{item("5", "https://v.test/a.mp4", events({{"1", "https://m.test/pre"}}),
                                                      "guoshuang")}));
    model->startPasterMonitor();
    // The post-roll was set first, yet the pre-roll's report leads. Both events are at second 1,
    // so the start sends them without a tick.
    EXPECT_EQ(takeReports(), (std::vector<std::string>{"m:https://m.test/pre", "m:https://m.test/post"}));
}

} // namespace
