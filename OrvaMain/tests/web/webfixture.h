#pragma once

#include "TestKit/fixtureserver.h"

#include <QObject>
#include <QStringList>
#include <atomic>
#include <memory>

// What the web-view cases reach of the C++ side: the loopback pages, a port where nothing
// listens, and the log lines written since the last clearLog().
class WebFixture : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString origin READ origin CONSTANT)
    Q_PROPERTY(QString localhostOrigin READ localhostOrigin CONSTANT)
    Q_PROPERTY(QString closedOrigin READ closedOrigin CONSTANT)
    Q_PROPERTY(QString loginCookie READ loginCookie)

public:
    explicit WebFixture(QObject *parent = nullptr);
    ~WebFixture() override;

    QString origin() const;
    // The same server under the name "localhost": another origin.
    QString localhostOrigin() const;
    QString closedOrigin() const { return m_closedOrigin; }

    Q_INVOKABLE QString url(const QString &pathAndQuery) const;
    Q_INVOKABLE int requestCount(const QString &path) const;
    // A header of the last request on the path; empty when there was none.
    Q_INVOKABLE QString lastHeader(const QString &path, const QString &name) const;
    // The "verifycode" the last outside sign-in set: each sign-in sets a new one.
    QString loginCookie() const;
    Q_INVOKABLE void clearLog();
    Q_INVOKABLE QStringList logLines() const;

private:
    // The user-center site's sign-in routes: each sets the two login cookies, host-only, and
    // sends the browser to the service's return page on the same host.
    void serveSignIns();

    std::atomic<int> m_signIns{0};
    std::unique_ptr<testkit::FixtureServer> m_server;
    QString m_closedOrigin;
};
