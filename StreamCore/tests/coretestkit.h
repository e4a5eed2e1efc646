#pragma once

#include "StreamCore/player/order.h"
#include "StreamCore/player/singleplayer.h"
#include "StreamCore/tests/scriptedbackend.h"
#include "TestKit/signalwait.h"

#include "Common/log/comlog.h"

#include <QObject>
#include <QStringList>
#include <atomic>
#include <gtest/gtest.h>
#include <memory>
#include <mutex>

namespace coretest {

// The order log of the cores while a test runs: lines that begin with "[Playerorder]".
class OrderLog
{
public:
    OrderLog()
    {
        std::lock_guard<std::mutex> lock(mutex());
        lines().clear();
        ComLog::instance()->setLogOpen(true);
        m_previous = qInstallMessageHandler(&OrderLog::handler);
    }
    ~OrderLog()
    {
        qInstallMessageHandler(m_previous);
        ComLog::instance()->setLogOpen(false);
    }
    // Whether `line` was logged, whole.
    static bool hasLine(const QString &line)
    {
        std::lock_guard<std::mutex> lock(mutex());
        return lines().contains(line);
    }
    // Whether a line holds every one of `parts`. Read under the lock: the list is never shared
    // with the cores' threads.
    static bool has(const QStringList &parts)
    {
        std::lock_guard<std::mutex> lock(mutex());
        for (const QString &line : qAsConst(lines())) {
            bool every = true;
            for (const QString &p : parts)
                every = every && line.contains(p);
            if (every)
                return true;
        }
        return false;
    }

private:
    static void handler(QtMsgType, const QMessageLogContext &, const QString &message)
    {
        if (!message.startsWith(QStringLiteral("[Playerorder]")))
            return;
        std::lock_guard<std::mutex> lock(mutex());
        lines().append(message);
    }
    static std::mutex &mutex()
    {
        static std::mutex m;
        return m;
    }
    static QStringList &lines()
    {
        static QStringList l;
        return l;
    }
    QtMessageHandler m_previous = nullptr;
};

// The log text of an ended order: its status and id as Order::toString writes them.
inline QStringList endedAs(const Order &order, const char *status)
{
    return {QStringLiteral("status : %1, id : %2,").arg(QLatin1String(status)).arg(order.id)};
}

// Every signal of a core by name, in the order the engine's thread receives them.
class CoreSignals : public QObject
{
public:
    explicit CoreSignals(SinglePlayer *core)
    {
        connect(core, &SinglePlayer::sigOpen, this, [this] { names << QStringLiteral("open"); });
        connect(core, &SinglePlayer::sigError, this, [this](const OrvaError &e, const QString &key) {
            names << QStringLiteral("error");
            lastError = e;
            lastKey = key;
        });
        connect(core, &SinglePlayer::sigPlay, this, [this] { names << QStringLiteral("play"); });
        connect(core, &SinglePlayer::sigPause, this, [this] { names << QStringLiteral("pause"); });
        connect(core, &SinglePlayer::sigStop, this, [this] { names << QStringLiteral("stop"); });
        connect(core, &SinglePlayer::sigEnd, this, [this](const QString &key) {
            names << QStringLiteral("end");
            lastKey = key;
        });
        connect(core, &SinglePlayer::sigSeekFinished, this, [this] { names << QStringLiteral("seekFinished"); });
        connect(core, &SinglePlayer::sigPositionChanged, this, [this](qint64 p) { positions << p; });
        connect(core, &SinglePlayer::sigBufferProgress, this, [this](int b) { buffers << b; });
    }
    QStringList names;
    QList<qint64> positions;
    QList<int> buffers;
    OrvaError lastError;
    QString lastKey;
};

// A started core on a scripted player. Its orders time out only far beyond any test: a test of a
// timeout passes its own short one, and no other test can then see an order end by timeout
// because a loaded machine held the test's thread.
class CoreTest : public ::testing::Test
{
protected:
    static constexpr int64_t kNoTimeoutMs = 60000;

    void start(int playerId = 0, int64_t timeoutMs = kNoTimeoutMs, SinglePlayer::Clock clock = nullptr)
    {
        core = std::make_unique<SinglePlayer>(playerId);
        core->setBackendFactory([this](QObject *parent) {
            fake = new ScriptedBackend(parent);
            return fake;
        });
        core->setOrderTimeout(timeoutMs);
        if (clock)
            core->setClock(std::move(clock));
        ASSERT_TRUE(core->Init());
        sigs = std::make_unique<CoreSignals>(core.get());
        core->start();
    }

    void TearDown() override
    {
        sigs.reset();
        core.reset();
    }

    // Waits until the order log shows `order` ended with `status` (and `more`, when given).
    bool waitEnded(const Order &order, const char *status, const QString &more = QString(), int timeoutMs = 5000)
    {
        QStringList parts = endedAs(order, status);
        if (!more.isEmpty())
            parts << more;
        return testkit::waitUntil([&] { return OrderLog::has(parts); }, timeoutMs);
    }

    Order send(Order::Type type)
    {
        Order o;
        o.type = type;
        core->sendOrder(o);
        return o;
    }

    Order sendOpen(const QString &url, const QString &key = QStringLiteral("session-1"))
    {
        Order o;
        o.type = Order::Type_OpenMedia;
        EXPECT_TRUE(o.setUrl(url));
        o.sessionKey = key;
        o.maxBitrate = -1;
        o.speed = 1.0;
        core->sendOrder(o);
        return o;
    }

    // Waits until the core's current order is `id` and has reached `status`.
    bool waitOrder(int id, Order::Status status, int timeoutMs = 5000)
    {
        return testkit::waitUntil(
            [&] {
                const Order o = core->currentOrder();
                return o.id == id && o.status == status;
            },
            timeoutMs);
    }

    // Opens an address and waits for the open to finish.
    void openPlaying(const QString &url = QStringLiteral("http://127.0.0.1:1/a.m3u8"))
    {
        const Order o = sendOpen(url);
        ASSERT_TRUE(waitOrder(o.id, Order::Status_finished));
    }

    OrderLog orderLog;
    std::unique_ptr<SinglePlayer> core;
    ScriptedBackend *fake = nullptr;
    std::unique_ptr<CoreSignals> sigs;
};

} // namespace coretest
