// AddDownloadVideoTask: the user picked one video, or several episodes, to download. One video is
// resolved at once; several wait in the wait queue for an add thread that resolves them in
// episode order.
#include "OrvaBusinessData/download/cusercenterdownload.h"

#include "Common/base/comjson.h"
#include "Common/base/swallowed.h"
#include "Common/nettool/comnettool.h"
#include "Common/toolkit/comtool.h"
#include "OrvaBusinessData/common/commandreply.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <stdexcept>

namespace {

// One entry of the request's JSON list, before its download data is resolved. With an empty setId,
// the add command uses the video's own id as the key of the record it returns.
struct PickedVideo
{
    std::string videoId;
    std::string setId;
    std::string title;
    std::string snapshot;
    int order = 0;
    std::string setImage;
    std::string setTitle;
};

PickedVideo pickedVideo(const QJsonObject &object)
{
    PickedVideo video;
    video.videoId = comjson::text(object.value(QLatin1String("videoId")));
    video.setId = comjson::text(object.value(QLatin1String("videoVsid")));
    video.title = comjson::text(object.value(QLatin1String("videoTitle")));
    video.snapshot = comjson::text(object.value(QLatin1String("videoSnapImg")));
    video.order = static_cast<int>(comjson::textOrNumber(object.value(QLatin1String("videoOrder"))));
    video.setImage = comjson::text(object.value(QLatin1String("videoSetImg")));
    video.setTitle = comjson::text(object.value(QLatin1String("videoSetTitle")));
    return video;
}

// The set id names the cover file: the service's text must not lead out of the set folder.
bool plainName(const std::string &name)
{
    // "s12" passes; "a/b", "a\b" and ".." do not. An embedded NUL is refused because C file calls
    // would end the path there.
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos
        && name.find('\\') == std::string::npos && name.find('\0') == std::string::npos;
}

} // namespace

// Adds the order, set picture and set title to the resolved JSON and returns it in compact form;
// insert replaces a value already stored under the same key. It throws when the text is not a JSON
// object, so the call belongs inside a try block, as in both add paths below.
std::string CUserCenterDownLoad::textForAdd(const std::string &resolvedText, int order, const std::string &setImage,
                                            const std::string &setTitle)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(resolvedText), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        throw std::runtime_error("the resolved video is not a JSON object: " + resolvedText);
    QJsonObject video = document.object();
    video.insert(QStringLiteral("videoIndex"), order);
    video.insert(QStringLiteral("videoSetImg"), QString::fromStdString(setImage));
    video.insert(QStringLiteral("videoSetTitle"), QString::fromStdString(setTitle));
    return QJsonDocument(video).toJson(QJsonDocument::Compact).toStdString();
}

// Returns the picture reference to keep with the task: the local cover when it is on disk or has
// just been fetched, otherwise setImage as it came. With download path "D:/dl", cleaned title
// "Show" and set id "s1", the cover is "D:/dl/Show/s1.jpg".
std::string CUserCenterDownLoad::saveSetCover(const std::string &setId, const std::string &setTitle,
                                              const std::string &setImage, std::set<std::string> &tried)
{
    if (!plainName(setId))
        return setImage;
    std::string title = setTitle;
    const std::string cleaned = ReplaceInvalidTitle(title);
    // This title would place the cover in the parent of the download folder.
    if (cleaned == "..")
        return setImage;
    const QString folder = QString::fromStdString(downloadPath() + "/" + cleaned);
    const std::string cover = folder.toStdString() + "/" + setId + ".jpg";
    if (!QFileInfo::exists(folder))
        QDir().mkdir(folder);
    const bool saved = QFileInfo::exists(QString::fromStdString(cover));
    // Comparing the first four characters lets both http and https addresses through; a local path
    // is not fetched, nor is a cover that is already on disk.
    if (setImage.compare(0, 4, "http") == 0 && !saved) {
        // One attempt per set and request: a failing picture server holds the command up once.
        if (tried.insert(setId).second && ComNetTool::SaveNetImage(setImage, cover))
            return cover;
        return setImage;
    }
    // An empty setImage stays empty even when a cover file exists.
    if (saved && !setImage.empty())
        return cover;
    return setImage;
}

// A single video is resolved and added on the calling thread, so "addownloadtaskmsg" carries the
// code of AddTask. Several are only queued here and left to a worker thread, and the reply goes
// out with code 0 without waiting for them. Each return gives 1; the page learns of a failure from
// the result's fields.
int CUserCenterDownLoad::AddDownloadVideoTask(InputMessage &message, CommandResult &result)
{
    if (!message.params.contains("videoid")) {
        setSuccess(result, false);
        return 1;
    }
    // This conversion stands outside the try block below: if it throws, handleMessage catches it
    // and answers with SUCCESS 0.
    const std::string text = message.params["videoid"].convert<std::string>();
    QJsonArray videos;
    if (text.empty() || !ComTool::getJsonArray(QString::fromStdString(text), videos)) {
        if (!text.empty())
            qDebug() << "AddDownloadVideoTask" << "line:" << __LINE__ << "json data: " << QString::fromStdString(text);
        setSuccess(result, false);
        return 1;
    }

    // Both are overwritten for each element, so after the loop they hold the values of the last
    // one. The record lookup and the add thread then use these for the whole list.
    std::string setKey;
    std::string setImage;
    std::int32_t addCode = 0;
    std::set<std::string> triedCovers;
    try {
        for (const QJsonValue &element : videos) {
            const PickedVideo video = pickedVideo(element.toObject());
            // Without a set there is no set folder to hold a cover, so the picture reference is
            // kept as given.
            if (video.setId.empty()) {
                setKey = video.videoId;
                setImage = video.setImage;
            } else {
                setKey = video.setId;
                setImage = saveSetCover(video.setId, video.setTitle, video.setImage, triedCovers);
            }
            if (videos.size() == 1) {
                int setType = 1;
                const std::string resolved = GetDownloadVideoData(video.videoId, video.setId, setType, video.title);
                QJsonObject parsed;
                if (!ComTool::getJsonObject(QString::fromStdString(resolved), parsed)) {
                    // Nothing was added: the page must not read this as a success.
                    addCode = -1;
                } else {
                    try {
                        addCode = static_cast<std::int32_t>(
                            AddTask(textForAdd(resolved, video.order, setImage, video.setTitle), video.snapshot));
                    } catch (const std::exception &e) {
                        qDebug() << "[OrvaBusinessdata]" << "AddDownloadVideoTask" << " line: " << __LINE__ << e.what();
                    }
                }
                // The command itself ran, so SUCCESS is 1; the page finds the refusal in the code
                // and the video concerned in "reqvideoid". This reply carries no "data" field.
                if (addCode == DL_FILE_ERROR) {
                    setSuccess(result, true);
                    result->set("reqvideoid", video.videoId);
                    result->set("addownloadtaskmsg", addCode);
                    return 1;
                }
                continue;
            }
            // Queued under the video id, the same key with which the add thread later takes the
            // entry out through DelWaitDownTask.
            stuTaskInfo info;
            info.videoId = video.videoId;
            info.videoVsid = video.setId;
            info.videoPic = video.snapshot;
            info.videoTitle = video.title;
            info.videoSetImg = setImage;
            info.videoSetTitle = video.setTitle;
            info.videoIndex = video.order;
            // A video the engine already has is met again by the add thread, which gets 105.
            if (!m_pDownload || !m_pDownload->HasExistTask(video.videoId.c_str()))
                AddWaitDownTask(video.videoId, info);
        }
    } catch (const std::exception &e) {
        qDebug() << "[OrvaBusinessdata]" << "AddDownloadVideoTask" << " line: " << __LINE__ << "error: " << e.what();
        setSuccess(result, false);
        return 1;
    }

    // Started after the loop, so every video is queued before the thread begins to take entries
    // out. The lambda copies text and setImage because these locals are gone once the command
    // returns; this stays valid because the destructor joins m_workers first.
    if (videos.size() >= 2)
        m_workers.start([this, text, setImage] { ThreadAddDownloadTask(text, setImage); });
    // With neither a set id nor a video id there is nothing to look up, and "data" is an empty
    // text.
    const std::string record = setKey.empty() ? std::string() : GetDownloadInfoById(setKey);
    setSuccess(result, true);
    result->set("reqvideoid", std::string());
    result->set("addownloadtaskmsg", addCode);
    result->set("data", record);
    return 1;
}

// Works from the request text again instead of the wait queue: it sorts the videos by order, then
// resolves and adds them one at a time. A video leaves the wait queue only after its turn, so an
// early return keeps it and those after it queued. The catch blocks keep exceptions from leaving
// the thread's body.
void CUserCenterDownLoad::ThreadAddDownloadTask(const std::string &videos, const std::string &setImage)
{
    try {
        QJsonArray list;
        if (!ComTool::getJsonArray(QString::fromStdString(videos), list) || list.isEmpty())
            return;
        // Episode order; an order already taken moves to the next free one.
        std::map<long long, PickedVideo> ordered;
        for (const QJsonValue &element : list) {
            if (!m_pDownload)
                return;
            PickedVideo video = pickedVideo(element.toObject());
            // Orders 3, 3, 4 get the keys 3, 4, 5. The key only sorts; AddTask still receives the
            // order the page sent.
            long long key = video.order;
            while (ordered.count(key))
                ++key;
            ordered.emplace(key, std::move(video));
        }
        // After one DL_FILE_ERROR the remaining videos are neither resolved nor added, only taken
        // off the wait queue, so the user gets a single notice instead of one per episode.
        bool refused = false;
        for (const auto &entry : ordered) {
            const PickedVideo &video = entry.second;
            // The manager is going: what is left stays queued for the next run.
            if (m_workers.stopping())
                return;
            if (!refused) {
                int setType = 1;
                const std::string resolved = GetDownloadVideoData(video.videoId, video.setId, setType, video.title);
                // The stop may have come while the video was being resolved; leaving before
                // AddTask and DelWaitDownTask keeps it queued.
                if (m_workers.stopping())
                    return;
                QJsonObject parsed;
                // An unreadable answer ends the whole run, with this video and the later ones
                // still in the wait queue.
                if (!ComTool::getJsonObject(QString::fromStdString(resolved), parsed)) {
                    qDebug() << "ThreadAddDownloadTask" << "line:" << __LINE__ << "json data: "
                             << QString::fromStdString(resolved);
                    return;
                }
                try {
                    const std::uint32_t code =
                        AddTask(textForAdd(resolved, video.order, setImage, video.setTitle), video.snapshot);
                    if (code == DL_FILE_ERROR) {
                        // Never started, so never counted: the notice alone.
                        DownloadTaskStatus status {};
                        status.errorCode = 1;
                        PostTaskFailNotice(video.videoId, code, status);
                        refused = true;
                    }
                } catch (const std::exception &e) {
                    qDebug() << "[OrvaBusinessdata]" << "ThreadAddDownloadTask" << " line: " << __LINE__ << e.what();
                }
            }
            // Also reached when AddTask refused the video or threw, so the queue does not offer
            // that video again.
            DelWaitDownTask(video.videoId);
        }
    } catch (const std::exception &e) {
        qDebug() << "[OrvaBusinessdata]" << "ThreadAddDownloadTask" << " line: " << __LINE__ << e.what();
    } catch (...) {
        logSwallowed("CUserCenterDownLoad::ThreadAddDownloadTask");
    }
}
