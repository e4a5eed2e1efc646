// Still pictures: posters, avatars, advert pictures, channel screenshots and pictures.
#include "tools/devservice/routes.h"
#include "tools/devservice/service.h"

#include <fstream>
#include <sstream>

namespace devservice {

namespace {

Reply picture(const Service &s, const std::string &route)
{
    const std::string file = s.media->fileFor(route);
    if (file.empty())
        return Reply::error(404, "no route");
    std::ifstream in(file, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    if (!in)
        return Reply::error(500, "picture unreadable");
    return Reply::text(bytes.str(), s.media->mimeFor(route));
}

} // namespace

void addPictureRoutes(Service &s)
{
    s.router.addPrefix("/img/", [&s](const Request &r) { return picture(s, r.path); });
    s.router.addPrefix("/apple3g/orva/pc5/channelImg/", [&s](const Request &r) { return picture(s, r.path); });
    // "/pic/<ch>_2.png", and the look-back form: any path under "/pic/" ending "<ch>_01.png".
    s.router.addPrefix("/pic/", [&s](const Request &r) {
        const std::string name = r.path.substr(r.path.rfind('/') + 1);
        const std::string lookBack = "_01.png";
        if (name.size() > lookBack.size() && name.compare(name.size() - lookBack.size(), lookBack.size(), lookBack) == 0)
            return picture(s, "/pic/" + name.substr(0, name.size() - lookBack.size()) + "_2.png");
        return picture(s, r.path);
    });
}

} // namespace devservice
