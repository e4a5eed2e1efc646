#include "OrvaMain/qmlmodel/socialreturnpage.h"

#include <QHostAddress>
#include <QUrl>
#include <QUrlQuery>

namespace {

bool isLoopbackHost(const QString &host)
{
    QHostAddress address;
    if (address.setAddress(host))
        return address.isLoopback();
    return host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0;
}

bool secureOrLoopback(const QUrl &address)
{
    const QString scheme = address.scheme();
    return scheme == QLatin1String("https") || (scheme == QLatin1String("http") && isLoopbackHost(address.host()));
}

// A value is read up to its first NUL byte.
QString cookieValue(const QNetworkCookie &cookie)
{
    return QString::fromUtf8(cookie.value().constData());
}

} // namespace

bool SocialReturnPage::matches(SocialService service, const QUrl &address, const QString &expectedHost)
{
    if (!address.isValid() || expectedHost.isEmpty() || !secureOrLoopback(address))
        return false;
    if (address.host().compare(expectedHost, Qt::CaseInsensitive) != 0)
        return false;
    // Encoded as received: an escaped character is not the marker's character.
    const QString path = address.path(QUrl::FullyEncoded);
    if (service == SocialService::WeChat) {
        return path == QLatin1String("/OauthClientWeixin/callback.do") &&
               !QUrlQuery(address).queryItemValue(QStringLiteral("code")).isEmpty();
    }
    return path.endsWith(QLatin1String("/ssologin.html"));
}

bool SocialReturnPage::domainCovers(const QString &cookieDomain, const QString &host)
{
    QString domain = cookieDomain;
    if (domain.startsWith(QLatin1Char('.')))
        domain.remove(0, 1);
    if (domain.isEmpty() || host.isEmpty())
        return false;
    if (domain.compare(host, Qt::CaseInsensitive) == 0)
        return true;
    // An address has no parent domains: "0.0.1" is no domain of 127.0.0.1.
    if (!QHostAddress(host).isNull())
        return false;
    return domain.contains(QLatin1Char('.')) &&
           host.endsWith(QLatin1Char('.') + domain, Qt::CaseInsensitive);
}

SocialReturnPage::LoginCookies SocialReturnPage::loginCookies(const QList<QNetworkCookie> &cookies,
                                                              const QString &host)
{
    LoginCookies found;
    for (const QNetworkCookie &cookie : cookies) {
        if (!domainCovers(cookie.domain(), host))
            continue;
        if (cookie.name() == "userSeqId")
            found.userId = cookieValue(cookie);
        else if (cookie.name() == "verifycode")
            found.verifyCode = cookieValue(cookie);
    }
    return found;
}

QString SocialReturnPage::forLog(const QUrl &address)
{
    return address.toString(QUrl::RemoveUserInfo | QUrl::RemovePort | QUrl::RemoveQuery | QUrl::RemoveFragment);
}
