#include "OrvaBusinessData/playlistadvert/advertdata.h"

#include "Common/config/comconfig.h"
#include "Common/nettool/comnettool.h"

#include <QNetworkRequest>

namespace {

std::string render(const QList<QNetworkCookie> &cookies)
{
    std::string text;
    for (const QNetworkCookie &cookie : cookies)
        text += cookie.name().toStdString() + "=" + cookie.value().toStdString() + ";";
    return text;
}

} // namespace

std::string AdvertData::getAdCookie()
{
    std::lock_guard<std::mutex> lock(m_cookieMutex);
    return render(m_cookies->allCookies());
}

std::string AdvertData::getAdCookie(const QUrl &address)
{
    // The jar applies domain, path, Secure and expiry.
    std::lock_guard<std::mutex> lock(m_cookieMutex);
    return render(m_cookies->cookiesForUrl(address));
}

void AdvertData::setAdCookie(const QList<QNetworkCookie> &cookies)
{
    std::lock_guard<std::mutex> lock(m_cookieMutex);
    for (const QNetworkCookie &cookie : cookies) {
        // A reply never deletes a cookie; one without a scope cannot be kept safely.
        if (cookie.value().isEmpty() || cookie.domain().isEmpty())
            continue;
        m_cookies->insertCookie(cookie);
    }
    publishCookies();
}

void AdvertData::publishCookies()
{
    QByteArray text;
    for (const QNetworkCookie &cookie : m_cookies->allCookies()) {
        if (!text.isEmpty())
            text += '\n';
        text += cookie.toRawForm(QNetworkCookie::Full);
    }
    ComConfig::instance()->setAdCookie(QString::fromUtf8(text));
}

void AdvertData::setAdCookie(const std::string &text, CookieMap &map)
{
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find(';', start);
        if (end == std::string::npos) {
            addCookieToMap(text.substr(start), map);
            break;
        }
        addCookieToMap(text.substr(start, end - start), map);
        start = end + 1;
    }
}

void AdvertData::addCookieToMap(const std::string &piece, CookieMap &map)
{
    const std::size_t equals = piece.find('=');
    std::string name = equals == std::string::npos ? piece : piece.substr(0, equals);
    std::string value = equals == std::string::npos ? piece : piece.substr(equals + 1);
    trimSpace(name, ' ');
    trimSpace(value, ' ');
    map[name] = value;
}

void AdvertData::trimSpace(std::string &text, char blank)
{
    const std::size_t first = text.find_first_not_of(blank);
    if (first == std::string::npos) {
        text.clear();
        return;
    }
    text = text.substr(first, text.find_last_not_of(blank) - first + 1);
}

std::string AdvertData::requestWithCookies(const std::string &url, const std::string &userAgent, bool checkHops)
{
    QNetworkRequest request(QUrl(QString::fromStdString(url), QUrl::TolerantMode));
    if (!userAgent.empty())
        request.setRawHeader("User-Agent", QByteArray::fromStdString(userAgent));
    const std::string cookie = getAdCookie(request.url());
    if (!cookie.empty())
        request.setRawHeader("Cookie", QByteArray::fromStdString(cookie));
    QList<QNetworkCookie> replied;
    const std::string body = ComNetTool::GetHttpInfo(
        request, replied, std::string(), true, m_timeout,
        checkHops ? ComNetTool::HopCheck(&AdvertData::isReportAddressAllowed) : ComNetTool::HopCheck());
    if (!replied.isEmpty())
        setAdCookie(replied);
    return body;
}
