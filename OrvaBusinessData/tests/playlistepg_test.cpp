// A channel's guide with the booked mark of each programme, and the guide request that has no source.
#include "OrvaBusinessData/tests/playlisttest.h"

#include "OrvaBusinessData/common/iorvacommondata.h"
#include "OrvaBusinessData/playlistadvert/orvaplaylistadvertdata.h"
#include "TestKit/scopedtimezone.h"

#include <set>

using namespace playlisttest;

namespace {

// Stands in for the receiver of results and keeps those posted to it in order. The remaining
// methods do nothing or return a neutral value, just to satisfy the interface.
class PostedResults : public IOrvaCommonData
{
public:
    void setHandle(QObject *) override {}
    CommandResult getData(unsigned long) override { return CommandResult(); }
    bool delData(unsigned long) override { return false; }
    void notifyUI(const InputMessage &, CommandResult &result) override { posted.push_back(result); }
    InputMessage::CMDGroup getCMDGroup(unsigned long) override { return InputMessage::PlayListAdvert; }
    void detachHandle() override {}

    std::vector<CommandResult> posted;
};

// Replaces the user's subscriptions with a plain set of ids and records each id the guide asks
// about, so a test can check both the marks and how the ids were formed.
class ChannelGuide : public PlaylistTest
{
protected:
    void SetUp() override
    {
        PlaylistTest::SetUp();
        // The id is recorded before the answer is given, so ids that are not booked show up as
        // well.
        object.setScheduleLookup([this](const std::string &id) {
            asked.push_back(id);
            return booked.count(id) > 0;
        });
    }

    // Declared before the object, which receives its address: members are built in this order and
    // destroyed in reverse, so the receiver outlives its user.
    PostedResults results;
    OrvaPlayListAdvertData object{&results};
    std::set<std::string> booked;
    std::vector<std::string> asked;
};

} // namespace

TEST_F(ChannelGuide, EveryProgrammeIsMarkedBookedOrNot)
{
    // In this notation the sign is reversed: "CET-1" is one hour ahead of UTC. The zone is fixed
    // because the ids are made from local time and would otherwise depend on the machine.
    testkit::ScopedTimeZone zone("CET-1");
    // 2024-03-01 20:30 in CET is 19:30 UTC.
    const qint64 evening = 1709321400;
    // An id is the local start as year, month, day, hour and minute, followed by the channel.
    // 1709321400 thus becomes 202403012030ketu1.
    booked = {"202403012030ketu1"};
    // Both %1 places receive the same start, so ketu2 has a programme at the very time booked for
    // ketu1. It must still get no mark, because only the requested channel is touched.
    const std::string guide = QString(R"({"ketu1":{"name":"K","program":[{"st":%1,"t":"a"},{"st":%2},{"t":"no start"}]},)"
                                      R"("ketu2":{"program":[{"st":%1}]}})")
                                  .arg(evening)
                                  .arg(evening + 60)
                                  .toStdString();
    const QJsonObject marked = parsedObject(object.addScheduleStatusFromEPG("ketu1", guide));
    const QJsonArray programmes = marked.value("ketu1").toObject().value("program").toArray();
    ASSERT_EQ(programmes.size(), 3);
    EXPECT_EQ(programmes.at(0).toObject().value("isBook"), QJsonValue("1"));
    EXPECT_EQ(programmes.at(0).toObject().value("t"), QJsonValue("a"));
    EXPECT_EQ(programmes.at(1).toObject().value("isBook"), QJsonValue("0"));
    EXPECT_EQ(programmes.at(2).toObject().value("isBook"), QJsonValue("0"));
    EXPECT_EQ(marked.value("ketu1").toObject().value("name"), QJsonValue("K"));
    EXPECT_FALSE(marked.value("ketu2").toObject().value("program").toArray().at(0).toObject().contains("isBook"));
    // The second programme starts 60 seconds later and asks for 2031. The one without a start
    // counts as time 0, which is 01:00 on 1 January 1970 in this zone, and is looked up like the
    // others.
    EXPECT_EQ(asked, (std::vector<std::string>{"202403012030ketu1", "202403012031ketu1", "197001010100ketu1"}));
}

TEST_F(ChannelGuide, TimesAfter2038AreDates)
{
    testkit::ScopedTimeZone zone("UTC");
    // 4102444800 is midnight UTC on 1 January 2100. It exceeds 2147483647, the largest signed
    // 32-bit value, so the start must be held in a wider type all the way to the id.
    object.addScheduleStatusFromEPG("ketu1", R"({"ketu1":{"program":[{"st":4102444800}]}})");
    EXPECT_EQ(asked, (std::vector<std::string>{"210001010000ketu1"}));
}

TEST_F(ChannelGuide, GuidesWithoutTheChannelsProgrammesGiveNothing)
{
    // Another channel, an empty programme list, a channel that is not an object and a text that is
    // no JSON all end in "", and no id is looked up.
    for (const char *guide : {R"({"ketu2":{"program":[{"st":1}]}})", R"({"ketu1":{"program":[]}})",
                              R"({"ketu1":"x"})", "not json"}) {
        SCOPED_TRACE(guide);
        EXPECT_EQ(object.addScheduleStatusFromEPG("ketu1", guide), "");
    }
    EXPECT_TRUE(asked.empty());
}

TEST_F(ChannelGuide, WithoutSubscriptionsNothingIsBooked)
{
    // A second object on which no lookup is set. The guide is still marked, with "0" for each
    // programme, so the lookup is optional.
    OrvaPlayListAdvertData plain(&results);
    const QJsonObject marked = parsedObject(plain.addScheduleStatusFromEPG("k", R"({"k":{"program":[{"st":0}]}})"));
    EXPECT_EQ(marked.value("k").toObject().value("program").toArray().at(0).toObject().value("isBook"), QJsonValue("0"));
}

TEST_F(ChannelGuide, GuideRequestsAreAnsweredAsFailed)
{
    Poco::DynamicStruct onlyDay;
    onlyDay.insert("dateinfo", "20240301");
    Poco::DynamicStruct all = onlyDay;
    all.insert("channeldata", "ketu1");
    all.insert("channelnamedata", "K");
    // One request has only the day, the other has all three parameters. Both must fail alike,
    // which shows that the answer does not hang on a missing parameter.
    for (const Poco::DynamicStruct &params : {onlyDay, all}) {
        InputMessage message(1, params);
        CommandResult result(new Poco::JSON::Object);
        // The handler returns 1 even though the reply says SUCCESS 0, so the return value and the
        // reply must not be confused.
        EXPECT_EQ(object.LoadChannelEPGINF(message, result), 1);
        const Poco::Dynamic::Var success = result->get("SUCCESS");
        // Checked before converting, because convert<int> would also accept the text "0".
        EXPECT_TRUE(success.isInteger());
        EXPECT_EQ(success.convert<int>(), 0);
    }
    // One result is posted for each of the two requests.
    EXPECT_EQ(results.posted.size(), 2u);
}
