// The engine's reports become notices for the pages: progress and failure under
// DownloadProgress, a finished download under GetDownloadOneFinishTask. They arrive on the
// engine's task threads.
#include "OrvaBusinessData/download/cusercenterdownload.h"

#include "Common/base/comcode.h"
#include "Common/base/swallowed.h"
#include "OrvaBusinessData/common/commandid.h"
#include "OrvaBusinessData/common/commandreply.h"
#include "OrvaBusinessData/common/iorvacommondata.h"
#include "OrvaBusinessData/download/downloadfailure.h"

#include <QDebug>
#include <QJsonDocument>
#include <QJsonObject>
#include <stdexcept>

namespace {

// Turns the engine's reports on a download into notices and hands them to the result store through
// post(). DownloadCallback receives a report and forwards it to its owner, sending speed reports
// straight to LoadMydownloadItemSpeed instead of OnTaskSpeed. The progress, failure and finish
// paths then build a CommandResult, mark it successful, fill in their keys and post it. Failure
// and finish lower the running count before anything else, whether or not a notice follows. The
// store pointer is read under m_mutex, the finish settings under m_settingsMutex.
std::string compact(const QJsonObject &object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact).toStdString();
}

// Throws when the text is not a JSON object or videoTitle is absent or not a string; an empty
// videoTitle is accepted.
std::string videoTitleOf(const std::string &description)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(description), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        throw std::runtime_error("the description is not a JSON object");
    const QJsonValue title = document.object().value(QLatin1String("videoTitle"));
    if (!title.isString())
        throw std::runtime_error("the description has no videoTitle");
    return title.toString().toStdString();
}

} // namespace

IOrvaCommonData *CUserCenterDownLoad::resultStore() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_commonData;
}

// Fetches the store again, so a notice is dropped quietly if the store went away after the
// caller's own check. resultStore() has released m_mutex by the time notifyUI runs; that mutex is
// not recursive, so holding it here would deadlock if notifyUI led back to resultStore() on this
// thread.
void CUserCenterDownLoad::post(unsigned long long cmd, CommandResult &notice)
{
    IOrvaCommonData *store = resultStore();
    if (!store)
        return;
    InputMessage message(cmd, Poco::DynamicStruct(), InputMessage::NoGroup);
    store->notifyUI(message, notice);
}

void CUserCenterDownLoad::OnTaskAppend(const std::string &)
{
}

void CUserCenterDownLoad::OnTaskSpeed(const std::string &id, DownloadTaskStatus status)
{
    LoadMydownloadItemSpeed(id, status);
}

void CUserCenterDownLoad::LoadMydownloadItemSpeed(const std::string &id, DownloadTaskStatus status)
{
    // A status with an error code is not progress and is dropped; the pages hear of failures
    // through OnTaskFail. A record sent from here therefore cannot have itemStatus 4.
    if (!m_pDownload || !resultStore() || status.errorCode != 0)
        return;
    CommandResult notice = newCommandResult();
    if (!notice)
        return;
    setSuccess(notice, true);
    notice->set("reqdownloaditenid", id);
    notice->set("data", ProgressItem(id, status));
    post(cmd::DownloadProgress, notice);
}

void CUserCenterDownLoad::OnTaskFail(const std::string &id, std::uint32_t code, DownloadTaskStatus status)
{
    // Must stay outside PostTaskFailNotice, which returns early without a store: the count has to
    // drop even when nobody can be told.
    DecreaseRunningCount(id);
    PostTaskFailNotice(id, code, status);
}

void CUserCenterDownLoad::PostTaskFailNotice(const std::string &id, std::uint32_t code,
                                             const DownloadTaskStatus &status)
{
    if (!resultStore())
        return;
    CommandResult notice = newCommandResult();
    if (!notice)
        return;
    // The status is set to 4 directly because ItemStatus() looks at percent and running before the
    // error and could answer 3 or 0 for the same status. The reason comes from the reported code,
    // not from status.errorCode.
    const QJsonObject item{{"itemId", QString::fromStdString(id)},
                           {"itemPercent", QString::number(static_cast<int>(status.percent))},
                           {"itemSpeed", QStringLiteral("0KB/s")},
                           {"itemStatus", 4},
                           {"itemFailReason", downloadfailure::text(static_cast<int>(code))}};
    // The notice counts as successful although the download failed; the pages learn of the failure
    // from taskfail, taskfailreason and itemStatus 4.
    setSuccess(notice, true);
    notice->set("reqdownloaditenid", id);
    notice->set("data", compact(item));
    notice->set("taskfail", std::string("true"));
    notice->set("taskfailreason", code);
    post(cmd::DownloadProgress, notice);
}

void CUserCenterDownLoad::OnTaskFinish(DownloadTaskInfo info)
{
    // Nothing may be thrown back into the engine's thread, so every exception ends here. Steps
    // done before the throw stay done.
    try {
        DecreaseRunningCount(info.taskId);
        // Comes before the running count is read, so that a follow-up task counted in here keeps
        // the count above 0 and the shutdown switch set.
        StartNextTask();
        bool shutdownAfter = false;
        bool quiet = false;
        {
            // Both settings are copied in one locked block, so they belong to the same moment and
            // the lock is not held during the calls below.
            std::lock_guard<std::recursive_mutex> lock(m_settingsMutex);
            shutdownAfter = m_isFinishShutdown;
            quiet = m_cfgInfo.isDownOkNotTip;
        }
        // With no task left running the switch is cleared in memory first and then saved as false,
        // so it holds for one run of downloads.
        if (runningCount() == 0 && shutdownAfter) {
            {
                std::lock_guard<std::recursive_mutex> lock(m_settingsMutex);
                m_isFinishShutdown = false;
            }
            SaveIsFinishShutdown(false);
        }
        // The setting silences the notice alone; the counting, the next start and the shutdown
        // switch have been dealt with above.
        if (quiet)
            return;
        std::string title;
        // An inner try of its own: an unreadable description costs the title, not the notice. The
        // description JSON is what info.duration holds.
        try {
            title = videoTitleOf(info.duration);
        } catch (const std::exception &e) {
            qDebug() << "[OrvaBusinessdata]" << "OnTaskFinish" << " line: " << __LINE__ << e.what();
        }
        // Describes the finished task itself, so itemIsVsVideo is 0 even for an episode of a set;
        // the set's view travels in task_data. Here itemPercent is the number 100, while progress
        // and failure records send it as text.
        const QJsonObject item{{"itemId", QString::fromStdString(info.taskId)},
                               {"itemIsVsVideo", 0},
                               {"itemPercent", 100},
                               {"itemPicture", QString::fromStdString(ComCode::ansi2utf8(info.coverImage))},
                               {"itemSpeed", QStringLiteral("0kb/s")},
                               {"itemStatus", 3},
                               {"itemTitle", QString::fromStdString(title)}};
        // Episodes are listed under their set's id, so a lookup by the episode's own task id would
        // find no record. A single video has no set id and is looked up by its task id.
        const std::string record = GetDownloadInfoById(info.setId.empty() ? info.taskId : info.setId);
        CommandResult notice = newCommandResult();
        if (!notice)
            return;
        setSuccess(notice, true);
        notice->set("reqdownloadfinishoneid", info.taskId);
        notice->set("reqdownloadfinishonetask", compact(item));
        notice->set("task_data", record);
        post(cmd::GetDownloadOneFinishTask, notice);
    } catch (...) {
        logSwallowed("CUserCenterDownLoad::OnTaskFinish");
    }
}

int CUserCenterDownLoad::GetDownloadOneFinishTask(InputMessage &, CommandResult &)
{
    // Finished downloads are announced by the notice alone; the request's reply stays empty.
    return 1;
}

// A callback without an owner swallows the report; the same test guards the three forwards below.
void CUserCenterDownLoad::DownloadCallback::OnTaskAppend(const std::string &id)
{
    if (owner)
        owner->OnTaskAppend(id);
}

void CUserCenterDownLoad::DownloadCallback::OnTaskFinish(DownloadTaskInfo info)
{
    if (owner)
        owner->OnTaskFinish(std::move(info));
}

void CUserCenterDownLoad::DownloadCallback::OnTaskFail(const std::string &id, std::uint32_t code,
                                                       DownloadTaskStatus status)
{
    if (owner)
        owner->OnTaskFail(id, code, status);
}

void CUserCenterDownLoad::DownloadCallback::OnTaskSpeed(const std::string &id, DownloadTaskStatus status)
{
    if (owner)
        owner->LoadMydownloadItemSpeed(id, status);
}
