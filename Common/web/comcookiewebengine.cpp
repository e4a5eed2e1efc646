#include "Common/web/comcookiewebengine.h"

#include <QDebug>
#include <QWebEngineCookieStore>
#include <QWebEngineProfile>

ComCookieWebEngine::ComCookieWebEngine(QObject *parent)
    : ComCookieWebEngine(parent, QWebEngineProfile::defaultProfile()->cookieStore())
{
}

ComCookieWebEngine::ComCookieWebEngine(QObject *, QWebEngineCookieStore *store)
    : QNetworkCookieJar(nullptr)
    , m_store(store)
{
    if (m_store)
        connect(m_store, &QWebEngineCookieStore::cookieAdded, this, &ComCookieWebEngine::handleCookieAdded);
}

ComCookieWebEngine::~ComCookieWebEngine()
{
    qDebug() << "Common Destruct" << "[" << "~ComCookieWebEngine" << "]";
}

QList<QNetworkCookie> ComCookieWebEngine::getCookies() const
{
    return m_cookies;
}

void ComCookieWebEngine::clearCookies()
{
    m_cookies.clear();
}

void ComCookieWebEngine::deleteAll()
{
    m_cookies.clear();
    if (m_store) {
        m_store->deleteAllCookies();
        m_store->deleteSessionCookies();
    }
}

void ComCookieWebEngine::handleCookieAdded(const QNetworkCookie &cookie)
{
    // Name and domain together: a cookie of the same name from another site (an outside
    // login page, an embedded frame) must not hide the service's own.
    for (const QNetworkCookie &known : qAsConst(m_cookies)) {
        if (known.name() == cookie.name()
            && known.domain().compare(cookie.domain(), Qt::CaseInsensitive) == 0)
            return;
    }
    m_cookies.append(cookie);
}
