#pragma once

#include <QJsonObject>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace testkit {

// The local service emulator as a child process of an end-to-end test: tiny media from a
// shared cache, free ports, and the user-data folder of the current TempUserData seeded so
// that the client's own code reaches it. Control routes are offered as calls; every wait is
// bounded. The destructor ends the child by its pid and waits for it. A sanitizer's report in
// the emulator's output fails the test that stopped it.
//
//   testkit::TempUserData user;
//   testkit::DevServiceProcess service(DEVSERVICE_PROGRAM, DEVSERVICE_TEST_MEDIA_CACHE);
//   ASSERT_TRUE(service.start()) << service.errors().toStdString();
//   service.config({{"httpdns_interface", "127.0.0.1:" + QString::number(service.httpsPort())}});
class DevServiceProcess
{
public:
    static constexpr int kReadyBoundMs = 120000; // a cold media cache

    DevServiceProcess(const QString &program, const QString &mediaCache);
    ~DevServiceProcess();
    DevServiceProcess(const DevServiceProcess &) = delete;
    DevServiceProcess &operator=(const DevServiceProcess &) = delete;

    // "tiny" (one 160x90 variant, the default) or "demo" (the declared variants at their sizes and
    // bandwidths, as a viewer would see them); before start().
    void setMediaProfile(const QString &profile) { m_profile = profile; }
    // Options after the fixed ones, e.g. {"--auto-qr", "3"}; before start().
    void setExtraArguments(const QStringList &arguments) { m_extra = arguments; }
    // Default: $XDG_DATA_HOME/Orva/userdata/, the client's folder under TempUserData.
    void setSeedFolder(const QString &folder) { m_seed = folder; }
    // Starts and waits for the ready file; false when the program ended or the bound passed.
    bool start();
    // Ends the program, then reads its output for a sanitizer's report.
    void stop();
    // The exit status after stop(); -1 when the program did not end by itself on SIGTERM.
    int exitCode() const;
    // What the program wrote to its standard error.
    QString errors() const;

    int httpPort() const { return m_http; }
    int httpsPort() const { return m_https; }
    QString origin() const { return m_origin; }
    QString seedFolder() const;
    qint64 pid() const { return m_process.processId(); }

    // Control routes; the bool ones are true on HTTP 200.
    bool config(const QJsonObject &keys);
    bool fault(const QJsonObject &rule);
    bool clock(double offsetSeconds);
    // Every request under the prefix answered delayMs later; 0 takes the pace back.
    bool pace(const QString &pathPrefix, int delayMs);
    bool reset();
    // {"userSeqId", "verifycode"} of a new session of the user; empty on failure.
    QJsonObject session(const QString &user);
    // The request-log entries after `since` whose path starts with the prefix ({"next", "items"}).
    QJsonObject requests(qint64 since = 0, const QString &pathPrefix = QString());

    // One request on the plain port; the HTTP status (0 when none came) and the body.
    int request(const QByteArray &method, const QString &target, const QByteArray &body, QByteArray *reply,
                const QByteArray &contentType = "application/json");

private:
    QProcess m_process;
    QTemporaryDir m_dir;
    QString m_program, m_mediaCache, m_seed;
    QString m_profile = QStringLiteral("tiny");
    QStringList m_extra;
    QString m_origin;
    int m_http = 0;
    int m_https = 0;
    bool m_outputUnread = false;
};

} // namespace testkit
