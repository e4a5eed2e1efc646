// The episodes of one video set, in episode order, and the set's combined progress: from the
// engine's tasks and the wait queue.
#include "OrvaBusinessData/download/cusercenterdownload.h"

#include "Common/base/comjson.h"
#include "OrvaBusinessData/common/commandreply.h"
#include "OrvaBusinessData/download/listedtasks.h"

#include <QDebug>
#include <QJsonArray>
#include <QJsonDocument>
#include <cstdint>
#include <map>
#include <stdexcept>

bool CUserCenterDownLoad::GetVsidDownloadlist(InputMessage &message, CommandResult &result)
{
    if (!message.params.contains("downloadvsid")) {
        setSuccess(result, false);
        return true;
    }
    const std::string setId = message.params["downloadvsid"].convert<std::string>();
    std::string text;
    if (!GetVsidTaskMsg(setId, text)) {
        setSuccess(result, false);
        return true;
    }
    setSuccess(result, true);
    result->set("reqdownlaodvsid", setId);
    result->set("reqvsdownlaodlistdata", text);
    return true;
}

bool CUserCenterDownLoad::GetVsidTaskMsg(const std::string &setId, std::string &text)
{
    try {
        std::map<std::int32_t, QJsonObject> episodes;
        int last = 0;
        walkListedTasks([&](const ListedTask &task) {
            std::string title = task.info.duration;
            std::string taskSet;
            int index = last;
            try {
                const QJsonObject description = downloadjson::descriptionObject(task.info.duration);
                if (description.contains(QLatin1String("videoTitle")))
                    title = comjson::utf8(comjson::optionalText(description, "videoTitle", comjson::kStringText));
                taskSet = comjson::utf8(comjson::optionalText(description, "videoVsid", comjson::kStringText));
                index = description.contains(QLatin1String("videoIndex"))
                    ? downloadjson::episodeIndex(description.value(QLatin1String("videoIndex")))
                    : last + 1;
            } catch (const std::exception &e) {
                qDebug() << "[OrvaBusinessdata]" << "GetVsidTaskMsg" << " line: " << __LINE__ << e.what();
                title = task.info.duration;
                taskSet.clear();
                index = last;
            }
            if (taskSet.empty() || taskSet != setId) {
                last = index;
                return;
            }
            // Two episodes with one number: the later walked takes the next free one.
            while (episodes.count(index))
                ++index;
            episodes[index] = QJsonObject{{"itemId", QString::fromStdString(task.id)},
                                          {"itemIsVsVideo", 0},
                                          {"itemPercent", QString::number(static_cast<int>(task.status.percent))},
                                          {"itemPicture", QString::fromStdString(task.picture)},
                                          {"itemSpeed", QString::fromStdString(IntToDownSpeed(task.status.speed))},
                                          {"itemStatus", ItemStatus(task.status)},
                                          {"itemTitle", QString::fromStdString(title)}};
            downloadjson::addFailReason(episodes[index], task.status);
            last = index;
        });
        {
            std::lock_guard<std::mutex> lock(m_waitTaskMutex);
            for (const auto &entry : m_waitDownTask) {
                const stuTaskInfo &record = entry.second;
                // A video the engine already holds is listed once, as its task.
                if (record.videoVsid != setId || episodes.count(record.videoIndex))
                    continue;
                episodes[record.videoIndex] = QJsonObject{{"itemId", QString::fromStdString(record.videoId)},
                                                          {"itemIsVsVideo", 0},
                                                          {"itemPercent", QString::fromStdString(record.itemPercent)},
                                                          {"itemPicture", QString::fromStdString(record.videoPic)},
                                                          {"itemSpeed", QString::fromStdString(record.itemSpeed)},
                                                          {"itemStatus", record.itemStatus},
                                                          {"itemTitle", QString::fromStdString(record.videoTitle)}};
            }
        }
        QJsonArray list;
        for (const auto &episode : episodes)
            list.append(episode.second);
        text = QJsonDocument(list).toJson(QJsonDocument::Compact).toStdString();
        return true;
    } catch (const std::exception &e) {
        qDebug() << "[OrvaBusinessdata]" << "GetVsidTaskMsg" << " line: " << __LINE__ << e.what();
        return false;
    }
}

bool CUserCenterDownLoad::GetVsidDownloadSpeed(InputMessage &message, CommandResult &result)
{
    if (!m_pDownload)
        return true;
    const std::string setId = message.params.contains("downloadspeedvsid")
        ? message.params["downloadspeedvsid"].convert<std::string>()
        : std::string();
    if (setId.empty()) {
        setSuccess(result, false);
        return true;
    }
    int finished = 0;
    int total = 0;
    long long speed = 0;
    bool running = false;
    bool waiting = false;
    bool unfinished = false;
    walkListedTasks([&](const ListedTask &task) {
        try {
            const QJsonObject description = downloadjson::descriptionObject(task.info.duration);
            if (!description.contains(QLatin1String("videoVsid")))
                throw std::runtime_error("the description has no videoVsid");
            if (comjson::utf8(comjson::optionalText(description, "videoVsid", comjson::kStringText)) != setId)
                return;
        } catch (const std::exception &e) {
            qDebug() << "[OrvaBusinessdata]" << "GetVsidDownloadSpeed" << " line: " << __LINE__ << e.what();
            return;
        }
        ++total;
        finished += task.status.percent == 100 ? 1 : 0;
        speed += task.status.speed;
        running = running || task.status.running;
        waiting = waiting || task.status.userData[0] == 1;
        unfinished = unfinished || task.status.percent != 100;
    });
    const int queued = static_cast<int>(FindWaitDownloadVsTaskNum(setId));
    total += queued;
    // Episodes still queued are not finished: the set still downloads.
    const int status = running ? 0 : waiting ? 2 : unfinished ? 1 : queued > 0 ? 0 : 3;
    const int shownSpeed = speed > INT32_MAX ? INT32_MAX : static_cast<int>(speed);
    const QJsonObject progress{{"itemId", QString::fromStdString(setId)},
                               {"itemPercent", QString::fromStdString(downloadjson::ratio(finished, total))},
                               {"itemSpeed", QString::fromStdString(IntToDownSpeed(shownSpeed))},
                               {"itemStatus", status}};
    setSuccess(result, true);
    result->set("reqdownloadspeedvsid", setId);
    result->set("reqvsdownloadspeeddata", downloadjson::compact(progress));
    return true;
}
