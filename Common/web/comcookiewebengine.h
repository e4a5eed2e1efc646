#pragma once

#include "Common/base/common_global.h"

#include <QList>
#include <QNetworkCookie>
#include <QNetworkCookieJar>
#include <QPointer>
#include <QWebEngineCookieStore>

// A list of the cookies the embedded web engine receives, so that native code can read the
// cookies the service's pages set (the login cookies after a social-login page). It records
// every cookie the default profile's store reports as added, one per name and domain; the
// jar's own storage is never used.
class ORVACOMMON_EXPORT ComCookieWebEngine : public QNetworkCookieJar
{
    Q_OBJECT

public:
    // Watches the default web-engine profile. The parent is not taken: the creator keeps
    // the mirror for the rest of the run.
    explicit ComCookieWebEngine(QObject *parent = nullptr);
    // Watches `store` (not owned); none when it is null.
    ComCookieWebEngine(QObject *parent, QWebEngineCookieStore *store);
    ~ComCookieWebEngine() override;

    // A copy: later additions and clearing do not change it.
    QList<QNetworkCookie> getCookies() const;
    // Empties the list; the web engine's cookies stay.
    void clearCookies();
    // Empties the list and asks the web engine to delete its cookies (it does not wait).
    void deleteAll();

public slots:
    void handleCookieAdded(const QNetworkCookie &cookie);

private:
    // The web engine owns the store and may drop it first, at application exit.
    QPointer<QWebEngineCookieStore> m_store;
    QList<QNetworkCookie> m_cookies;
};
