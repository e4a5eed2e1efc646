#pragma once

#include <stdexcept>
#include <string>
#include <vector>

namespace devservice {

struct Options
{
    int httpPort = 18080;
    int httpsPort = 18443;
    std::string dataDir;
    std::string mediaProfile = "demo";
    std::string mediaCache;
    std::string seedUserData;
    std::string keepState; // a file that keeps sessions and memberships across runs
    std::string readyFile;
    std::string tz;
    double clockOffset = 0;
    bool escapeUnicode = false;
    int autoQr = 0;
    int autoPay = 0;
    bool laxSignatures = false;
    // The engine's road the served configuration chooses: "direct", "cache" or "proxy"; empty
    // leaves the data files' switches.
    std::string road;

    // Throws std::invalid_argument with a message for the user.
    static Options parse(const std::vector<std::string> &args);
    static std::string usage();
};

} // namespace devservice
