#pragma once

#include <cstdint>
#include <string>

// The download settings as the settings page shows them; copied by value.
struct stuDownloadCfgInfo
{
    std::string downloadPath;
    std::uint32_t maxDownloadCount = 1;
    bool isAutoDownload = false;
    // Stored and shown only: nothing chooses a stream by it.
    bool isHdResource = true;
    // No notice when a download finishes.
    bool isDownOkNotTip = false;
};
