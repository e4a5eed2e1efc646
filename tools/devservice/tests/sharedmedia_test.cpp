#include "tools/devservice/tests/testservice.h"

#include <filesystem>

// The build's shared media cache, filled once before the emulator tests and the journeys run side
// by side (CTest's devservice_media fixture runs only this case): each of them then finds every
// product made instead of waiting on the cache's lock while the first one encodes.
TEST(SharedMedia, AreMadeBeforeTheProgramsThatShareThem)
{
    devservice::Service service(devtest::testOptions());
    ASSERT_NO_THROW(service.start());
    int products = 0;
    for (const auto &entry : std::filesystem::directory_iterator(DEVSERVICE_TEST_MEDIA_CACHE)) {
        const std::string name = entry.path().filename().string();
        EXPECT_NE(name.rfind(".make-", 0), 0u) << "a making's folder left behind: " << name;
        products += name[0] != '.';
    }
    EXPECT_GT(products, 0);
}
