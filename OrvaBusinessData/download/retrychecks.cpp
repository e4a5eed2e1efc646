// Before a finished download is played the pages ask whether its files are still on disk; when
// they are not, the user may fetch it again from its stored addresses.
#include "OrvaBusinessData/download/cusercenterdownload.h"

#include "Common/base/swallowed.h"
#include "OrvaBusinessData/common/commandreply.h"
#include "OrvaBusinessData/download/listedtasks.h"

bool CUserCenterDownLoad::CheckDownloadTaskIsexist(InputMessage &message, CommandResult &result)
{
    try {
        if (!message.params.contains("downloadisexistid")) {
            setSuccess(result, false);
            return true;
        }
        const std::string id = message.params["downloadisexistid"].convert<std::string>();
        const bool present = CheckDownloadTaskIsExist(id);
        setSuccess(result, true);
        result->set("reqdownloadexistid", id);
        result->set("reqdownloadisexist", std::string(present ? "1" : "0"));
    } catch (...) {
        logSwallowed("CUserCenterDownLoad::CheckDownloadTaskIsexist");
        setSuccess(result, false);
    }
    return true;
}

// Only the segment files count; the cover and the folder are not looked at. A task the engine
// does not hold has no files to play.
bool CUserCenterDownLoad::CheckDownloadTaskIsExist(const std::string &id)
{
    DownloadTaskInfo info;
    if (GetTaskInfo(id, info) != 0)
        return false;
    for (const std::string &segment : info.segments) {
        if (!downloadjson::pathExists(segment))
            return false;
    }
    return true;
}

bool CUserCenterDownLoad::RepeatDownloadTask(InputMessage &message, CommandResult &result)
{
    try {
        if (!message.params.contains("repeatdownloadtaskid")) {
            setSuccess(result, false);
            return true;
        }
        // The outcome shows in the progress and finish notices of the restarted task.
        RepeatDownloadTask(message.params["repeatdownloadtaskid"].convert<std::string>());
    } catch (...) {
        logSwallowed("CUserCenterDownLoad::RepeatDownloadTask");
    }
    return true;
}
