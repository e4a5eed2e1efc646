// What the user does to a download from the pages: delete it, pause it, start it, delete a
// whole set. No lock that an engine report takes is held while the engine waits for a task's
// thread (its stop and delete do).
#include "OrvaBusinessData/download/cusercenterdownload.h"

#include "Common/base/comjson.h"
#include "OrvaBusinessData/common/commandreply.h"
#include "OrvaBusinessData/download/listedtasks.h"

#include <QDebug>
#include <set>
#include <stdexcept>

int CUserCenterDownLoad::GetTaskStatus(const std::string &id, DownloadTaskStatus &status)
{
    if (m_pDownload && m_pDownload->GetTaskStatus(id, status) == DL_OK)
        return 0;
    status = DownloadTaskStatus {};
    return -1;
}

int CUserCenterDownLoad::GetTaskInfo(const std::string &id, DownloadTaskInfo &info)
{
    if (m_pDownload && m_pDownload->GetTaskInfo(id, info) == DL_OK)
        return 0;
    info = DownloadTaskInfo();
    return -1;
}

int CUserCenterDownLoad::DelDownloadVideoTask(InputMessage &message, CommandResult &result)
{
    if (!message.params.contains("deltaskid")) {
        setSuccess(result, false);
        return 1;
    }
    const std::string id = message.params["deltaskid"].convert<std::string>();
    const std::string setId =
        message.params.contains("deltaskvsid") ? message.params["deltaskvsid"].convert<std::string>() : std::string();
    const std::uint32_t code = delTaskOrWaitDOwnTask(id);
    setSuccess(result, true);
    result->set("reqdeltasjid", id);
    result->set("reqdeltaskvsid", setId);
    result->set("data", static_cast<int>(code));
    return 1;
}

std::uint32_t CUserCenterDownLoad::StopTask(const std::string &id)
{
    if (!m_pDownload)
        return DL_NOT_INITIALIZED;
    DownloadTaskStatus status {};
    GetTaskStatus(id, status);
    if (!status.running) {
        // A waiting task becomes paused: no freed slot picks it any more.
        m_pDownload->SetUserData(id, 0, 0);
        return 0;
    }
    bool marked = false;
    {
        std::lock_guard<std::recursive_mutex> lock(m_scheduleMutex);
        marked = m_busyIds.insert(id).second;
    }
    const std::int32_t code = m_pDownload->StopTask(id);
    {
        std::lock_guard<std::recursive_mutex> lock(m_scheduleMutex);
        if (marked)
            m_busyIds.erase(id);
        // A finish or failure reported during the stop has already taken it off.
        if (code == DL_OK)
            uncountLocked(id);
    }
    if (code != DL_OK)
        return static_cast<std::uint32_t>(code);
    // A scheduler that sent it back to waiting meanwhile does not win over the user's pause.
    m_pDownload->SetUserData(id, 0, 0);
    StartNextTask();
    return 0;
}

int CUserCenterDownLoad::StopDownloadVideoTask(InputMessage &message, CommandResult &result)
{
    if (!message.params.contains("stopstakid")) {
        setSuccess(result, false);
        return 1;
    }
    const std::string id = message.params["stopstakid"].convert<std::string>();
    const std::uint32_t code = StopTask(id);
    const std::string progress = GetStartTaskIdInfo(id);
    if (code == 0)
        RemoveStartTaskListId(id);
    // A stop the engine refused leaves the task running: the page must not show it paused.
    setSuccess(result, code == 0);
    result->set("reqstopid", id);
    result->set("stopmsg", progress);
    return 1;
}

int CUserCenterDownLoad::StartDownloadVideoTask(InputMessage &message, CommandResult &result)
{
    if (!message.params.contains("starttaskid")) {
        setSuccess(result, false);
        return 1;
    }
    const std::string id = message.params["starttaskid"].convert<std::string>();
    DownloadTaskStatus status {};
    if (StartTask(id) != 0 || GetTaskStatus(id, status) != 0) {
        setSuccess(result, false);
        return 1;
    }
    const QJsonObject started{{"itemId", QString::fromStdString(id)},
                              {"itemSpeed", QString::fromStdString(IntToDownSpeed(status.speed))},
                              {"itemPercent", static_cast<int>(status.percent)},
                              {"itemStatus", ItemStatus(status)}};
    setSuccess(result, true);
    result->set("reqstartid", id);
    result->set("startmsg", downloadjson::compact(started));
    return 1;
}

int CUserCenterDownLoad::DeleteDownloadVsidTask(InputMessage &message, CommandResult &result)
{
    const std::string setId = message.params.contains("deletedownloadvsid")
        ? message.params["deletedownloadvsid"].convert<std::string>()
        : std::string();
    if (setId.empty()) {
        setSuccess(result, false);
        return 1;
    }
    DelAllVsVideoWaitDownTask(setId);
    // Every task of the set, also one whose drive is gone: the user asked for the set to go.
    std::map<std::string, DownloadTaskStatus> tasks;
    for (std::string id = m_pDownload ? m_pDownload->EnumNext(std::string()) : std::string(); !id.empty();
         id = m_pDownload->EnumNext(id)) {
        try {
            DownloadTaskInfo info;
            DownloadTaskStatus status {};
            GetTaskInfo(id, info);
            GetTaskStatus(id, status);
            const QJsonObject description = downloadjson::descriptionObject(info.duration);
            if (!description.contains(QLatin1String("videoVsid")))
                throw std::runtime_error("the description has no videoVsid");
            if (comjson::utf8(comjson::optionalText(description, "videoVsid", comjson::kStringText)) == setId)
                tasks.emplace(id, status);
        } catch (const std::exception &e) {
            qDebug() << "[OrvaBusinessdata]" << "DeleteDownloadVsidTask" << " line: " << __LINE__ << e.what();
        }
    }
    DelAllVsVideoTask(tasks);
    setSuccess(result, true);
    result->set("reqdeletedownloadvsid", setId);
    return 1;
}

bool CUserCenterDownLoad::DelAllVsVideoTask(std::map<std::string, DownloadTaskStatus> &tasks)
{
    if (!m_pDownload)
        return true;
    for (const auto &task : tasks) {
        bool marked = false;
        {
            // Taken off by id: a task that finished or failed meanwhile is not taken off twice.
            std::lock_guard<std::recursive_mutex> lock(m_scheduleMutex);
            uncountLocked(task.first);
            marked = m_busyIds.insert(task.first).second;
        }
        m_pDownload->DelTask(task.first);
        std::lock_guard<std::recursive_mutex> lock(m_scheduleMutex);
        if (marked)
            m_busyIds.erase(task.first);
    }
    // Fill every free slot from the first task on; one the engine refuses is passed over.
    std::set<std::string> refused;
    const TaskTest waitingAndNotRefused = [&](const std::string &id, const DownloadTaskStatus &status) {
        return status.userData[0] == 1 && !refused.count(id);
    };
    for (;;) {
        std::string id;
        {
            std::lock_guard<std::recursive_mutex> lock(m_scheduleMutex);
            if (m_runningCount >= m_maxDownloadCount)
                break;
            id = findTaskFrom(m_pDownload->EnumNext(std::string()), waitingAndNotRefused);
            if (id.empty())
                break;
            reserve(id);
        }
        if (m_pDownload->StarTask(id) != DL_OK) {
            unreserve(id);
            refused.insert(id);
            continue;
        }
        {
            std::lock_guard<std::recursive_mutex> lock(m_scheduleMutex);
            m_busyIds.erase(id);
            m_lastStartTaskId = id;
        }
        m_pDownload->SetUserData(id, 0, 0);
        appendStarted(id);
    }
    return true;
}
