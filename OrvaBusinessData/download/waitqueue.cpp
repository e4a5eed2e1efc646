// Videos waiting to be resolved into engine tasks, and the wait file that keeps them across
// runs. The file mirrors the queue after every change, so a crash loses none of them.
#include "OrvaBusinessData/download/cusercenterdownload.h"

#include "Common/base/comfile.h"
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

// A value read as text: a string as it is, a number or a flag as written; anything else has
// no text form.
std::string textOf(const QJsonObject &object, const char *key)
{
    const QJsonValue value = object.value(QLatin1String(key));
    if (value.isString())
        return value.toString().toStdString();
    if (value.isBool())
        return value.toBool() ? "true" : "false";
    if (value.isDouble()) {
        const double number = value.toDouble();
        if (number == static_cast<double>(static_cast<long long>(number)))
            return std::to_string(static_cast<long long>(number));
        return QString::number(number, 'g', 17).toStdString();
    }
    throw std::runtime_error(std::string("no text for ") + key);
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
    info.videoId = textOf(object, "videoId");
    info.videoVsid = textOf(object, "videoVsid");
    info.videoTitle = textOf(object, "videoTitle");
    info.videoPic = textOf(object, "videoPic");
    info.videoSetImg = textOf(object, "videoSetImg");
    info.videoSetTitle = textOf(object, "videoSetTitle");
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
                textOf(object, key);
            const std::string videoId = textOf(object, "videoId");
            const int order = object.value(QLatin1String("videoIndex")).isDouble()
                ? static_cast<int>(object.value(QLatin1String("videoIndex")).toDouble())
                : leadingIndex(textOf(object, "videoIndex"));
            int setType = 1;
            const std::string resolved =
                GetDownloadVideoData(videoId, textOf(object, "videoVsid"), setType, textOf(object, "videoTitle"));
            // The manager is going: the record stays queued for the next run.
            if (m_workers.stopping())
                return;
            try {
                AddTask(textForAdd(resolved, order, textOf(object, "videoSetImg"), textOf(object, "videoSetTitle")),
                        textOf(object, "videoPic"));
            } catch (const std::exception &e) {
                qDebug() << "[OrvaBusinessdata]" << "ThreadAddWaitDownloadTask" << " line: " << __LINE__ << e.what();
            }
            DelWaitDownTask(videoId);
        }
    } catch (const std::exception &e) {
        qDebug() << "[OrvaBusinessdata]" << "ThreadAddWaitDownloadTask" << " line: " << __LINE__ << e.what();
    } catch (...) {
    }
}
