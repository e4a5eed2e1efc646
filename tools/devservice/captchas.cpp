#include "tools/devservice/captchas.h"

#include "tools/devservice/mediafactory.h"

namespace devservice {

const std::vector<std::string> &Captchas::codes()
{
    // Letters and digits a reader cannot confuse (no 0/O, 1/I).
    static const std::vector<std::string> list = {"K7P2", "M4XA", "R9TD", "W3HN", "B6QE", "Z8LC", "H2VU",
                                                  "N5GY", "T4KR", "P8WB", "E3ZM", "Y6DS", "C9FJ", "U2RT",
                                                  "G7NH", "S5BX", "J8EV", "D3YQ", "X6MP", "L4CW"};
    return list;
}

const std::vector<int> &Captchas::holes()
{
    static const std::vector<int> list = {96, 132, 171, 208, 247};
    return list;
}

std::string Captchas::codeRoute(size_t index)
{
    return "/captcha/code/" + std::to_string(index) + ".png";
}

std::string Captchas::originRoute(size_t index)
{
    return "/captcha/puzzle/" + std::to_string(index) + "-origin.png";
}

std::string Captchas::blockRoute(size_t index)
{
    return "/captcha/puzzle/" + std::to_string(index) + "-block.png";
}

void Captchas::addTo(MediaFactory &media)
{
    for (size_t i = 0; i < codes().size(); ++i)
        media.addDrawing(codeRoute(i), 120, 48, "0x2d3e50",
                         std::string("drawtext=fontfile=") + MediaFactory::kFont + ":text=" + codes()[i]
                             + ":fontcolor=white:fontsize=30:x=(w-text_w)/2:y=(h-text_h)/2",
                         "png");
    const std::string piece = std::to_string(kBlockWidth);
    const std::string top = std::to_string(kPieceTop);
    for (size_t i = 0; i < holes().size(); ++i) {
        const std::string x = std::to_string(holes()[i]);
        media.addDrawing(originRoute(i), kOriginWidth, kOriginHeight, MediaFactory::colourFor("P" + x),
                         "drawgrid=w=31:h=31:t=1:c=white@0.3,drawbox=x=" + x + ":y=" + top + ":w=" + piece + ":h="
                             + piece + ":color=white@0.8:t=fill",
                         "png");
        media.addDrawing(blockRoute(i), kBlockWidth, kOriginHeight, "0x202020",
                         "drawbox=x=0:y=" + top + ":w=" + piece + ":h=" + piece + ":color=orange:t=fill", "png");
    }
}

} // namespace devservice
