/*
 * Channel, version and proxy settings are changed while the program runs, and each new value must
 * show in the next result. The first two tests rewrite their source and call the getter again at
 * once. The proxy test writes its setting and calls restart() before it repeats a request, and two
 * local servers show by their replies and counts which way it went.
 */
#include "Common/base/comfile.h"
#include "Common/nettool/comnettool.h"
#include "Common/toolkit/comtool.h"

#include "Common/tests/settingsfixture.h"
#include "TestKit/fixtureserver.h"

#include <gtest/gtest.h>

using testkit::FixtureReply;
using testkit::FixtureServer;
using testkit::RecordedRequest;

namespace {

using ComToolSettings = orvatest::SettingsTest;

TEST_F(ComToolSettings, ChannelComesFromTheMemoryStoreElseTheDefault)
{
    ComFile::writeMemoryContent("channel/main", "");
    EXPECT_EQ(ComTool::getOrvaChannel(), "1001");
    ComFile::writeMemoryContent("channel/main", "2002");
    EXPECT_EQ(ComTool::getOrvaChannel(), "2002"); // read again on every call
    ComFile::writeMemoryContent("channel/main", "");
    EXPECT_EQ(ComTool::getOrvaChannel(), "1001");
}

TEST_F(ComToolSettings, VersionFileIsReadAgainOnEveryCall)
{
    const QString file = ComConfig::instance()->getUserDataDir() + "version.dat";
    writeFile(file, "[version]\nmain=2.1.0.1\n");
    EXPECT_EQ(ComTool::getOrvaVersion(), "2.1.0.1");
    writeFile(file, "[version]\nmain=2.1.0.17\n");
    EXPECT_EQ(ComTool::getOrvaVersion(), "2.1.0.17");
    // Without a [version] section the result is empty; the version read before is not kept.
    writeFile(file, "[other]\nmain=1\n");
    EXPECT_EQ(ComTool::getOrvaVersion(), "");
}

TEST_F(ComToolSettings, DebugProxySettingSendsRequestsThroughTheLocalProxy)
{
    FixtureServer origin;
    origin.on("GET", "/direct", FixtureReply::text(200, "origin"));
    ASSERT_TRUE(origin.start());
    FixtureServer proxy;
    // The reply echoes the request target. A client sends a proxy the whole URL, not just
    // "/direct", so "proxied " + url shows a true proxy request.
    proxy.setFallback([](const RecordedRequest &r) { return FixtureReply::text(200, "proxied " + r.target); });
    if (!proxy.start(8888))
        GTEST_SKIP() << "port 8888 is taken";

    const std::string url = origin.url("/direct").toStdString();
    EXPECT_EQ(ComNetTool::GetHttpInfo(url, "GET", 5, ""), "origin");
    EXPECT_EQ(proxy.requestCount(), 0);

    writeFile(settingFile(), "[Debug]\nfiddler_capture=true\n");
    restart();
    EXPECT_EQ(ComNetTool::GetHttpInfo(url, "GET", 5, ""), "proxied " + url);
    // Still the one direct request from before the restart.
    EXPECT_EQ(origin.requestCount(), 1);
}

} // namespace
