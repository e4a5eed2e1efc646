// Turning a video the user picked into an engine task record: the membership check, the VDN
// answer, the choice of stream and the description text the other views read back.
#include "OrvaBusinessData/download/cusercenterdownload.h"

#include "Common/base/comcode.h"
#include "Common/base/comjson.h"
#include "Common/base/swallowed.h"
#include "OrvaBusinessData/download/downloadseams.h"

#include <QDebug>
#include <QJsonDocument>
#include <QJsonObject>
#include <cmath>
#include <exception>

namespace {

constexpr int kVdnOnDemand = 1;
constexpr int kDescriptionBitrate = 500000;

std::string compact(const QJsonObject &object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact).toStdString();
}

// A chapter's length in whole seconds as decimal text; the service sends it as a number or as
// text holding one.
std::string lengthText(const QJsonValue &duration)
{
    double seconds = 0;
    if (duration.isDouble()) {
        seconds = duration.toDouble();
    } else if (duration.isString()) {
        bool ok = false;
        seconds = duration.toString().trimmed().toDouble(&ok);
        if (!ok)
            seconds = 0;
    }
    if (!std::isfinite(seconds) || seconds < 0 || seconds > 9.0e15)
        seconds = 0;
    return std::to_string(static_cast<long long>(std::trunc(seconds)));
}

// The chapter list of the highest quality the answer offers.
QJsonArray chosenChapters(const QJsonObject &answer)
{
    if (!answer.contains(QLatin1String("video")))
        return QJsonArray();
    const QJsonObject video = answer.value(QLatin1String("video")).toObject();
    for (const char *key : {"chapters4", "chapters3", "chapters2", "chapters1", "chapters"}) {
        if (video.contains(QLatin1String(key)))
            return video.value(QLatin1String(key)).toArray();
    }
    return QJsonArray();
}

// The id names the task's folder under the download root.
bool usableTaskId(const std::string &id)
{
    return !id.empty() && id != "." && id != ".." && id.find('/') == std::string::npos
        && id.find('\\') == std::string::npos;
}

} // namespace

std::string CUserCenterDownLoad::GetDownloadVideoData(const std::string &videoId, const std::string &setId,
                                                      int &setType, const std::string &title)
{
    if (videoId.empty())
        return std::string();
    QJsonObject video;
    video.insert(QStringLiteral("videoId"), QString::fromStdString(videoId));
    video.insert(QStringLiteral("videoVsid"), QString::fromStdString(setId));
    video.insert(QStringLiteral("videoTitle"), QString::fromStdString(title));
    video.insert(QStringLiteral("videoSetType"), setType);
    video.insert(QStringLiteral("videoType"), 2);
    try {
        const DownloadServices services = downloadseams::services();
        std::string token;
        const QJsonObject info = QJsonDocument::fromJson(QByteArray::fromStdString(services.videoInfo(videoId))).object();
        if (comjson::textOrNumber(info.value(QLatin1String("vip_flag"))) > 0
            && !services.memberAuth(MEDIA_VIDEO_VOD, videoId, token)) {
            qDebug() << __FUNCTION__ << __LINE__ << "该视频观看无权益";
            return std::string();
        }
        // A video played from a list in the player (猜你喜欢, 看点) comes without a snapshot: its
        // page gave the rest of what the information holds, so the play never asked for it.
        const QString picture = info.value(QLatin1String("img")).toString();
        if (!picture.isEmpty())
            video.insert(QStringLiteral("videoSnapImg"), picture);
        const std::string url = services.vdnUrl(kVdnOnDemand, videoId, std::string());
        if (url.empty()) {
            qDebug() << __FUNCTION__ << __LINE__ << "vdn url is empty.";
            return std::string();
        }
        const std::pair<std::string, OrvaError> reply = services.vdnInfo(url, token);
        // Without an answer there is nothing to fetch: a task made from it would be reported
        // finished at once.
        if (reply.second.getHttpStatus() != 200 || reply.first.empty())
            return std::string();
        QJsonParseError error;
        const QJsonDocument body = QJsonDocument::fromJson(QByteArray::fromStdString(reply.first), &error);
        if (error.error != QJsonParseError::NoError || !body.isObject()) {
            qDebug() << "[OrvaBusinessdata]" << __FUNCTION__ << __LINE__ << "****VDN parse failed2";
            return std::string();
        }
        const QJsonObject answer = body.object();
        const QJsonArray chapters = chosenChapters(answer);
        if (chapters.isEmpty())
            return std::string();
        QJsonObject stream;
        if (answer.contains(QLatin1String("play_channel")))
            stream.insert(QStringLiteral("play_channel"), answer.value(QLatin1String("play_channel")));
        if (answer.contains(QLatin1String("column")))
            stream.insert(QStringLiteral("columnId"), answer.value(QLatin1String("column")));
        stream.insert(QStringLiteral("chapters"), chapters);
        const QJsonObject cdn = answer.value(QLatin1String("hls_cdn_info")).toObject();
        if (cdn.contains(QLatin1String("cdn_code")))
            stream.insert(QStringLiteral("cdn_code"), cdn.value(QLatin1String("cdn_code")));
        video.insert(QStringLiteral("mp4info"), stream);
        const std::string text = compact(video);
        qDebug() << "[OrvaBusinessdata]" << __FUNCTION__ << __LINE__ << "****VDN response info:"
                 << QString::fromStdString(text);
        return text;
    } catch (const std::exception &e) {
        qDebug() << "[OrvaBusinessdata]" << __FUNCTION__ << __LINE__ << "****VDN parse failed2" << e.what();
    } catch (...) {
        logSwallowed("CUserCenterDownLoad::GetDownloadVideoData", QStringLiteral("VDN parse"));
    }
    return std::string();
}

bool CUserCenterDownLoad::VideoStrToStruct(const std::string &text, DownloadTaskInfo &info, const std::string &cover)
{
    try {
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(text), &error);
        if (error.error != QJsonParseError::NoError) {
            qDebug() << "[OrvaBusinessdata]" << "VideoStrToStruct" << __LINE__ << error.errorString();
            return false;
        }
        if (!document.isObject())
            return false;
        const QJsonObject video = document.object();
        const std::string videoId = comjson::text(video.value(QLatin1String("videoId")));
        const std::string setId = comjson::text(video.value(QLatin1String("videoVsid")));
        const std::string setImage = comjson::text(video.value(QLatin1String("videoSetImg")));
        const std::string setTitle = comjson::text(video.value(QLatin1String("videoSetTitle")));
        const std::string title = comjson::text(video.value(QLatin1String("videoTitle")));
        const qint64 index = comjson::number(video.value(QLatin1String("videoIndex")));
        const std::string column = video.contains(QLatin1String("isColumnVideo"))
                                       ? comjson::text(video.value(QLatin1String("isColumnVideo")))
                                       : std::string("0");
        if (!usableTaskId(videoId))
            return false;

        const std::string shown = column == "1" && title.find(setTitle) == std::string::npos
            ? setTitle + " " + title
            : title;
        info.taskId = videoId;
        info.videoId = videoId;
        info.setId = setId;
        info.title = ComCode::utf82ansi(shown);
        info.setTitle = !setId.empty() && setId != videoId && !setTitle.empty() ? ComCode::utf82ansi(setTitle)
                                                                              : info.title;

        QJsonObject description;
        description.insert(QStringLiteral("videoTitle"), QString::fromStdString(shown));
        description.insert(QStringLiteral("videoVsid"), QString::fromStdString(setId));
        description.insert(QStringLiteral("videoIndex"), static_cast<double>(index));
        description.insert(QStringLiteral("videoSetImg"), QString::fromStdString(setImage));
        description.insert(QStringLiteral("videoSetTitle"), QString::fromStdString(setTitle));
        description.insert(QStringLiteral("isColumnVideo"), QString::fromStdString(column));
        const QJsonObject stream = video.value(QLatin1String("mp4info")).toObject();
        if (stream.contains(QLatin1String("cdn_code")))
            description.insert(QStringLiteral("cdn_code"),
                               QString::fromStdString(comjson::text(stream.value(QLatin1String("cdn_code")))));
        if (stream.contains(QLatin1String("play_channel")))
            description.insert(QStringLiteral("play_channel"),
                               QString::fromStdString(comjson::text(stream.value(QLatin1String("play_channel")))));
        if (stream.contains(QLatin1String("columnId")))
            description.insert(QStringLiteral("columnId"), stream.value(QLatin1String("columnId")));
        QJsonArray lengths;
        if (stream.contains(QLatin1String("chapters"))) {
            info.coverImage = cover.empty() ? comjson::text(video.value(QLatin1String("videoSnapImg"))) : cover;
            for (const QJsonValue &chapter : stream.value(QLatin1String("chapters")).toArray()) {
                const QJsonObject entry = chapter.toObject();
                info.segments.push_back(comjson::text(entry.value(QLatin1String("url"))));
                QJsonObject length;
                length.insert(QStringLiteral("length"),
                              QString::fromStdString(lengthText(entry.value(QLatin1String("duration")))));
                lengths.append(length);
            }
            description.insert(QStringLiteral("bitrate"), kDescriptionBitrate);
        }
        description.insert(QStringLiteral("duration"), lengths);
        info.duration = compact(description);
        return true;
    } catch (const std::exception &e) {
        qDebug() << "[OrvaBusinessdata]" << "VideoStrToStruct" << __LINE__ << e.what();
        return false;
    }
}

std::string CUserCenterDownLoad::ReplaceInvalidTitle(std::string &title)
{
    static const std::string kRemoved = " \"/:*;<>?\\|";
    std::string clean;
    clean.reserve(title.size());
    for (char c : title) {
        if (kRemoved.find(c) == std::string::npos)
            clean.push_back(c);
    }
    return clean;
}
