// The pictures the client's pages show: posters and screenshots are frames of the item's own
// pictures with its title, channel logos and avatars carry a name.
#include "tools/devservice/tests/mediaprobe.h"
#include "tools/devservice/tests/testservice.h"

namespace {

class PicturesTest : public devtest::ServiceTest
{
protected:
    static devtest::Raster fetch(const std::string &route, int width, int height)
    {
        const devtest::Response reply = devtest::get(port(), route);
        EXPECT_EQ(reply.status, 200) << route;
        EXPECT_EQ(reply.headers.at("content-type"), "image/png") << route;
        const devtest::Raster raster = devtest::decodePicture(reply.body, width, height);
        EXPECT_EQ(raster.width, width) << route << " is not " << width << "x" << height;
        return raster;
    }
};

TEST_F(PicturesTest, PostersAreFramesOfTheItemWithItsTitleUnderTheHead)
{
    for (const char *route : {"/img/poster/V1001.png", "/img/poster/V1002.png", "/img/poster/VS01.png",
                              "/img/poster/ketu1.png", "/pic/ketu1_2.png"}) {
        SCOPED_TRACE(route);
        const devtest::Raster poster = fetch(route, 320, 180);
        // Under the title: the many colours of a moving picture, not a plane with a label.
        EXPECT_GT(poster.colours(70, 180), 20u);
        // Under the head's bar: a dark band with light letters on it, clear at the right where
        // the pages put a badge.
        EXPECT_GT(poster.share(16, 64, 0, 90), 0.5);
        EXPECT_GT(poster.share(16, 64, 200, 255, 0, 200), 0.02);
        EXPECT_LT(poster.share(16, 64, 200, 255, 224, 320), 0.002);
    }
    // The same picture under two titles: the title bands differ.
    const devtest::Raster first = fetch("/img/poster/V1001.png", 320, 180);
    const devtest::Raster second = fetch("/img/poster/V1002.png", 320, 180);
    const size_t row = size_t{320} * 3;
    EXPECT_NE(first.rgb.substr(row * 16, row * 48), second.rgb.substr(row * 16, row * 48));
}

TEST_F(PicturesTest, LogosAndAvatarsCarryANameOnItsColour)
{
    struct Case { const char *route; int width, height; };
    for (const Case &c : {Case{"/apple3g/orva/pc5/channelImg/ketu1.png", 160, 90}, Case{"/img/face/10001.png", 100, 100},
                          Case{"/img/avatar/1.png", 100, 100}, Case{"/img/team/G01-home.png", 100, 100}}) {
        SCOPED_TRACE(c.route);
        const devtest::Raster picture = fetch(c.route, c.width, c.height);
        // White letters in the middle band, on a ground of one colour.
        EXPECT_GT(picture.share(c.height / 4, c.height * 3 / 4, 230, 255), 0.03);
        EXPECT_LT(picture.colours(0, c.height / 8), 4u);
    }
    // A changed profile picture is another picture.
    const devtest::Raster before = fetch("/img/face/10001.png", 100, 100);
    const devtest::Raster after = fetch("/img/face/10001-2.png", 100, 100);
    EXPECT_NE(before.rgb, after.rgb);
}

} // namespace
