#pragma once

#include "tools/devservice/service.h"
#include "tools/devservice/tests/testclient.h"

#include <gtest/gtest.h>

#include <memory>

namespace devtest {

// Options every emulator test starts with: free port, tiny media, the build's shared cache.
inline devservice::Options testOptions()
{
    devservice::Options o;
    o.httpPort = 0;
    o.httpsPort = 0;
    o.dataDir = DEVSERVICE_DATA_DIR;
    o.mediaProfile = "tiny";
    o.mediaCache = DEVSERVICE_TEST_MEDIA_CACHE;
    return o;
}

// One emulator in this process for a whole suite; tests put state back with /_dev/reset.
class ServiceTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        service = std::make_unique<devservice::Service>(testOptions());
        service->start();
    }
    static void TearDownTestSuite() { service.reset(); }
    void SetUp() override { ASSERT_EQ(postJson(port(), "/_dev/reset", "{}").status, 200); }

    static int port() { return service->httpPort(); }
    static inline std::unique_ptr<devservice::Service> service;
};

} // namespace devtest
