// Videos waiting to be resolved into engine tasks, and the wait file that keeps them across
// runs. The file mirrors the queue after every change, so a crash loses none of them.
#include "OrvaBusinessData/download/cusercenterdownload.h"

#include "Common/base/comfile.h"
#include "Common/base/comjson.h"
#include "Common/base/swallowed.h"
#include "Common/config/comconfig.h"
#include "Common/toolkit/comtool.h"
#include "OrvaBusinessData/download/listedtasks.h"

#include <QDebug>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cctype>
#include <stdexcept>

namespace {

const char *const kTextKeys[] = {"videoId", "videoVsid", "videoTitle", "videoPic", "videoSetImg", "videoSetTitle"};

// A value of a wait record as text (comjson::kOrderText); a record with a value of no text
// form fails the whole list.
std::string orderText(const QJsonObject &object, const char *key)
{
    return comjson::utf8(comjson::requiredText(object, key, comjson::kOrderText));
}

// The leading decimal digits of the order's text; 0 without any.
int leadingIndex(const std::string &text)
{
    long long value = 0;
    size_t i = 0;
    const bool negative = !text.empty() && text[0] == '-';
    if (negative)
        ++i;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])) && value < 1000000000LL; ++i)
        value = value * 10 + (text[i] - '0');
    return static_cast<int>(negative ? -value : value);
}

stuTaskInfo recordOf(const QJsonObject &object)
{
    stuTaskInfo info;
    info.videoId = orderText(object, "videoId");
    info.videoVsid = orderText(object, "videoVsid");
    info.videoTitle = orderText(object, "videoTitle");
    info.videoPic = orderText(object, "videoPic");
    info.videoSetImg = orderText(object, "videoSetImg");
    info.videoSetTitle = orderText(object, "videoSetTitle");
    info.videoIndex = downloadjson::episodeIndex(object.value(QLatin1String("videoIndex")));
    return info;
}

} // namespace

std::string CUserCenterDownLoad::waitFilePath() const
{
    return ComConfig::instance()->getUserDataDir().toStdString() + "/waitdownloadmsg.txt";
}

void CUserCenterDownLoad::writeWaitFileLocked()
{
    QJsonArray records;
    for (const auto &entry : m_waitDownTask) {
        const stuTaskInfo &info = entry.second;
        records.append(QJsonObject{{"videoId", QString::fromStdString(info.videoId)},
                                   {"videoIndex", info.videoIndex},
                                   {"videoPic", QString::fromStdString(info.videoPic)},
                                   {"videoSetImg", QString::fromStdString(info.videoSetImg)},
                                   {"videoSetTitle", QString::fromStdString(info.videoSetTitle)},
                                   {"videoTitle", QString::fromStdString(info.videoTitle)},
                                   {"videoVsid", QString::fromStdString(info.videoVsid)}});
    }
    const QString text = QString::fromUtf8(QJsonDocument(records).toJson(QJsonDocument::Compact));
    if (!ComFile::writeContent(QString::fromStdString(waitFilePath()), text, false))
        qDebug() << "[OrvaBusinessdata]" << "writeWaitFile" << " line: " << __LINE__ << "cannot write"
                 << QString::fromStdString(waitFilePath());
}

void CUserCenterDownLoad::AddWaitDownTask(const std::string &videoId, const stuTaskInfo &info)
{
    std::lock_guard<std::mutex> lock(m_waitTaskMutex);
    if (m_waitDownTask.emplace(videoId, info).second)
        writeWaitFileLocked();
}

void CUserCenterDownLoad::DelWaitDownTask(const std::string &videoId)
{
    std::lock_guard<std::mutex> lock(m_waitTaskMutex);
    if (m_waitDownTask.erase(videoId))
        writeWaitFileLocked();
}

void CUserCenterDownLoad::DelAllVsVideoWaitDownTask(const std::string &setId)
{
    std::lock_guard<std::mutex> lock(m_waitTaskMutex);
    bool removed = false;
    for (auto it = m_waitDownTask.begin(); it != m_waitDownTask.end();) {
        if (it->second.videoVsid == setId) {
            it = m_waitDownTask.erase(it);
            removed = true;
        } else {
            ++it;
        }
    }
    if (removed)
        writeWaitFileLocked();
}

bool CUserCenterDownLoad::FindTaskInWaitDownTask(const std::string &videoId)
{
    std::lock_guard<std::mutex> lock(m_waitTaskMutex);
    return m_waitDownTask.count(videoId) != 0;
}

std::uint32_t CUserCenterDownLoad::FindWaitDownloadVsTaskNum(const std::string &setId)
{
    std::lock_guard<std::mutex> lock(m_waitTaskMutex);
    std::uint32_t count = 0;
    for (const auto &entry : m_waitDownTask)
        count += entry.second.videoVsid == setId;
    return count;
}

bool CUserCenterDownLoad::WaitTaskIsHaveVsidtask(const std::string &setId)
{
    std::lock_guard<std::mutex> lock(m_waitTaskMutex);
    for (const auto &entry : m_waitDownTask) {
        if (entry.second.videoVsid == setId)
            return true;
    }
    return false;
}

std::map<std::string, stuTaskInfo> CUserCenterDownLoad::waitQueue() const
{
    std::lock_guard<std::mutex> lock(m_waitTaskMutex);
    return m_waitDownTask;
}

std::uint32_t CUserCenterDownLoad::delTaskOrWaitDOwnTask(const std::string &id)
{
    if (m_pDownload) {
        DownloadTaskInfo info;
        if (m_pDownload->GetTaskInfo(id, info) == DL_OK)
            return static_cast<std::uint32_t>(DelTask(id));
    }
    {
        std::lock_guard<std::mutex> lock(m_waitTaskMutex);
        if (m_waitDownTask.erase(id)) {
            writeWaitFileLocked();
            return 0;
        }
    }
    return static_cast<std::uint32_t>(DelTask(id));
}

void CUserCenterDownLoad::BeginLocalWaitDownTask()
{
    const std::string text = ComFile::getFileContent(QString::fromStdString(waitFilePath()), false).toStdString();
    if (text.empty() || text == "[]")
        return;
    try {
        QJsonArray records;
        if (!ComTool::getJsonArray(QString::fromStdString(text), records))
            return;
        for (const QJsonValue &element : records) {
            if (!element.isObject())
                return;
            const stuTaskInfo info = recordOf(element.toObject());
            AddWaitDownTask(info.videoId, info);
        }
    } catch (const std::exception &e) {
        // The records read so far stay queued (and in the file); they are resolved next run.
        qDebug() << "[OrvaBusinessdata]" << "BeginLocalWaitDownTask" << " line: " << __LINE__ << e.what();
        return;
    }
    if (waitQueue().empty())
        return;
    m_workers.start([this, text] { ThreadAddWaitDownloadTask(text); });
}

void CUserCenterDownLoad::ThreadAddWaitDownloadTask(const std::string &text)
{
    try {
        QJsonArray records;
        if (!ComTool::getJsonArray(QString::fromStdString(text), records))
            throw std::runtime_error("the wait file is not an array");
        for (const QJsonValue &element : records) {
            if (m_workers.stopping())
                return;
            if (!element.isObject())
                throw std::runtime_error("a wait record is not an object");
            const QJsonObject object = element.toObject();
            for (const char *key : kTextKeys)
                orderText(object, key);
            const std::string videoId = orderText(object, "videoId");
            const int order = object.value(QLatin1String("videoIndex")).isDouble()
                                  ? static_cast<int>(object.value(QLatin1String("videoIndex")).toDouble())
                                  : leadingIndex(orderText(object, "videoIndex"));
            int setType = 1;
            const std::string resolved =
                GetDownloadVideoData(videoId, orderText(object, "videoVsid"), setType, orderText(object, "videoTitle"));
            // The manager is going: the record stays queued for the next run.
            if (m_workers.stopping())
                return;
            try {
                AddTask(
                    textForAdd(resolved, order, orderText(object, "videoSetImg"), orderText(object, "videoSetTitle")),
                    orderText(object, "videoPic"));
            } catch (const std::exception &e) {
                qDebug() << "[OrvaBusinessdata]" << "ThreadAddWaitDownloadTask" << " line: " << __LINE__ << e.what();
            }
            DelWaitDownTask(videoId);
        }
    } catch (const std::exception &e) {
        qDebug() << "[OrvaBusinessdata]" << "ThreadAddWaitDownloadTask" << " line: " << __LINE__ << e.what();
    } catch (...) {
        logSwallowed("CUserCenterDownLoad::ThreadAddWaitDownloadTask");
    }
}
