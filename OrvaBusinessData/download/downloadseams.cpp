#include "OrvaBusinessData/download/downloadseams.h"

#include "ComDownloader/downloader/downloader.h"
#include "Common/nettool/comnettool.h"
#include "OrvaBusinessData/videorecord/cvodvideodata.h"
#include "OrvaBusinessData/videorecord/playaccount.h"

#include <mutex>

namespace {

std::mutex g_lock;
DownloadServices g_replacement;

} // namespace

namespace downloadseams {

DownloadServices services()
{
    DownloadServices in;
    {
        std::lock_guard<std::mutex> lock(g_lock);
        in = g_replacement;
    }
    if (!in.videoInfo)
        in.videoInfo = [](const std::string &id) { return ComNetTool::GetVideoInfo(id); };
    if (!in.vdnUrl) {
        in.vdnUrl = [](int kind, const std::string &id, const std::string &start) {
            return ComNetTool::GetVideoVndRequestUrl(kind, id, start);
        };
    }
    if (!in.vdnInfo) {
        in.vdnInfo = [](const std::string &url, const std::string &token) {
            return ComNetTool::GetVideoVndInfo(url, token);
        };
    }
    if (!in.memberAuth) {
        in.memberAuth = [](MediaVideoType kind, const std::string &id, std::string &token) {
            return playAccount()->memberVideoAuth(kind, id, token);
        };
    }
    if (!in.setType) {
        in.setType = [](const std::string &setId) {
            CVodVideoData record(nullptr);
            record.getAlbumInfoByVmsId(setId);
            return record.getVSetType();
        };
    }
    if (!in.makeEngine)
        in.makeEngine = [] { return createDownloader(); };
    if (!in.freeEngine)
        in.freeEngine = [](IDownload *&engine) { destoryDownloader(engine); };
    return in;
}

} // namespace downloadseams

namespace download_testing {

void setServices(const DownloadServices &replacement)
{
    std::lock_guard<std::mutex> lock(g_lock);
    g_replacement = replacement;
}

} // namespace download_testing
