/*
 * Runs the real hlsproxy-host executable as a child process and gives it the pid of a `sleep 60`
 * process as the parent to watch. The port comes from the published port record, which counts only
 * once it carries the child's pid; after that the tests talk to the child over plain sockets. One
 * test follows a session from the start request down to segment bytes, and the others look at how
 * the child ends. Each test expects a normal exit rather than a crash.
 */
#include "Common/base/hlsproxyport.h"
#include "OrvaHlsProxy/tests/proxytest.h"
#include "TestKit/fixtureserver.h"
#include "TestKit/hlsfixture.h"
#include "TestKit/signalwait.h"
#include "TestKit/tempuserdata.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QUrl>

using namespace proxytest;
using testkit::HlsFixture;

namespace {

// The proxy child as the engine starts it, with a stand-in parent the test can end.
class HlsProxyHostTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(userData.isValid());
        parent.start(QStringLiteral("sleep"), {QStringLiteral("60")});
        ASSERT_TRUE(parent.waitForStarted(5000));
    }
    void TearDown() override
    {
        // Still running only when a test stopped early or the child did not end by itself. The
        // wait after the kill lets the process finish before the QProcess member is destroyed.
        if (child.state() != QProcess::NotRunning) {
            child.kill();
            child.waitForFinished(5000);
        }
        parent.kill();
        parent.waitForFinished(5000);
    }

    static QString HostPath() { return QCoreApplication::applicationDirPath() + QStringLiteral("/hlsproxy-host"); }

    // `ownWatchdog`: the parent is watched as the program watches it, not every 100 ms.
    void StartChild(const QStringList &arguments, bool ownWatchdog = false)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Removed first, so that a value inherited from the shell that runs the tests cannot set
        // the interval when `ownWatchdog` is true.
        environment.remove(QStringLiteral("ORVA_HLSPROXY_WATCHDOG_MS"));
        if (!ownWatchdog)
            environment.insert(QStringLiteral("ORVA_HLSPROXY_WATCHDOG_MS"), QStringLiteral("100"));
        child.setProcessEnvironment(environment);
        // The child's stderr goes straight to the test's own, so its messages show up beside a
        // failure.
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(HostPath(), arguments);
        ASSERT_TRUE(child.waitForStarted(5000));
    }
    QStringList ChildArguments() const
    {
        return {QStringLiteral("-mainPID=%1").arg(parent.processId()), QStringLiteral("-childType=hlsProxy")};
    }

    // The published port once the record names this child, or 0.
    int PublishedPort()
    {
        // A record left by an earlier child can be readable before this one has written its own,
        // so a record with another pid is passed over. Port stays 0 when 10 seconds go by without
        // a match, which callers test with `> 0`.
        int port = 0;
        waitUntil([&] {
            HlsProxyPortRecord record;
            if (!readHlsProxyPortRecord(&record) || record.pid != child.processId())
                return false;
            port = record.port;
            return true;
        }, 10000);
        return port;
    }

    // Reads until the server closes the connection, so the request has to be one that ends in a
    // close. The result is the raw answer with status line and headers; callers cut the body out
    // behind the first blank line. A given `host` replaces the usual Host header.
    QByteArray Fetch(int port, const QByteArray &target, const QByteArray &headers = {}, const QByteArray &host = {})
    {
        SocketClient client;
        EXPECT_TRUE(client.connectTo(static_cast<quint16>(port)));
        const QByteArray request = host.isEmpty()
            ? Get(target, port, headers)
            : "GET " + target + " HTTP/1.1\r\nHost: " + host + "\r\n" + headers + "\r\n";
        EXPECT_TRUE(client.send(request));
        EXPECT_TRUE(client.waitForClose(15000));
        return client.received();
    }

    // Declared first and so destroyed last, after both process objects.
    testkit::TempUserData userData;
    QProcess parent;
    QProcess child;
};

TEST_F(HlsProxyHostTest, ChildServesASessionAndEndsWithItsParent)
{
    const HlsFixture &hls = HlsFixture::shared();
    ASSERT_TRUE(hls.isValid()) << hls.error().toStdString();
    FixtureServer origin;
    origin.serveFiles("/hls/", hls.folder());
    ASSERT_TRUE(origin.start());

    StartChild(ChildArguments());
    const int port = PublishedPort();
    ASSERT_GT(port, 0);

    // The port in the Host header is right and only the name is foreign, so the 403 is owed to the
    // name alone.
    const QByteArray refused = Fetch(port, "/hls_proxy_manager", {}, "evil.example:" + QByteArray::number(port));
    EXPECT_TRUE(refused.startsWith("HTTP/1.1 403 Forbidden\r\n")) << refused.constData();

    const QByteArray started = Fetch(port, "/hls_proxy_manager?action=start&sessionId=s1&originAddress="
                                               + QUrl::toPercentEncoding(origin.url(QStringLiteral("/hls/master.m3u8"))));
    // The 4 skips the blank line's `\r\n\r\n`. A reply without a code reads as -1 and cannot pass
    // for success.
    const QJsonObject reply = QJsonDocument::fromJson(started.mid(started.indexOf("\r\n\r\n") + 4)).object();
    ASSERT_EQ(reply.value("code").toInt(-1), 0) << started.constData();
    const QUrl session(reply.value("proxyAddress").toString());
    ASSERT_EQ(session.port(), port);

    // Each playlist names one segment; the segment it names is the origin's file.
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const QByteArray playlist = Fetch(port, session.path().toUtf8(), "User-Agent: Orva test\r\n");
        ASSERT_TRUE(playlist.startsWith("HTTP/1.1 200 OK\r\n")) << playlist.constData();
        const QList<QByteArray> lines = playlist.mid(playlist.indexOf("\r\n\r\n") + 4).split('\n');
        // The segment address is read from index 6, so at least seven lines must be there.
        ASSERT_GE(lines.size(), 7);
        const QUrl segment(QString::fromUtf8(lines[6]));
        // Maps the address back to the fixture's file: a path such as /hls/v0/a.ts is cut at "/v"
        // and becomes folder + /v0/a.ts.
        const QString file = hls.folder() + segment.path().mid(segment.path().indexOf(QStringLiteral("/v")));
        QFile expected(file);
        ASSERT_TRUE(expected.open(QIODevice::ReadOnly)) << file.toStdString();
        // A segment may be addressed at the proxy or directly at the origin, and the port tells
        // which. The origin is asked to close the connection because Fetch waits for that.
        const QByteArray body = segment.port() == port
            ? Fetch(port, segment.path().toUtf8())
            : Fetch(origin.port(), segment.path().toUtf8(), "Connection: close\r\n");
        EXPECT_EQ(body.mid(body.indexOf("\r\n\r\n") + 4), expected.readAll()) << segment.toString().toStdString();
    }

    parent.kill();
    parent.waitForFinished(5000);
    EXPECT_TRUE(child.waitForFinished(10000));
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(child.exitCode(), 0);
}

// A child whose parent ends just after it started (the parent's first moments are when a
// watchdog that sleeps between its looks looks least) ends well within two seconds.
TEST_F(HlsProxyHostTest, ChildNoticesItsParentGoneAtOnce)
{
    StartChild(ChildArguments(), true);
    // A published port shows that the child is up, so what is measured is its watching and not its
    // start.
    ASSERT_GT(PublishedPort(), 0);
    parent.kill();
    ASSERT_TRUE(parent.waitForFinished(5000));
    QElapsedTimer gone;
    gone.start();
    ASSERT_TRUE(child.waitForFinished(10000)) << "the child outlived its parent";
    EXPECT_LT(gone.elapsed(), 2000) << "the child noticed its parent gone only after " << gone.elapsed() << " ms";
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
}

TEST_F(HlsProxyHostTest, ChildWithoutAValidParentEndsAtOnce)
{
    const QList<QStringList> cases = {
        {QStringLiteral("-mainPID=0"), QStringLiteral("-childType=hlsProxy")},
        {QStringLiteral("-mainPID=-1"), QStringLiteral("-childType=hlsProxy")},
        {QStringLiteral("-mainPID=abc"), QStringLiteral("-childType=hlsProxy")},
        {QStringLiteral("-childType=hlsProxy")},
    };
    for (const QStringList &arguments : cases) {
        SCOPED_TRACE(arguments.join(' ').toStdString());
        StartChild(arguments);
        // The same QProcess serves each case, and it cannot be started again until the previous
        // child has finished.
        EXPECT_TRUE(child.waitForFinished(5000));
        EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(child.exitCode(), 0);
    }
}

} // namespace
