// The download list of the user center: all, finished or unfinished downloads, one entry per
// single video and one per video set.
#include "OrvaBusinessData/download/cusercenterdownload.h"

#include "OrvaBusinessData/common/commandreply.h"
#include "OrvaBusinessData/download/downloadseams.h"
#include "OrvaBusinessData/download/listedtasks.h"

#include <QDebug>
#include <QJsonArray>
#include <QJsonDocument>
#include <deque>
#include <map>

namespace {

enum Filter { All = 0, Finished = 1, Unfinished = 2 };

struct Tally
{
    int finished = 0;
    int total = 0;
};

struct Entry
{
    QJsonObject item;
    // Empty for a single video.
    std::string setId;
};

} // namespace

int CUserCenterDownLoad::LoadMydownloadData(InputMessage &message, CommandResult &result)
{
    if (!m_pDownload)
        return 1;
    if (!message.params.contains("mydownloadstate")) {
        setSuccess(result, false);
        return 1;
    }
    const int filter = message.params["mydownloadstate"].convert<int>();
    std::string text;
    if (!GetMyDownloadInfo(filter, text)) {
        setSuccess(result, false);
        return 1;
    }
    setSuccess(result, true);
    result->set("reqdownloadstate", filter);
    result->set("data", text);
    return 1;
}

bool CUserCenterDownLoad::GetMyDownloadInfo(const int &filter, std::string &text)
{
    try {
        std::map<std::string, Tally> tallies;
        // Newest walked first: the reply lists the reverse of the engine's order.
        std::deque<Entry> entries;
        walkListedTasks([&](const ListedTask &task) {
            const TaskDescription d = downloadjson::describe(task.info.duration, "GetMyDownloadInfo");
            const bool finished = task.status.percent == 100;
            if (d.setId.empty()) {
                if ((filter == Finished && !finished) || (filter == Unfinished && finished))
                    return;
            } else {
                const auto met = tallies.find(d.setId);
                if (met != tallies.end()) {
                    met->second.finished += finished ? 1 : 0;
                    ++met->second.total;
                    return;
                }
                tallies[d.setId] = Tally{finished ? 1 : 0, 1};
            }
            Entry entry;
            entry.setId = d.setId;
            entry.item = downloadjson::listedItem(
                task, d, downloadjson::pathExists(task.picture) ? task.picture : std::string());
            entry.item.insert("cs", QString());
            entries.push_front(entry);
        });

        const auto setType = downloadseams::services().setType;
        QJsonArray list;
        for (Entry &entry : entries) {
            if (entry.setId.empty()) {
                list.append(entry.item);
                continue;
            }
            const Tally &tally = tallies[entry.setId];
            const int total = tally.total + static_cast<int>(FindWaitDownloadVsTaskNum(entry.setId));
            if ((filter == Unfinished && tally.finished == total) || (filter == Finished && tally.finished != total))
                continue;
            entry.item.insert("itemPercent", QString::fromStdString(downloadjson::ratio(tally.finished, total)));
            entry.item.insert("cs", QString::fromStdString(setType(entry.setId)));
            list.append(entry.item);
        }
        text = QJsonDocument(list).toJson(QJsonDocument::Compact).toStdString();
        return true;
    } catch (const std::exception &e) {
        qDebug() << "[OrvaBusinessdata]" << "GetMyDownloadInfo" << " line: " << __LINE__ << e.what();
        return false;
    }
}
