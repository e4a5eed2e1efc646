// The display-sleep guard over the session bus's screen-saver service.
#include "OrvaMain/platform/screensaversleepguard.h"
#include "OrvaMain/qmlmodel/orvaplayercontrolmodel.h"
#include "TestKit/logcapture.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusContext>
#include <QElapsedTimer>
#include <QThread>
#include <gtest/gtest.h>
#include <atomic>
#include <mutex>

namespace {

// The name is claimed in startSaver(), so a test that does not call it runs with no screen saver
// on the bus.
const char kService[] = "org.freedesktop.ScreenSaver";

// A screen saver on its own connection and thread, so that it answers while the test's
// thread waits in a blocking call. A silent one never answers.
class FakeScreenSaver : public QObject, protected QDBusContext
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.ScreenSaver")

public:
    // Set by the test's thread, read on the saver's: its hand-over runs through the bus daemon,
    // which no tool can see.
    std::atomic<bool> silent{false};

    // Returns a copy made under the lock, because the saver's thread may append while the test's
    // thread reads.
    QStringList calls() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_calls;
    }

public slots:
    // 4242 is the cookie the tests expect to get back in UnInhibit(). The 0 of a silent saver does
    // not reach the caller, since the automatic reply is switched off.
    uint Inhibit(const QString &application, const QString &reason)
    {
        if (answer("Inhibit(" + application + "," + reason + ")"))
            return 4242;
        return 0;
    }
    void UnInhibit(uint cookie) { answer(QString("UnInhibit(%1)").arg(cookie)); }
    void SimulateUserActivity() { answer("SimulateUserActivity()"); }

private:
    // The call is logged before any reply goes out, so a caller that has its answer also finds the
    // call in the list. A silent saver logs it as well. This works only within a call that came
    // over the bus, because setDelayedReply() acts on the current message.
    bool answer(const QString &call)
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_calls << call;
        }
        if (silent)
            setDelayedReply(true); // and never reply
        return !silent;
    }

    mutable std::mutex m_mutex;
    QStringList m_calls;
};

class ScreenSaverGuardTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_FALSE(qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")) << "run under dbus-run-session";
        worker.start();
    }
    void TearDown() override
    {
        // The saver leaves the bus first, so that no new call comes in while it changes threads.
        if (registered) {
            bus.unregisterObject("/org/freedesktop/ScreenSaver");
            bus.unregisterService(kService);
        }
        // An object can be moved only from the thread it lives in, so the move runs on the worker.
        // The check skips savers that were not moved: a blocking queued call to one's own thread
        // would deadlock. The worker's event loop must still be running, hence quit() comes
        // afterwards.
        if (saver.thread() == &worker) {
            QThread *home = QThread::currentThread();
            QMetaObject::invokeMethod(
                &saver, [this, home] { saver.moveToThread(home); }, Qt::BlockingQueuedConnection);
        }
        worker.quit();
        worker.wait(5000);
        QDBusConnection::disconnectFromBus("fake-screen-saver");
    }
    void startSaver()
    {
        // Moved before it is registered, so that even the first call is handled on the worker.
        saver.moveToThread(&worker);
        ASSERT_TRUE(bus.isConnected());
        ASSERT_TRUE(bus.registerService(kService));
        ASSERT_TRUE(bus.registerObject("/org/freedesktop/ScreenSaver", &saver, QDBusConnection::ExportAllSlots));
        registered = true;
    }

    QThread worker;
    FakeScreenSaver saver;
    QDBusConnection bus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, "fake-screen-saver");
    bool registered = false;
};

TEST_F(ScreenSaverGuardTest, HoldIsOneInhibitAndTheReleaseGivesItsCookieBack)
{
    startSaver();
    OrvaPlayerControlModel model(nullptr, nullptr);
    model.setDisplaySleepGuard(createDisplaySleepGuard());
    model.resetScreenSaveActive(true);
    model.resetScreenSaveActive(true);
    EXPECT_EQ(model.displaySleepAssertion(), 4242u);
    EXPECT_EQ(model.lastAssertionResult(), 0);
    model.resetScreenSaveActive(false);
    model.resetActiveOrva();
    // The second hold sends nothing, as one is already active. The list is read without a wait, so
    // the calls must have reached the saver by the time the model's methods return.
    EXPECT_EQ(saver.calls(),
              (QStringList{"Inhibit(Orva,active screen .)", "UnInhibit(4242)", "SimulateUserActivity()"}));
}

TEST_F(ScreenSaverGuardTest, SilentServiceReturnsWithinTheBound)
{
    saver.silent = true;
    startSaver();
    std::unique_ptr<IDisplaySleepGuard> guard = createDisplaySleepGuard();
    QElapsedTimer timer;
    timer.start();
    const IDisplaySleepGuard::Taken taken = guard->take();
    // The factor of five leaves room for a slow machine, while a call without a time limit would
    // still fail.
    EXPECT_LT(timer.elapsed(), 5 * ScreenSaverSleepGuard::kCallTimeoutMs);
    EXPECT_NE(taken.result, 0);
    // One call in the list: a timeout is not followed by another try.
    EXPECT_EQ(saver.calls().size(), 1);
}

TEST_F(ScreenSaverGuardTest, MissingServiceFailsAndSaysSoOnce)
{
    std::unique_ptr<IDisplaySleepGuard> guard = createDisplaySleepGuard();
    LogCapture log;
    EXPECT_NE(guard->take().result, 0);
    EXPECT_NE(guard->release(1), 0);
    guard->pokeActivity();
    // Three failed calls share one message.
    EXPECT_EQ(log.countContaining("display sleep guard"), 1) << log.lines().join('\n').toStdString();
    // The service appears: the guard works and says so once.
    startSaver();
    // The same guard recovers, so a missing service must not be remembered as final. The first
    // success logs the second message and the next one logs nothing.
    EXPECT_EQ(guard->take().result, 0);
    EXPECT_EQ(guard->take().result, 0);
    EXPECT_EQ(log.countContaining("display sleep guard"), 2);
}

TEST_F(ScreenSaverGuardTest, NoSessionBusIsANoOpThatSaysSoOnce)
{
    const QByteArray address = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    std::unique_ptr<IDisplaySleepGuard> guard = createDisplaySleepGuard();
    // The address is absent just while the guard is created, then restored for whatever uses the
    // bus later. The fixture's own connection was made before that.
    qputenv("DBUS_SESSION_BUS_ADDRESS", address);
    LogCapture log;
    OrvaPlayerControlModel model(nullptr, nullptr);
    model.setDisplaySleepGuard(std::move(guard));
    model.resetScreenSaveActive(true);
    model.resetScreenSaveActive(true);
    model.resetActiveOrva();
    model.resetScreenSaveActive(false);
    EXPECT_NE(model.lastAssertionResult(), 0);
    // The capture began after the guard was created, so the message comes from its first use, and
    // the later calls stay quiet.
    EXPECT_EQ(log.countContaining("display sleep guard"), 1) << log.lines().join('\n').toStdString();
}

} // namespace

#include "screensaverguard_test.moc"
