#pragma once

#include <QList>
#include <QNetworkCookie>
#include <QString>

class QUrl;

enum class SocialService { QQ, Weibo, WeChat };

// Decides whether an address the outside-login web view reached is the user-center site's
// return page, and picks the two login cookies that site set. Only the expected host counts:
// a page elsewhere whose address merely mentions the marker, or a same-name cookie of another
// site, must not log anyone in.
class SocialReturnPage
{
public:
    struct LoginCookies
    {
        QString userId;
        QString verifyCode;
    };

    // QQ and Weibo return to the registration site's host, on a path ending in "/ssologin.html";
    // WeChat to the passport host's callback with a non-empty "code". Both over https, or http
    // to a loopback host.
    static bool matches(SocialService service, const QUrl &address, const QString &expectedHost);

    // "userSeqId" and "verifycode" from cookies of the host or of a parent domain of it; a later
    // cookie of a name overrides an earlier one.
    static LoginCookies loginCookies(const QList<QNetworkCookie> &cookies, const QString &host);

    // The cookie's domain, one leading "." removed, is the host itself, or a parent domain of a
    // host name that has a "." in it.
    static bool domainCovers(const QString &cookieDomain, const QString &host);

    // What a log line may say of an address: scheme, host and path, never its query.
    static QString forLog(const QUrl &address);
};
