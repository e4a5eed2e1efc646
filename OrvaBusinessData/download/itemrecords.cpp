// The item records by which the pages see every download: one per single video, one per set.
#include "OrvaBusinessData/download/cusercenterdownload.h"

#include "OrvaBusinessData/download/listedtasks.h"

#include <QDebug>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <iomanip>
#include <locale>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace {

using downloadjson::compact;
using downloadjson::ratio;

// Builds the JSON records that describe downloads to the pages. GetDownloadInfoById walks the
// engine's tasks, folds the episodes of a set into one record while a SetTally counts them, and
// turns to the waiting tasks when the walk lists nothing. The started-task getters instead send
// each engine status through ProgressItem. ItemStatus and IntToDownSpeed supply the status codes
// and speed texts for these records. The waiting tasks are read under m_waitTaskMutex, the started
// ones under m_startTaskMutex.
struct SetTally
{
    std::string setId;
    int finished = 0;
    int total = 0;
};

} // namespace

// The order of the tests decides: 100 percent wins over everything, and running wins over an
// error. Percent 100 with an error code gives 3; percent 40, running, with an error code gives 0;
// the same task stopped gives 4.
int CUserCenterDownLoad::ItemStatus(const DownloadTaskStatus &status)
{
    if (status.percent == 100)
        return 3;
    if (status.running)
        return 0;
    if (status.errorCode != 0)
        return 4;
    if (status.userData[0] == 1)
        return 2;
    return 1;
}

std::string CUserCenterDownLoad::ProgressItem(const std::string &id, const DownloadTaskStatus &status)
{
    QJsonObject record{{"itemId", QString::fromStdString(id)},
                       {"itemSpeed", QString::fromStdString(IntToDownSpeed(status.speed))},
                       {"itemPercent", QString::number(static_cast<int>(status.percent))},
                       {"itemStatus", ItemStatus(status)}};
    downloadjson::addFailReason(record, status);
    return compact(record);
}

// Takes KB per second. 999 gives "999KB/s", 1000 to 1024 give "1MB/s", 1536 gives "1.5MB/s" and
// 2048 gives "2MB/s". Zero and negative speeds read "0KB/s".
std::string CUserCenterDownLoad::IntToDownSpeed(int speed)
{
    if (speed <= 0)
        return "0KB/s";
    if (speed < 1000)
        return std::to_string(speed) + "KB/s";
    if (speed <= 1024)
        return "1MB/s";
    // Six significant digits in the C locale, whatever the user's: a decimal comma would turn
    // 1.5 into "1,5" and the cut below would miss it.
    std::ostringstream out;
    out.imbue(std::locale::classic());
    const double megabytes = speed / 1024.0;
    // From a million up, six significant digits would switch to exponent form such as 1e+06, so
    // large values are written in full without decimals.
    if (megabytes >= 1e6)
        out << std::fixed << std::setprecision(0) << megabytes;
    else
        out << std::setprecision(6) << megabytes;
    std::string text = out.str();
    const std::string::size_type point = text.find('.');
    // Keeps one digit after the point by cutting, not rounding: 1996 is 1.94922 and becomes
    // "1.9MB/s".
    if (point != std::string::npos && point + 2 < text.size())
        text.erase(point + 2);
    return text + "MB/s";
}

// Empty text means that no record was found or that building it failed.
std::string CUserCenterDownLoad::GetDownloadInfoById(const std::string &id)
{
    try {
        std::vector<SetTally> tally;
        std::vector<QJsonObject> records;
        walkListedTasks([&](const ListedTask &task) {
            const TaskDescription d = downloadjson::describe(task.info.duration, "GetDownloadInfoById");
            const bool finished = task.status.percent == 100;
            if (!d.setId.empty()) {
                auto entry = std::find_if(tally.begin(), tally.end(),
                                          [&](const SetTally &t) { return t.setId == d.setId; });
                // A later episode of a known set is counted and adds no record, which keeps one
                // record per set.
                if (entry != tally.end()) {
                    ++entry->total;
                    entry->finished += finished;
                    return;
                }
            }
            // The first episode seen opens the tally and goes on to supply the set's record,
            // including its speed and status.
            if (!d.setId.empty())
                tally.insert(tally.begin(), SetTally{d.setId, finished ? 1 : 0, 1});
            records.push_back(downloadjson::listedItem(task, d, task.picture));
        });

        if (!records.empty()) {
            const QString wanted = QString::fromStdString(id);
            auto found = records.rend();
            // Searched from the end, so the task walked last wins if two records share an id.
            for (auto it = records.rbegin(); it != records.rend(); ++it) {
                if (it->value(QLatin1String("itemId")).toString() == wanted) {
                    found = it;
                    break;
                }
            }
            // Once the walk has listed any task, an id missing from it ends here; the waiting
            // tasks below are not consulted.
            if (found == records.rend())
                return std::string();
            QJsonObject record = *found;
            for (const SetTally &entry : tally) {
                if (entry.setId != id)
                    continue;
                // Episodes still waiting are not among the engine's tasks and are added to the
                // total: 2 finished of 3 listed, with 4 waiting, gives "2/7".
                const int total = entry.total + static_cast<int>(FindWaitDownloadVsTaskNum(entry.setId));
                record.insert("itemPercent", QString::fromStdString(ratio(entry.finished, total)));
                // An unfinished set shows 0 whatever its first episode's status was. When all are
                // finished the record needs no change, since that first episode is at 100 percent
                // and already has 3.
                if (entry.finished < total)
                    record.insert("itemStatus", 0);
                break;
            }
            return compact(record);
        }

        std::lock_guard<std::mutex> lock(m_waitTaskMutex);
        int matching = 0;
        // Points into m_waitDownTask, so the lock must be held until the record is built from it.
        const stuTaskInfo *last = nullptr;
        for (const auto &entry : m_waitDownTask) {
            if (entry.second.videoVsid == id) {
                ++matching;
                last = &entry.second;
            }
        }
        if (!last)
            return std::string();
        // Nothing of this set has started: three waiting episodes give "0/3" at "0KB/s". Title and
        // picture come from the last match.
        return compact(QJsonObject{{"itemId", QString::fromStdString(id)},
                                   {"itemPicture", QString::fromStdString(last->videoPic)},
                                   {"itemTitle", QString::fromStdString(last->videoTitle)},
                                   {"itemStatus", 2},
                                   {"itemPercent", QString::fromStdString(ratio(0, matching))},
                                   {"itemSpeed", QString::fromStdString(IntToDownSpeed(0))},
                                   {"itemIsVsVideo", 1},
                                   {"cdn_code", QString()}});
    } catch (const std::exception &e) {
        qDebug() << "[OrvaBusinessdata]" << "GetDownloadInfoById" << " line: " << __LINE__ << e.what();
        return std::string();
    }
}

// Gives empty text when the id is not in the started list or the engine has no status for it. The
// list stays locked during the engine calls.
std::string CUserCenterDownLoad::GetStartTaskIdInfo(const std::string &id)
{
    std::lock_guard<std::mutex> lock(m_startTaskMutex);
    for (const std::string &entry : m_startTaskList) {
        if (entry != id)
            continue;
        DownloadTaskStatus status {};
        if (m_pDownload && m_pDownload->GetTaskStatus(entry, status) == DL_OK)
            return ProgressItem(entry, status);
    }
    return std::string();
}

// Appends in list order without clearing `records` first; tasks whose status cannot be read are
// left out.
void CUserCenterDownLoad::GetStartTaskUIInfo(std::list<std::string> &records)
{
    std::lock_guard<std::mutex> lock(m_startTaskMutex);
    for (const std::string &entry : m_startTaskList) {
        DownloadTaskStatus status {};
        if (m_pDownload && m_pDownload->GetTaskStatus(entry, status) == DL_OK)
            records.push_back(ProgressItem(entry, status));
    }
}
