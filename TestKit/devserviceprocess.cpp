#include "TestKit/devserviceprocess.h"

#include "TestKit/sanitizerreport.h"
#include "TestKit/socketclient.h"
#include "TestKit/testfiles.h"

#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QThread>
#include <QUrlQuery>
#include <gtest/gtest.h>

namespace testkit {

DevServiceProcess::DevServiceProcess(const QString &program, const QString &mediaCache)
    : m_program(program), m_mediaCache(mediaCache)
{
}

DevServiceProcess::~DevServiceProcess()
{
    stop();
}

QString DevServiceProcess::seedFolder() const
{
    return m_seed.isEmpty() ? qEnvironmentVariable("XDG_DATA_HOME") + QStringLiteral("/Orva/userdata/") : m_seed;
}

bool DevServiceProcess::start()
{
    if (!m_dir.isValid())
        return false;
    const QString ready = m_dir.filePath(QStringLiteral("ready.json"));
    m_process.setStandardErrorFile(m_dir.filePath(QStringLiteral("stderr.txt")));
    m_process.setStandardOutputFile(QProcess::nullDevice());
    const QStringList ports{"--http-port", "0", "--https-port", "0"};
    const QStringList args = QStringList{"--media-profile", m_profile, "--media-cache", m_mediaCache} + ports
                             + QStringList{"--ready-file", ready, "--seed-userdata", seedFolder()};
    m_process.start(m_program, args + m_extra);
    if (!m_process.waitForStarted(10000))
        return false;
    m_outputUnread = true;
    QElapsedTimer timer;
    timer.start();
    while (!QFile::exists(ready)) {
        if (m_process.state() == QProcess::NotRunning || timer.elapsed() > kReadyBoundMs)
            return false;
        QThread::msleep(20);
    }
    const QJsonObject doc = QJsonDocument::fromJson(readFile(ready)).object();
    m_http = doc.value(QStringLiteral("http")).toInt();
    m_https = doc.value(QStringLiteral("https")).toInt();
    m_origin = doc.value(QStringLiteral("origin")).toString();
    return m_http > 0 && m_https > 0;
}

void DevServiceProcess::stop()
{
    if (m_process.state() != QProcess::NotRunning) {
        m_process.terminate(); // SIGTERM to this child's pid only
        if (!m_process.waitForFinished(15000)) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }
    // Also when the emulator ended by itself; its leak check runs at its exit, so only now.
    if (!m_outputUnread)
        return;
    m_outputUnread = false;
    const QStringList report = sanitizerReport(errors().split('\n'));
    if (!report.isEmpty())
        ADD_FAILURE() << "the emulator's output holds a sanitizer report; it begins:\n"
                      << report.join('\n').toStdString();
}

int DevServiceProcess::exitCode() const
{
    return m_process.state() == QProcess::NotRunning && m_process.exitStatus() == QProcess::NormalExit
        ? m_process.exitCode()
        : -1;
}

QString DevServiceProcess::errors() const
{
    return QString::fromUtf8(readFile(m_dir.filePath(QStringLiteral("stderr.txt"))));
}

int DevServiceProcess::request(const QByteArray &method, const QString &target, const QByteArray &body,
                               QByteArray *reply, const QByteArray &contentType)
{
    SocketClient client;
    if (!client.connectTo(static_cast<quint16>(m_http)))
        return 0;
    QByteArray head = method + ' ' + target.toUtf8() + " HTTP/1.1\r\nHost: 127.0.0.1:" + QByteArray::number(m_http)
        + "\r\nConnection: close\r\n";
    if (!body.isEmpty() || method == "POST")
        head += "Content-Type: " + contentType + "\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n";
    if (!client.send(head + "\r\n" + body) || !client.waitForClose(15000))
        return 0;
    const QByteArray received = client.received();
    if (reply)
        *reply = client.body();
    return received.startsWith("HTTP/1.1 ") ? received.mid(9, 3).toInt() : 0;
}

namespace {

QByteArray compact(const QJsonObject &object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

} // namespace

bool DevServiceProcess::config(const QJsonObject &keys)
{
    return request("POST", QStringLiteral("/_dev/config"), compact(keys), nullptr) == 200;
}

bool DevServiceProcess::fault(const QJsonObject &rule)
{
    return request("POST", QStringLiteral("/_dev/fault"), compact(rule), nullptr) == 200;
}

bool DevServiceProcess::clock(double offsetSeconds)
{
    return request("POST", QStringLiteral("/_dev/clock"), compact({{"offsetSeconds", offsetSeconds}}), nullptr) == 200;
}

bool DevServiceProcess::pace(const QString &pathPrefix, int delayMs)
{
    return request("POST", QStringLiteral("/_dev/pace"), compact({{"pathPrefix", pathPrefix}, {"delayMs", delayMs}}),
                   nullptr) == 200;
}

bool DevServiceProcess::reset()
{
    return request("POST", QStringLiteral("/_dev/reset"), "{}", nullptr) == 200;
}

QJsonObject DevServiceProcess::session(const QString &user)
{
    QByteArray reply;
    if (request("POST", QStringLiteral("/_dev/session"), compact({{"user", user}}), &reply) != 200)
        return {};
    return QJsonDocument::fromJson(reply).object();
}

QJsonObject DevServiceProcess::requests(qint64 since, const QString &pathPrefix)
{
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("since"), QString::number(since));
    query.addQueryItem(QStringLiteral("path"), pathPrefix);
    QByteArray reply;
    if (request("GET", QStringLiteral("/_dev/requests?") + query.toString(QUrl::FullyEncoded), {}, &reply) != 200)
        return {};
    return QJsonDocument::fromJson(reply).object();
}

} // namespace testkit
