#pragma once

#include <string>
#include <vector>

namespace devservice {

class MediaFactory;

// The login pictures made at start: picture codes with known texts, and slide puzzles whose
// hole lies at a known x, drawn at the sizes the login dialog shows them.
struct Captchas
{
    static constexpr int kOriginWidth = 310;
    static constexpr int kOriginHeight = 155;
    static constexpr int kBlockWidth = 47;
    static constexpr int kPieceTop = 54;

    static const std::vector<std::string> &codes();
    static const std::vector<int> &holes();
    static std::string codeRoute(size_t index);
    static std::string originRoute(size_t index);
    static std::string blockRoute(size_t index);
    static void addTo(MediaFactory &media);
};

} // namespace devservice
