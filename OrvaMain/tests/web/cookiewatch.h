#pragma once

#include <QList>
#include <QNetworkCookie>
#include <QObject>
#include <QPointer>
#include <QStringList>

class QWebEngineCookieStore;

// What a web profile's cookie store holds, as its additions and removals report it: the web
// engine offers no way to read a store at once.
class CookieWatch : public QObject
{
    Q_OBJECT

public:
    CookieWatch(QWebEngineCookieStore *store, QObject *parent = nullptr);

    // "name=value@domain" of each cookie held.
    QStringList cookies() const;

private:
    void added(const QNetworkCookie &cookie);
    void removed(const QNetworkCookie &cookie);

    QPointer<QWebEngineCookieStore> m_store;
    QList<QNetworkCookie> m_cookies;
};
