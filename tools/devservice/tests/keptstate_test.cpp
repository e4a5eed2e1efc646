// What the demo keeps from one run of the emulator to the next: logins and memberships.
#include "tools/devservice/tests/program.h"
#include "tools/devservice/tests/testservice.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <vector>

using namespace devservice;

namespace {

// An unknown name gives an empty id, which a test has to check before it relies on the id.
std::string userId(const Service &s, const std::string &name)
{
    const User *u = s.data.user(name);
    return u ? u->id : std::string();
}

// The contents of the state files set aside in the folder, in name order.
std::vector<std::string> asideFiles(const std::string &folder)
{
    std::vector<std::string> names;
    for (const auto &entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("state.json.damaged-", 0) == 0)
            names.push_back(entry.path().string());
    }
    // A directory is listed in no fixed order.
    std::sort(names.begin(), names.end());
    std::vector<std::string> contents;
    contents.reserve(names.size());
    for (const std::string &name : names)
        contents.push_back(devtest::readFile(name));
    return contents;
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
        // The block ends the first run before the second one opens the same file.
        Service first(keeping(file));
        first.start();
        demo = userId(first, "demo");
        ASSERT_FALSE(demo.empty());
        ASSERT_FALSE(first.members.isMember(demo, first.clock.nowMs()));
        cookie = first.sessions.open(demo);
        token = first.members.token(demo);
        // The same card is tried again in the second run and must be refused there.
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
        // The reset has to reach the file and not just memory, since the third run reads that file
        // again.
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

    const std::string folder = devtest::tempDir();
    const std::string file = folder + "/state.json";
    // The temporary stream is closed at the end of this statement, so the bytes are in the file
    // before the service starts.
    std::ofstream(file) << "{\"sessions\": {\"ab\"";
    Service damaged(keeping(file));
    damaged.start();
    // The damaged bytes are kept unchanged under another name, and the service starts with an
    // empty state.
    EXPECT_EQ(asideFiles(folder), std::vector<std::string>{"{\"sessions\": {\"ab\""});
    const std::string fresh = damaged.sessions.open(userId(damaged, "demo"));
    // The file is read while the service is still running, so a login must be saved when it is
    // opened and not only at the end of the run.
    EXPECT_NE(devtest::readFile(file).find(fresh), std::string::npos) << devtest::readFile(file);
}

TEST(KeptState, EachDamagedFileIsSetAsideUnderItsOwnName)
{
    const std::string folder = devtest::tempDir();
    const std::string file = folder + "/state.json";
    const std::vector<std::string> damages = {"{\"sessions\": {\"ab\"", "not json at all", "[1, 2"};
    // The three runs follow each other at once, so the names of the files set aside must differ
    // even when they are made within the same moment. A repeated name would lose an earlier file.
    for (const std::string &bytes : damages) {
        std::ofstream(file) << bytes;
        Service run(keeping(file));
        run.start();
    }
    std::vector<std::string> kept = asideFiles(folder);
    // The files come in the order of their names, which need not be the order of the damages, so
    // both lists are sorted by content before they are compared.
    std::sort(kept.begin(), kept.end());
    std::vector<std::string> expected = damages;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(kept, expected);
}

} // namespace
