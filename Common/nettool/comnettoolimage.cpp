// Video information, screenshot addresses and downloads of pictures (or any file) to disk.
#include "Common/nettool/comnettool.h"

#include "Common/base/comcode.h"
#include "Common/config/comserverconfig.h"
#include "Common/config/urlmanager.h"
#include "Common/toolkit/comtool.h"

#include <QByteArray>
#include <QFile>
#include <QJsonObject>
#include <QSaveFile>
#include <cstdio>

namespace {

constexpr long kInfoTimeout = 10;
constexpr int kDownloadTimeout = 10;

std::string queryValue(const std::string &text)
{
    return QByteArray::fromStdString(text).toPercentEncoding().toStdString();
}

std::string applyPictureScheme(const std::string &address)
{
    if (ComServerConfig::instance()->get_pic_use_https() && address.compare(0, 7, "http://") == 0)
        return "https://" + address.substr(7);
    return address;
}

std::string screenshotBase()
{
    return UrlManager::instance()->getMainUrl(UrlManager::LIVE_VIDEO_IMG_URL, 1).getMainUrlAndData();
}

// The leading decimal digits of a text as a number; 0 when there are none.
int leadingNumber(const std::string &text)
{
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            break;
        value = value * 10 + (c - '0');
    }
    return value;
}

// Runs one download into a temporary file beside `path` and renames it over `path` only after
// a complete 200 reply; otherwise nothing is left at `path`, not even an older file.
bool downloadToFile(const CNetworkRequest &request, const std::string &path, HttpHeaderList *headers)
{
    const QString target = QString::fromStdString(path);
    QSaveFile file(target);
    // Pictures land in the user's data and download folders: the user's alone.
    bool ok = file.open(QIODevice::WriteOnly)
              && file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (ok) {
        const CHttpResponse response = ComNetTool::HttpRequestToDevice(request, &file);
        ok = response.getHttpStatus() == 200;
        if (ok && headers)
            *headers = response.getHeaderList();
        ok = ok && file.commit();
    }
    if (!ok) {
        file.cancelWriting();
        QFile::remove(target);
    }
    return ok;
}

} // namespace

std::string ComNetTool::GetVideoInfo(const std::string &videoId)
{
    CDealHttpData data = UrlManager::instance()->getMainUrl(UrlManager::API_RAVO_VIDEO_INFO_URL, 1);
    data.putData("guid", queryValue(videoId));
    data.putData("serviceId", "roveda");
    return GetHttpInfo(data.getMainUrlAndData(), "GET", kInfoTimeout, std::string());
}

bool ComNetTool::GetVideoImgAndPlayUrl(const std::string &videoId, std::string &imgUrl, std::string &playUrl)
{
    QJsonObject reply;
    if (!ComTool::getJsonObject(QString::fromStdString(GetVideoInfo(videoId)), reply))
        return false;
    if (videoId.size() == 36) {
        const QJsonObject data = reply.value(QLatin1String("data")).toObject();
        if (data.contains(QLatin1String("thumbpath")))
            imgUrl = applyPictureScheme(data.value(QLatin1String("thumbpath")).toString().toStdString());
        playUrl.clear();
        return true;
    }
    if (reply.contains(QLatin1String("img")))
        imgUrl = reply.value(QLatin1String("img")).toString().toStdString();
    if (reply.contains(QLatin1String("url")))
        playUrl = reply.value(QLatin1String("url")).toString().toStdString();
    imgUrl = applyPictureScheme(imgUrl);
    return true;
}

std::string ComNetTool::GetLiveVideoImg(const std::string &channel)
{
    std::string address = screenshotBase();
    ComCode::Replace(address, CHANNEL_SIGN, queryValue(channel));
    return address;
}

std::string ComNetTool::GetLookBackVideoImg(const std::string &programKey, const std::string &channel)
{
    if (programKey.size() < channel.size()
        || (!channel.empty() && programKey.find(channel) == std::string::npos))
        return std::string();
    const std::string time = programKey.substr(channel.size());
    // Without year, month, day and hour there is no picture to name.
    if (time.size() < 10)
        return std::string();
    char text[64];
    std::snprintf(text, sizeof text, "%4d-%02d-%02d %02d:%02d:%02d_+0000", leadingNumber(time.substr(0, 4)),
                  leadingNumber(time.substr(4, 2)), leadingNumber(time.substr(6, 2)),
                  leadingNumber(time.substr(8, 2)), leadingNumber(time.substr(10, 2)), 0);

    // The configured address may be the live picture template; look-back pictures live in its folder.
    std::string base = screenshotBase();
    const size_t slash = base.rfind('/');
    if (slash != std::string::npos && base.find(CHANNEL_SIGN, slash) != std::string::npos)
        base.erase(slash);
    return base + "/" + queryValue(channel) + "_01.png?livingrnd=" + text;
}

bool ComNetTool::SaveNetImage(const std::string &url, const std::string &path)
{
    if (url.empty() || path.empty())
        return false;
    return downloadToFile(CNetworkRequest(url, "GET", kDownloadTimeout), path, nullptr);
}

std::pair<bool, HttpHeaderList> ComNetTool::SaveNetImage(const QNetworkRequest &request, const std::string &body,
                                                         const std::string &path)
{
    const std::string url = request.url().toEncoded().toStdString();
    if (url.empty() || path.empty())
        return {false, HttpHeaderList()};
    CNetworkRequest transfer(url, body.empty() ? "GET" : "POST", kDownloadTimeout);
    transfer.setPostData(body);
    const QList<QByteArray> names = request.rawHeaderList();
    for (const QByteArray &name : names)
        transfer.putHeader(name.toStdString(), request.rawHeader(name).toStdString());
    HttpHeaderList headers;
    if (!downloadToFile(transfer, path, &headers))
        return {false, HttpHeaderList()};
    return {true, headers};
}
