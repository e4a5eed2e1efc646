#pragma once

#include "Common/base/comfile.h"
#include "Common/base/hlsproxyport.h"
#include "Common/config/comconfig.h"
#include "Common/config/comserverconfig.h"
#include "StreamCore/hlssession/hlsproxylauncher.h"
#include "StreamCore/hlssession/hlsproxythread.h"
#include "StreamCore/tests/threadcall.h"
#include "TestKit/fixtureserver.h"
#include "TestKit/signalwait.h"
#include "TestKit/tempuserdata.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QObject>
#include <QStringList>
#include <QTimer>
#include <csignal>
#include <cstdint>
#include <gtest/gtest.h>
#include <memory>
#include <unistd.h>

// Readable failure messages for Qt texts.
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

// Reaches the session threads' test seams on their own thread.
class HlsSessionProbe
{
public:
    // Runs `f` on the thread's own loop, after what is queued there already, and returns its result.
    template <typename F>
    static auto onThread(QThread *thread, F f) -> decltype(f())
    {
        return threadcall::callOn(thread, std::move(f));
    }
    static QStringList queue(HlsSinglePlayerThread *t) { return t->queuedTaskTexts(); }
    static QTimer *refreshTimer(HlsSinglePlayerThread *t) { return t->refreshTimerObject(); }
    static HlsVariantList *session(HlsSinglePlayerThread *t) { return t->sessionObject(); }
    static void refreshNow(HlsSinglePlayerThread *t) { t->refreshLiveSession(); }
    static bool autoVariant(HlsProxyThread *t) { return t->autoVariantOn(); }
    static int records(HlsProxyThread *t) { return t->downloadRecordCount(); }
};

namespace sessiontest {

// The thread's results as text lines, received queued on the test's thread, in order.
class Recorder : public QObject
{
public:
    explicit Recorder(HlsSinglePlayerThread *t)
    {
        using T = HlsSinglePlayerThread;
        const auto q = Qt::QueuedConnection;
        connect(t, &T::sigHlsCreateSuccess, this, [this](QString key, QString address) { add("success " + key + " " + address); }, q);
        connect(t, &T::sigHlsEventError, this, [this](OrvaError e) { add("event " + describe(e)); }, q);
        connect(t, &T::sigHlsError, this, [this](OrvaError e) { add("error " + describe(e)); }, q);
        connect(t, &T::sigHlsNotCarried, this, [this](QString key) { add("not carried " + key); }, q);
        connect(t, &T::sigHlsSeekReady, this, [this] { add("seek ready"); }, q);
        connect(t, &T::sigHlsSeekFailed, this, [this](OrvaError e) { add("seek failed " + describe(e)); }, q);
        connect(t, &T::sigHlsChangeBitrateSuccess, this, [this](int i, int n) { add(QStringLiteral("switched %1 %2").arg(i).arg(n)); }, q);
        connect(t, &T::sigChangeBitrateFailed, this, [this] { add("switch failed"); }, q);
        connect(t, &T::sigCachedPositionChanged, this, [this](int64_t pos) { add(QStringLiteral("cached %1").arg(pos)); }, q);
        connect(t, &T::sigNotifySegmentNoToFFmpeg, this, [this](int n) {
            if (recordSegments)
                add(QStringLiteral("segment %1").arg(n));
        }, q);
    }

    static QString describe(const OrvaError &e)
    {
        return QStringLiteral("%1 %2 %3").arg(int(e.getErrType())).arg(e.getErrCode(), e.getErrMsg());
    }
    bool waitFor(int count, int timeoutMs = 15000)
    {
        return testkit::waitUntil([&] { return lines.size() >= count; }, timeoutMs);
    }
    // The lines that start with `prefix`.
    QStringList only(const QString &prefix) const
    {
        QStringList found;
        for (const QString &line : lines)
            if (line.startsWith(prefix))
                found.append(line);
        return found;
    }

    QStringList lines;
    // The cache hands segment numbers out from its creation on; most tests leave them out.
    bool recordSegments = false;

private:
    void add(const QString &line) { lines.append(line); }
};

// A killed child leaves its port record behind.
inline void removeLeftPortRecord()
{
    QFile::remove(hlsProxyPortKey());
}

// Ends the proxy child launched here, if it lives, and its port record with it.
inline void endProxyChild()
{
    if (HlsProxyLauncher::isChildAlive())
        ::kill(pid_t(HlsProxyLauncher::childPid()), SIGKILL);
    testkit::waitUntil([] { return !HlsProxyLauncher::isChildAlive(); }, 10000);
    removeLeftPortRecord();
}

// The real proxy child for one test: the program beside the test's, on a relaunch clock of the
// test's own, so that each test may launch one. endRealProxyChild() after the test.
inline void useRealProxyChild()
{
    HlsProxyThread::setProxyProgram(QCoreApplication::applicationDirPath() + QStringLiteral("/hlsproxy-host"));
    static qint64 clockMs = 5000000;
    clockMs += 60000;
    HlsProxyLauncher::setClock([] { return clockMs; });
}

inline void endRealProxyChild()
{
    endProxyChild();
    HlsProxyLauncher::setClock(nullptr);
    HlsProxyThread::setProxyProgram(QString());
}

// A monotonic clock the tests move by hand, for the launcher's relaunch interval.
inline qint64 &fakeClockMs()
{
    static qint64 ms = 1000000;
    return ms;
}

// A user of its own, the proxy switched on, the launcher on a hand-moved clock and a harmless
// program, and a fixture server standing in for the proxy: its port and this process's id are
// published in the user's runtime folder, as the proxy child does.
class ProxySessionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ComConfig::freeinstance();
        m_user = std::make_unique<testkit::TempUserData>();
        ASSERT_TRUE(m_user->isValid());
        setProxySwitch(true);
        fakeClockMs() += 60000;
        HlsProxyLauncher::setClock([] { return fakeClockMs(); });
        HlsProxyLauncher::setProgram(QStringLiteral("/bin/true"));
        ASSERT_TRUE(proxy.start());
    }

    void TearDown() override
    {
        if (thread)
            thread->quitThread();
        recorder.reset();
        thread.reset();
        proxy.stop();
        port.reset();
        removeLeftPortRecord();
        HlsProxyLauncher::setProgram(QString());
        HlsProxyLauncher::setClock(nullptr);
        ComConfig::freeinstance();
        m_user.reset();
    }

    static void setProxySwitch(bool on)
    {
        ComServerConfig::instance()->initServerConfig(
            QStringLiteral("{\"data\":{\"main\":{\"isUseHlsProxy202207\":\"%1\"}}}").arg(on ? 1 : 0));
    }

    // Publishes `portNumber` with `pid` beside it, as the proxy child does.
    void publish(int portNumber, qint64 pid)
    {
        QString error;
        port = HlsProxyPortMemory::open(&error);
        ASSERT_TRUE(port) << error.toStdString();
        port->write({portNumber, pid});
    }
    void publishProxy() { publish(proxy.port(), ::getpid()); }

    void makeThread()
    {
        thread = std::make_unique<HlsProxyThread>();
        recorder = std::make_unique<sessiontest::Recorder>(thread.get());
    }

    // Starts a session the fake proxy accepts with `reply` (code 0 added).
    void startAccepted(QJsonObject reply, const QStringList &urls = {QStringLiteral("http://origin.test/a.m3u8")},
                       int defaultBitrate = 0, int mediaType = 5)
    {
        reply.insert(QStringLiteral("code"), 0);
        proxy.on("GET", "/hls_proxy_manager", testkit::FixtureReply::json(200, QJsonDocument(reply).toJson(QJsonDocument::Compact)));
        thread->setSessionKey(QStringLiteral("key1"));
        emit thread->sigStartHlsPlay(urls, defaultBitrate, mediaType);
        ASSERT_TRUE(testkit::waitUntil([&] { return !recorder->only("success").isEmpty(); }, 15000))
            << recorder->lines.join(QLatin1String(" | ")).toStdString();
    }

    // Requests the fake proxy received whose query has action=`action`.
    QList<testkit::RecordedRequest> requestsWith(const QString &action) const
    {
        QList<testkit::RecordedRequest> found;
        for (const testkit::RecordedRequest &r : proxy.requests())
            if (r.queryValue(QStringLiteral("action")) == action)
                found.append(r);
        return found;
    }

    testkit::FixtureServer proxy;
    std::unique_ptr<HlsProxyPortMemory> port;
    std::unique_ptr<HlsProxyThread> thread;
    std::unique_ptr<sessiontest::Recorder> recorder;

private:
    std::unique_ptr<testkit::TempUserData> m_user;
};

} // namespace sessiontest
