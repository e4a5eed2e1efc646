/*
 * Builds and sends the GET requests of the playlist sources and formats their log lines. A
 * parameterised request goes through send, while document takes a bare address and asks
 * isWebAddress first; both use the same ten-second limit.
 */
#include "OrvaBusinessData/playlistadvert/playlistfetch.h"

#include "Common/config/urlmanager.h"
#include "Common/nettool/comnettool.h"

#include <QDebug>
#include <QUrl>

namespace {
constexpr long kTimeoutSeconds = 10;
}

CDealHttpData PlaylistFetch::setListRequest()
{
    return UrlManager::instance()->getMainUrl(UrlManager::PLAYER_GET_VIDEOLIST_BYVSETID, 1);
}

std::string PlaylistFetch::send(const CDealHttpData &request)
{
    return ComNetTool::GetHttpInfo(request.getMainUrlAndData(), "GET", kTimeoutSeconds, std::string());
}

std::string PlaylistFetch::document(const std::string &address)
{
    if (!isWebAddress(address))
        return std::string();
    return ComNetTool::GetHttpInfo(address, "GET", kTimeoutSeconds, std::string());
}

bool PlaylistFetch::isWebAddress(const std::string &address)
{
    // Strict mode rejects malformed text instead of repairing it. A relative path then fails for
    // its empty scheme, and an address without a host fails the last test.
    const QUrl url(QString::fromStdString(address), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
           && !url.host().isEmpty();
}

void PlaylistFetch::log(const char *function, int line, const std::string &message)
{
    qDebug() << "[OrvaBusinessdata]" << function << " line: " << line << message.c_str();
}
