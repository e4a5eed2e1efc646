// What the demo keeps from one run of the emulator to the next: logins and memberships.
#include "tools/devservice/tests/program.h"
#include "tools/devservice/tests/testservice.h"

#include <fstream>

using namespace devservice;

namespace {

std::string userId(const Service &s, const std::string &name)
{
    const User *u = s.data.user(name);
    return u ? u->id : std::string();
}

Options keeping(const std::string &file)
{
    Options o = devtest::testOptions();
    o.keepState = file;
    return o;
}

TEST(KeptState, LoginsAndMembershipsOutliveARestartAndAResetForgetsThem)
{
    const std::string file = devtest::tempDir() + "/state.json";
    std::string demo, cookie, token;
    {
        Service first(keeping(file));
        first.start();
        demo = userId(first, "demo");
        ASSERT_FALSE(demo.empty());
        ASSERT_FALSE(first.members.isMember(demo, first.clock.nowMs()));
        cookie = first.sessions.open(demo);
        token = first.members.token(demo);
        ASSERT_TRUE(first.members.redeem(demo, "20260001", "800001", first.clock.nowMs()));
    }
    {
        Service second(keeping(file));
        second.start();
        EXPECT_EQ(second.sessions.userOf(cookie), demo);
        EXPECT_TRUE(second.members.isMember(demo, second.clock.nowMs()));
        EXPECT_TRUE(second.members.tokenIsFor(token, demo));
        EXPECT_FALSE(second.members.redeem(demo, "20260001", "800001", second.clock.nowMs()))
            << "a card counts once, across runs too";
        second.reset();
    }
    Service third(keeping(file));
    third.start();
    EXPECT_EQ(third.sessions.userOf(cookie), "");
    EXPECT_FALSE(third.members.isMember(demo, third.clock.nowMs()));
}

TEST(KeptState, WithoutAFileARestartForgetsAndADamagedFileIsSetAside)
{
    std::string cookie;
    {
        Service first(devtest::testOptions());
        first.start();
        cookie = first.sessions.open(userId(first, "demo"));
    }
    {
        Service second(devtest::testOptions());
        second.start();
        EXPECT_EQ(second.sessions.userOf(cookie), "");
    }

    const std::string file = devtest::tempDir() + "/state.json";
    std::ofstream(file) << "{\"sessions\": {\"ab\"";
    Service damaged(keeping(file));
    damaged.start();
    EXPECT_EQ(devtest::readFile(file + ".damaged"), "{\"sessions\": {\"ab\"");
    const std::string fresh = damaged.sessions.open(userId(damaged, "demo"));
    EXPECT_NE(devtest::readFile(file).find(fresh), std::string::npos) << devtest::readFile(file);
}

} // namespace
