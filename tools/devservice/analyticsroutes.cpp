// Analytics collectors: the query is the report; the request log keeps it for tests.
#include "tools/devservice/routes.h"
#include "tools/devservice/service.h"

namespace devservice {

void addAnalyticsRoutes(Service &s)
{
    auto empty = [](const Request &) { return Reply::text(""); };
    for (int k : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 15, 16, 17, 18, 19, 21, 22, 23, 24, 25, 26})
        s.router.add("GET", "/play.1." + std::to_string(k), empty);
    s.router.add("GET", "/spec.1.1", empty);
    s.router.add("GET", "/v.gif", [](const Request &) {
        // The smallest transparent GIF.
        static const unsigned char gif[] = {0x47, 0x49, 0x46, 0x38, 0x39, 0x61, 0x01, 0x00, 0x01, 0x00, 0x80, 0x00,
                                            0x00, 0x00, 0x00, 0x00, 0xff, 0xff, 0xff, 0x21, 0xf9, 0x04, 0x01, 0x00,
                                            0x00, 0x00, 0x00, 0x2c, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x01, 0x00,
                                            0x00, 0x02, 0x02, 0x44, 0x01, 0x00, 0x3b};
        return Reply::text(std::string(reinterpret_cast<const char *>(gif), sizeof gif), "image/gif");
    });
}

} // namespace devservice
