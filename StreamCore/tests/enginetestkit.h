#pragma once

#include "Common/config/comconfig.h"
#include "Common/config/comserverconfig.h"
#include "StreamCore/hlssession/hlsproxylauncher.h"
#include "StreamCore/hlssession/hlsproxythread.h"
#include "StreamCore/multicoreplayer.h"
#include "StreamCore/tests/scriptedbackend.h"
#include "StreamCore/tests/sessiontestkit.h"
#include "TestKit/signalwait.h"
#include "TestKit/tempuserdata.h"

#include <QCoreApplication>
#include <QList>
#include <QObject>
#include <QStringList>
#include <gtest/gtest.h>
#include <memory>

namespace enginetest {

// The engine's signals as text lines in the order they came; positions and durations apart.
class EngineSignals : public QObject
{
public:
    explicit EngineSignals(IStreamCore *e)
    {
        auto add = [this](const QString &line) { lines << line; };
        connect(e, &IStreamCore::sigOpen, this, [add] { add("open"); });
        connect(e, &IStreamCore::sigPlay, this, [add] { add("play"); });
        connect(e, &IStreamCore::sigPause, this, [add] { add("pause"); });
        connect(e, &IStreamCore::sigStop, this, [add] { add("stop"); });
        connect(e, &IStreamCore::sigEnd, this, [add] { add("end"); });
        connect(e, &IStreamCore::sigAdEnd, this, [add] { add("adEnd"); });
        connect(e, &IStreamCore::sigFirstAdOpened, this, [add] { add("firstAdOpened"); });
        connect(e, &IStreamCore::sigSeekFinished, this, [add] { add("seekFinished"); });
        connect(e, &IStreamCore::sigError, this, [this, add](const OrvaError &err) {
            lastError = err;
            add(QStringLiteral("error %1 %2").arg(int(err.getErrType())).arg(err.getErrMsg()));
        });
        connect(e, &IStreamCore::sigEventError, this, [add](const OrvaError &err) {
            add(QStringLiteral("eventError %1").arg(int(err.getErrType())));
        });
        connect(e, &IStreamCore::sigMediaChanged, this, [this, add](std::shared_ptr<OrvaMedia> m) {
            changed << m;
            add("mediaChanged " + (m && !m->slices.isEmpty() ? m->slices.first().url : QString()));
        });
        connect(e, &IStreamCore::sigNextMediaError, this, [add](std::shared_ptr<OrvaMedia>) { add("nextMediaError"); });
        connect(e, &IStreamCore::sigPositionChanged, this, [this](qint64 p) { positions << p; });
        connect(e, &IStreamCore::sigDurationChanged, this, [this](qint64 d) { durations << d; });
        connect(e, &IStreamCore::sigCachedPositionChanged, this, [this](int64_t p) { cached << p; });
    }
    // The lines that start with `prefix`.
    QStringList only(const QString &prefix) const
    {
        QStringList found;
        for (const QString &l : lines)
            if (l.startsWith(prefix))
                found << l;
        return found;
    }
    bool waitFor(const QString &prefix, int count = 1, int timeoutMs = 15000)
    {
        return testkit::waitUntil([&] { return only(prefix).size() >= count; }, timeoutMs);
    }

    QStringList lines;
    QList<std::shared_ptr<OrvaMedia>> changed;
    QList<qint64> positions;
    QList<qint64> durations;
    QList<int64_t> cached;
    OrvaError lastError;
};

// One medium of `type`, one slice per address, each `seconds` long.
inline std::shared_ptr<OrvaMedia> makeMedia(OrvaMedia::Type type, const QStringList &urls, int seconds = 10,
                                            int noHlsCache = 1)
{
    auto m = std::make_shared<OrvaMedia>();
    m->type = type;
    m->noHlsCache = noHlsCache;
    m->maxBitrate = 0;
    m->sessionKey = QStringLiteral("key-") + (urls.isEmpty() ? QString() : urls.first());
    for (const QString &u : urls) {
        OrvaMediaSlice s;
        s.url = u;
        s.duration = seconds;
        m->slices << s;
    }
    return m;
}

// A user of its own, the server configuration given, and an engine on scripted players
// (the first core's player is fakes[0]); the HLS thread launches a harmless program.
class EngineTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ComConfig::freeinstance();
        m_user = std::make_unique<testkit::TempUserData>();
        ASSERT_TRUE(m_user->isValid());
        setServerConfig(false, false, false);
        // The proxy is off here: its child is a program that publishes no port record, so
        // these tests leave none behind for a later publisher to meet.
        HlsProxyThread::setProxyProgram(QStringLiteral("/bin/true"));
        // The launcher's relaunch interval on a clock of the test's own, as the session tests do.
        sessiontest::fakeClockMs() += 60000;
        HlsProxyLauncher::setClock([] { return sessiontest::fakeClockMs(); });
    }

    void TearDown() override
    {
        sigs.reset();
        engine.reset();
        // The engine launched the proxy child; the next test starts without one.
        sessiontest::endProxyChild();
        HlsProxyLauncher::setClock(nullptr);
        HlsProxyThread::setProxyProgram(QString());
        ComConfig::freeinstance();
        m_user.reset();
    }

    static void setServerConfig(bool proxy, bool vodCache, bool liveCache)
    {
        auto b = [](bool on) { return on ? QStringLiteral("true") : QStringLiteral("false"); };
        ComServerConfig::instance()->initServerConfig(
            QStringLiteral("{\"data\":{\"main\":{\"isUseHlsProxy202207\":\"%1\",\"vod_cache_enable\":\"%2\","
                           "\"live_cache_enable\":\"%3\"}}}")
                .arg(proxy ? 1 : 0)
                .arg(b(vodCache), b(liveCache)));
    }

    // Makes and initialises the engine; `real` keeps MediaKit players.
    void makeEngine(bool real = false)
    {
        engine = std::make_unique<MultiCorePlayer>();
        if (!real) {
            engine->setCoreBackendFactory([this](QObject *parent) {
                auto *f = new coretest::ScriptedBackend(parent);
                fakes << f;
                return f;
            });
        }
        engine->setCoreOrderTimeout(3000);
        engine->setFreeSpaceProbe([this] { return freeBytes; });
        engine->init(OrvaMediaPlayerSettings());
        ASSERT_TRUE(engine->initialized());
        sigs = std::make_unique<EngineSignals>(engine.get());
    }

    coretest::ScriptedBackend *fakeOf(SinglePlayer *core) const
    {
        return static_cast<coretest::ScriptedBackend *>(core->backend());
    }
    // The calls a core's player received that are orders' work: opens, pauses, stops, seeks.
    QStringList work(SinglePlayer *core) const
    {
        QStringList found;
        for (const QString &c : fakeOf(core)->calls())
            if (c.startsWith(QLatin1String("play ")) || c.startsWith(QLatin1String("pause")) || c == QLatin1String("stop")
                || c.startsWith(QLatin1String("seek")))
                found << c;
        return found;
    }
    // The value of the last `setter` call the core's player got before its last open.
    QString setBeforeLastOpen(SinglePlayer *core, const char *setter) const
    {
        const QStringList calls = fakeOf(core)->calls();
        int i = calls.size() - 1;
        while (i >= 0 && !calls.at(i).startsWith(QLatin1String("play ")))
            --i;
        while (i >= 0 && !calls.at(i).startsWith(QLatin1String(setter) + QLatin1Char(' ')))
            --i;
        return i < 0 ? QString() : calls.at(i).section(QLatin1Char(' '), 1);
    }
    qint64 startOfLastOpen(SinglePlayer *core) const
    {
        const QString v = setBeforeLastOpen(core, "setStartPosition");
        return v.isEmpty() ? -1 : v.toLongLong();
    }
    bool waitWork(SinglePlayer *core, const QStringList &expected, int timeoutMs = 5000)
    {
        return testkit::waitUntil([&] { return work(core) == expected; }, timeoutMs);
    }

    quint64 freeBytes = 2 * MultiCorePlayer::kVodCacheMinFreeBytes;
    std::unique_ptr<MultiCorePlayer> engine;
    QList<coretest::ScriptedBackend *> fakes;
    std::unique_ptr<EngineSignals> sigs;

private:
    std::unique_ptr<testkit::TempUserData> m_user;
};

} // namespace enginetest
