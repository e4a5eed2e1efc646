#pragma once

#include "tools/devservice/router.h"

#include <string>

namespace devservice {

constexpr const char *kPlaylistType = "application/vnd.apple.mpegurl";
constexpr const char *kSegmentType = "video/mp2t";

// Every stream reply names the serving and client addresses the way a CDN edge does; the
// client reads them also from refusals.
Reply hlsReply(std::string body, const std::string &type);
Reply hlsError(int status, const std::string &message);
// A segment's bytes, whole or the part a "Range" header asks for: a range that does not parse
// gets the whole file, one that starts at or past the end 416.
Reply segmentReply(std::string bytes, const std::string &range);
// The numeric segment name "<n>.ts" of at most maxDigits digits; false for anything else.
bool segmentNumber(const std::string &name, long long &number, size_t maxDigits);

} // namespace devservice
