#include "Common/config/comconfig.h"
#include "Common/log/comlog.h"
#include "TestKit/tempuserdata.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

// Player cores ask the process log whether to write their order log; the log and the settings
// it reads are made once, in a user-data folder of the test run, not the tester's own.
class ProcessLogEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        m_user = std::make_unique<testkit::TempUserData>();
        ComConfig::freeinstance();
        ComLog::instance();
        ComConfig::freeinstance();
    }
    void TearDown() override { m_user.reset(); }

private:
    std::unique_ptr<testkit::TempUserData> m_user;
};

const auto *const g_environment = ::testing::AddGlobalTestEnvironment(new ProcessLogEnvironment);

} // namespace
