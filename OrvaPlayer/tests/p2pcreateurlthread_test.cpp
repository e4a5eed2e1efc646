#include "Common/config/comconfig.h"
#include "Common/config/comserverconfig.h"
#include "OrvaPlayer/p2pcreateurlthread.h"
#include "TestKit/tempuserdata.h"

#include <gtest/gtest.h>

namespace {

// The provider never starts the adapter: the application plays every stream from its own address.
TEST(P2PAddressProvider, StaysUnstartedAndPassesTheAdaptersAnswer)
{
    testkit::TempUserData user;
    ComConfig::freeinstance();
    {
        P2pCreateUrlThread provider;
        EXPECT_FALSE(provider.init());
        EXPECT_FALSE(provider.init());
        EXPECT_FALSE(provider.bInitSuccess());
        EXPECT_EQ(provider.getXP2pUrl(true, "http://cdn/live/a.m3u8"),
                  std::make_pair(std::string(), std::string("GetXP2pUrl is nullptr.")));
    }
    ComServerConfig::freeinstance();
    ComConfig::freeinstance();
}

} // namespace
