#include "usercenterfixture.h"

#include <algorithm>

namespace {

using ReplyRegistrationTest = uctest::UserCenterTest;

bool handles(const OrvaUserCenterModel *model, int id)
{
    const std::vector<int> ids = model->handledCommands();
    return std::binary_search(ids.begin(), ids.end(), id);
}

TEST_F(ReplyRegistrationTest, RecordsAndDownloadResultsHaveHandlers)
{
    const int used[] = {
        // History and the user-center home.
        1837, 1838, 1839, 1840, 1841, 1842, 2037, 2038,
        // Favourites.
        1937, 1938, 1939, 1940, 1941, 1942,
        // Subscriptions.
        2137, 2138, 2139, 2140, 2141,
        // Downloads.
        2237, 2238, 2239, 2240, 2241, 2242, 2243, 2244, 2245, 2246, 2247, 2250, 2251, 2252, 2254, 2256, 2257};
    for (int id : used)
        EXPECT_TRUE(handles(model, id)) << id;
}

TEST_F(ReplyRegistrationTest, UnusedResultsHaveNone)
{
    // 1742, 1743 and 1746 never come (those logins answer under 1741); nothing reads the others.
    for (int id : {1742, 1743, 1746, 2248, 2255, 2258, 2261})
        EXPECT_FALSE(handles(model, id)) << id;
}

} // namespace
