#include "OrvaMain/tests/usercenterfixture.h"

#include <algorithm>
#include <vector>

namespace {

using ReplyRegistrationTest = uctest::UserCenterTest;

TEST_F(ReplyRegistrationTest, EveryUsedResultHasExactlyOneHandler)
{
    // Absent on purpose: 1742, 1743 and 1746 never come (those logins answer under 1741), and
    // nothing reads 2248, 2253, 2255, 2258 or 2261.
    const std::vector<int> expected = {
        // Password login, auto-login, remembered user, logout.
        1737, 1738, 1739, 1740,
        // Code and outside logins, which all succeed under 1741.
        1741, 1747, 1748, 1749, 1750, 1751, 1752, 1753, 1755,
        // Account changes, registration, membership.
        1744, 1745, 1754, 3146, 3147,
        // History and the user-center home.
        1837, 1838, 1839, 1840, 1841, 1842, 2037, 2038,
        // Favourites.
        1937, 1938, 1939, 1940, 1941, 1942,
        // Subscriptions.
        2137, 2138, 2139, 2140, 2141,
        // Downloads.
        2237, 2238, 2239, 2240, 2241, 2242, 2243, 2244, 2245, 2246, 2247, 2250, 2251, 2252, 2254, 2256, 2257};
    ASSERT_EQ(expected.size(), 54u);
    std::vector<int> sorted = expected;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(model->handledCommands(), sorted);
}

} // namespace
