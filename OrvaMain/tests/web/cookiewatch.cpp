/*
 * Mirrors a cookie store in a list by following its signals, so cookies() is only as current as
 * the signals delivered so far.
 */
#include "OrvaMain/tests/web/cookiewatch.h"

#include <QWebEngineCookieStore>

CookieWatch::CookieWatch(QWebEngineCookieStore *store, QObject *parent)
    : QObject(parent), m_store(store)
{
    if (!m_store)
        return;
    // Connected before the load below, which reports the stored cookies through cookieAdded.
    connect(m_store, &QWebEngineCookieStore::cookieAdded, this, &CookieWatch::added);
    connect(m_store, &QWebEngineCookieStore::cookieRemoved, this, &CookieWatch::removed);
    // What the store held before the watch began.
    m_store->loadAllCookies();
}

QStringList CookieWatch::cookies() const
{
    QStringList held;
    for (const QNetworkCookie &cookie : m_cookies)
        held << QString::fromUtf8(cookie.name() + '=' + cookie.value()) + '@' + cookie.domain();
    return held;
}

void CookieWatch::added(const QNetworkCookie &cookie)
{
    // A cookie set again replaces its old entry: name, domain and path identify it, not its value.
    removed(cookie);
    m_cookies.append(cookie);
}

void CookieWatch::removed(const QNetworkCookie &cookie)
{
    // Backwards, so that removeAt() does not shift entries still to be checked.
    for (int i = m_cookies.size() - 1; i >= 0; --i) {
        if (m_cookies.at(i).hasSameIdentifier(cookie))
            m_cookies.removeAt(i);
    }
}
