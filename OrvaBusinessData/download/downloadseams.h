#pragma once

#include "Common/base/orvaerror.h"
#include "OrvaBusinessData/common/mediavideotype.h"
#include "OrvaBusinessData/common/orvabusinessdata_global.h"

#include <functional>
#include <string>
#include <utility>

class IDownload;

// What the download manager asks of the outside world: the service calls that resolve a video
// and the engine it drives. Tests replace them; an empty member stands for the real one.
struct DownloadServices
{
    // The video-information answer for a video id.
    std::function<std::string(const std::string &videoId)> videoInfo;
    // The signed VDN address (kind, id, start time).
    std::function<std::string(int kind, const std::string &id, const std::string &startTime)> vdnUrl;
    // The VDN answer body and its error record (address, play token).
    std::function<std::pair<std::string, OrvaError>(const std::string &url, const std::string &token)> vdnInfo;
    // Whether the user may watch a paid video; fills the play token.
    std::function<bool(MediaVideoType kind, const std::string &videoId, std::string &token)> memberAuth;
    // The set's type text from its album ("0" a series, "1" a column), "" when there is none.
    std::function<std::string(const std::string &setId)> setType;
    std::function<IDownload *()> makeEngine;
    std::function<void(IDownload *&engine)> freeEngine;
};

namespace downloadseams {

// The services in force: every empty member of the replacement filled with the real one.
DownloadServices services();

} // namespace downloadseams

namespace download_testing {
// Replaces the services for managers made (engine) or calls made (the rest) from now on;
// a default-made value puts the real ones back.
ORVABUSINESSDATA_EXPORT void setServices(const DownloadServices &replacement);
} // namespace download_testing
