/*
 * Checks the play data record without a manager or an engine: its starting values, how the rights
 * flag is read from JSON, and that a copy is independent of its source. The tests share no state
 * and can run in any order.
 */
#include "OrvaPlayer/playinfofields.h"
#include "PlayMetrics/mediaplayerdata.h"

#include <QJsonDocument>
#include <gtest/gtest.h>

namespace {

TEST(MediaPlayerData, DefaultsOfAFreshRecord)
{
    const MediaPlayerData d;
    EXPECT_EQ(d.mediaVideoType, MediaVideoType_Live);
    EXPECT_EQ(d.bitrateType, QStringLiteral("AD"));
    // Rights are granted unless something takes them away, which agrees with the answer for JSON
    // without the "public" key in the next test.
    EXPECT_TRUE(d.isHaveCopyRight);
    EXPECT_EQ(d.bitrate, 500);
    EXPECT_EQ(d.liveType, -1);
    EXPECT_EQ(d.vodVideoType, 2);
    EXPECT_EQ(d.videoSetType, 1);
    EXPECT_TRUE(d.pasterSlices.empty());
    EXPECT_TRUE(d.bitrateTypeList.isEmpty());
    EXPECT_TRUE(d.bitrateUrlMap.isEmpty());
}

TEST(MediaPlayerData, PublicZeroTextAloneRemovesTheRights)
{
    // The type of the value matters as well as its content: the number 0 keeps the rights, while
    // the text "0" removes them. Converting the value to a number first would break the third row.
    struct Case { const char *json; bool rights; };
    const Case cases[] = {
        {R"({"public":"0"})", false},
        {R"({"public":"1"})", true},
        {R"({"public":0})", true},
        {R"({"public":""})", true},
        {R"({})", true},
    };
    for (const Case &c : cases) {
        const QJsonObject info = QJsonDocument::fromJson(c.json).object();
        EXPECT_EQ(PlayInfoFields::hasCopyRight(info), c.rights) << c.json;
    }
}

TEST(MediaPlayerData, ACopySharesNothingWithItsSource)
{
    MediaPlayerData app;
    app.title = "first";
    app.pasterSlices.push_back(OrvaMediaSlice{15, QStringLiteral("HD"), QStringLiteral("http://ad/1"), {}});
    app.bitrateTypeList.append(QStringLiteral("HD"));
    app.bitrateUrlMap.insert(QStringLiteral("HD"), "chapters");

    MediaPlayerData kept;
    // Assigning to an existing record exercises the assignment operator; writing it as an
    // initialisation would test the copy constructor instead.
    kept = app;
    app.title = "second";
    // Elements are edited in place, because replacing a whole container could hide storage that is
    // still shared. The later insert of "SD" checks the same for growth: the copy must stay at one
    // entry.
    app.pasterSlices.front().url = QStringLiteral("http://ad/changed");
    app.bitrateTypeList[0] = QStringLiteral("LD");
    app.bitrateUrlMap[QStringLiteral("HD")] = "other";
    app.bitrateUrlMap.insert(QStringLiteral("SD"), "more");

    EXPECT_EQ(kept.title, "first");
    EXPECT_EQ(kept.pasterSlices.front().url, QStringLiteral("http://ad/1"));
    EXPECT_EQ(kept.bitrateTypeList, QVector<QString>{QStringLiteral("HD")});
    EXPECT_EQ(kept.bitrateUrlMap.size(), 1);
    EXPECT_EQ(kept.bitrateUrlMap.value(QStringLiteral("HD")), "chapters");
}

} // namespace
