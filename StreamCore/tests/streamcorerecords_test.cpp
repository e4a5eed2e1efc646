/*
 * Checks the plain records, the settings, the engine interface and the render widget without any
 * real player. RecordingCore fills in the interface with empty bodies so that the factory
 * functions and the interface's own default bodies can be tried, and CaptureRecorder adds a record
 * of capture calls. The settings and the published engine are shared by the whole process, so a
 * test that changes them has to leave defaults and no engine behind.
 */
#include "StreamCore/istreamcore.h"
#include "StreamCore/orvamedia.h"
#include "StreamCore/renderwidget.h"
#include "StreamCore/settings.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QMetaMethod>
#include <QMetaObject>
#include <QPointer>
#include <QSignalSpy>
#include <cstddef>
#include <memory>
#include <vector>
#include <gtest/gtest.h>

namespace {

TEST(OrvaMediaTest, TypeTextsAndBlankOutsideTheTable)
{
    // -1 and 6 lie just outside the table on either side. They give a single blank, which is not
    // the same as an empty string.
    const struct {
        int type;
        const char *text;
    } cases[] = {{-1, " "},           {0, "ad"},       {1, "live"}, {2, "timeshift"}, {3, "lookback"},
                 {4, "lookbackseek"}, {5, "vod"},      {6, " "}};
    for (const auto &c : cases) {
        OrvaMedia media;
        // The cast is needed for the two values that have no enumerator.
        media.type = static_cast<OrvaMedia::Type>(c.type);
        EXPECT_EQ(media.typeToStringName(), QString::fromLatin1(c.text)) << c.type;
    }
}

TEST(OrvaMediaTest, FreshMediaHasItsDefaults)
{
    const OrvaMedia m;
    // Outside the table of type texts, so media whose type was never set reads as a blank and not
    // as "ad", which is type 0.
    EXPECT_EQ(m.type, -1);
    EXPECT_EQ(m.noHlsCache, -1);
    EXPECT_FALSE(m.isLocalFile);
    EXPECT_TRUE(m.sessionKey.isEmpty());
    EXPECT_TRUE(m.errorText.isEmpty());
    EXPECT_EQ(m.duration, 0);
    EXPECT_EQ(m.maxBitrate, 0);
    EXPECT_TRUE(m.slices.isEmpty());
    EXPECT_EQ(m.state, 0);
    EXPECT_FALSE(m.paused);
    EXPECT_EQ(m.bufferPercent, 100);
}

TEST(OrvaMediaTest, PlayerSettingsKeepTheirLayout)
{
    // Seven fields of four bytes each with no padding make 28. The offsets are checked too, since
    // swapping two fields would keep the size, and a change of layout already stops the build.
    static_assert(sizeof(OrvaMediaPlayerSettings) == 28, "28 bytes");
    static_assert(offsetof(OrvaMediaPlayerSettings, ignoreTimeUp) == 0, "offset");
    static_assert(offsetof(OrvaMediaPlayerSettings, ignoreTimeDown) == 4, "offset");
    static_assert(offsetof(OrvaMediaPlayerSettings, testTimeUp) == 8, "offset");
    static_assert(offsetof(OrvaMediaPlayerSettings, testTimeDown) == 12, "offset");
    static_assert(offsetof(OrvaMediaPlayerSettings, criticalBufferUp) == 16, "offset");
    static_assert(offsetof(OrvaMediaPlayerSettings, criticalBufferDown) == 20, "offset");
    static_assert(offsetof(OrvaMediaPlayerSettings, extraParameter) == 24, "offset");
    const OrvaMediaPlayerSettings s;
    EXPECT_EQ(s.ignoreTimeUp, 20000);
    EXPECT_EQ(s.ignoreTimeDown, 50000);
    EXPECT_EQ(s.testTimeUp, 30000);
    EXPECT_EQ(s.testTimeDown, 0);
    EXPECT_FLOAT_EQ(s.criticalBufferUp, 0.9f);
    EXPECT_FLOAT_EQ(s.criticalBufferDown, 0.4f);
    EXPECT_EQ(s.extraParameter, 50);
}

TEST(SettingsTest, FreeInstanceGivesTheDefaultsAgain)
{
    // Each changed value differs from its default, so a setting that survived the reset would be
    // noticed.
    OrvaMediaPlayerSettings changed;
    changed.ignoreTimeUp = 1;
    changed.criticalBufferDown = 0.1f;
    changed.extraParameter = 7;
    Settings::instance()->setOrvaMediaPlayerSettings(changed);
    // Shows that the change took effect; without this the defaults found below would prove
    // nothing.
    EXPECT_EQ(Settings::instance()->getOrvaMediaPlayerSettings().ignoreTimeUp, 1);
    Settings::FreeInstance();
    // Fetched again after the reset, because a reference obtained earlier would belong to the
    // instance that was given up.
    const OrvaMediaPlayerSettings &fresh = Settings::instance()->getOrvaMediaPlayerSettings();
    EXPECT_EQ(fresh.ignoreTimeUp, 20000);
    EXPECT_FLOAT_EQ(fresh.criticalBufferDown, 0.4f);
    EXPECT_EQ(fresh.extraParameter, 50);
}

// An engine that records what reaches its slots; the four default bodies stay as they are.
class RecordingCore : public IStreamCore
{
public:
    void init(const OrvaMediaPlayerSettings &) override {}
    QList<OrvaMediaBitrateInfo> getBitrateInfos() override { return {}; }
    int getCurrentBitrateInfoIndex() override { return 0; }
    void play(std::shared_ptr<OrvaMedia>) override {}
    void appendMedia(std::shared_ptr<OrvaMedia>) override {}
    void togglePause(bool) override {}
    void stop() override {}
    void seek(qint64) override {}
    void setMute(bool) override {}
    void setVolume(int) override {}
    // Records its arguments so that a call made by name through the meta-object can be checked.
    void setAspectRatio(AspectRatioMode mode, double ratio) override
    {
        lastMode = mode;
        lastRatio = ratio;
    }
    void changeBitrate(int) override {}
    void setSpeed(const QString &) override {}
    void skipAd() override {}
    void slotLoginStatusChanged(bool, bool) override {}
    bool isMute() override { return false; }
    int getVolume() override { return 0; }
    QWidget *getRenderWidget() override { return nullptr; }
    qint64 getDuration() const override { return 0; }
    qint64 getPosition() const override { return 0; }
    void setVideoRender(QObject *) override {}

    // An int, so that it can hold -1, which is no mode. Both start values differ from what the
    // test expects, so a call that never arrived cannot pass for one with default arguments.
    int lastMode = -1;
    double lastRatio = -1;
};

// Kept apart from RecordingCore, which must go on using the interface's own capture body for the
// test of the default bodies.
class CaptureRecorder : public RecordingCore
{
public:
    void capture(const QString &path, QString fmt) override
    {
        lastPath = path;
        lastFormat = fmt;
    }
    QString lastPath;
    QString lastFormat;
};

TEST(StreamCoreFactoryTest, DestroyOfNullDoesNothingAndOfThePublishedClearsIt)
{
    // Relies on no earlier test having left an engine published.
    EXPECT_EQ(getStreamCore(), nullptr);
    IStreamCore *none = nullptr;
    // Takes the caller's pointer by reference and sets it to null after destroying the engine, so
    // the variable cannot be used by mistake afterwards.
    destoryStreamCore(none);
    EXPECT_EQ(none, nullptr);

    IStreamCore *other = new RecordingCore;
    IStreamCore *engine = new RecordingCore;
    // A QPointer becomes null when its object is destroyed, which later shows that the engine was
    // really deleted and not just forgotten.
    QPointer<QObject> watch(engine);
    EXPECT_EQ(setStreamCore(engine), engine);
    EXPECT_EQ(getStreamCore(), engine);

    // Destroying another engine leaves the published one.
    destoryStreamCore(other);
    EXPECT_EQ(other, nullptr);
    EXPECT_EQ(getStreamCore(), engine);

    // Destroying the published engine clears three things: the object, the caller's variable and
    // the published pointer. A later getStreamCore() therefore cannot return a dangling pointer.
    destoryStreamCore(engine);
    EXPECT_EQ(engine, nullptr);
    EXPECT_TRUE(watch.isNull());
    EXPECT_EQ(getStreamCore(), nullptr);
}

TEST(StreamCoreInterfaceTest, ShortSignaturesThroughTheMetaObjectUseTheDefaults)
{
    CaptureRecorder core;
    // Qt also registers a slot under the shorter signatures its default arguments allow. The call
    // by name finds the one with a single argument, and the missing format becomes "png".
    ASSERT_TRUE(QMetaObject::invokeMethod(&core, "capture", Q_ARG(QString, QStringLiteral("/tmp/x"))));
    EXPECT_EQ(core.lastPath, QStringLiteral("/tmp/x"));
    EXPECT_EQ(core.lastFormat, QStringLiteral("png"));

    ASSERT_TRUE(QMetaObject::invokeMethod(&core, "setAspectRatio", Q_ARG(AspectRatioMode, AspectRatio_4_3)));
    EXPECT_EQ(core.lastMode, AspectRatio_4_3);
    // The omitted ratio arrives as 0, not as the recorder's start value of -1.
    EXPECT_EQ(core.lastRatio, 0.0);
}

TEST(StreamCoreInterfaceTest, DefaultBodiesEmitNothing)
{
    RecordingCore core;
    // A spy on every signal of the interface.
    std::vector<std::unique_ptr<QSignalSpy>> spies;
    const QMetaObject *meta = &IStreamCore::staticMetaObject;
    // Starting at methodOffset() leaves out the methods inherited from QObject, such as its
    // destroyed signal.
    for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
        const QMetaMethod m = meta->method(i);
        // QSignalSpy expects the text that the SIGNAL macro produces, which is the signature with
        // a "2" in front.
        if (m.methodType() == QMetaMethod::Signal)
            spies.push_back(std::make_unique<QSignalSpy>(&core, ("2" + m.methodSignature()).constData()));
    }
    // Guards against an empty list, with which the loop below would pass without checking
    // anything.
    ASSERT_GE(spies.size(), 23u);
    core.toggleSaveImage();
    core.capture(QStringLiteral("/tmp/y.png"));
    core.testStopUpdate();
    core.testContinueUpdate();
    // Gives queued emissions a chance to arrive before the counts are read.
    QCoreApplication::processEvents();
    for (const auto &spy : spies) {
        // A spy that failed to connect would also count 0, so its validity is checked first.
        ASSERT_TRUE(spy->isValid());
        EXPECT_EQ(spy->count(), 0) << spy->signal().constData();
    }
    EXPECT_EQ(core.getRenderWidget(), nullptr);
}

TEST(RenderWidgetTest, HostsAWidgetInTheFirstCellWithoutMargins)
{
    RenderWidget host;
    host.Init();
    // Has no parent here; being added to the host's layout makes it a child of the host, which
    // then deletes it.
    auto *label = new QLabel;
    host.addWidget(label);
    auto *grid = qobject_cast<QGridLayout *>(host.layout());
    // Stops the test if the layout is missing or of another kind, since the next lines use the
    // pointer.
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->contentsMargins(), QMargins(0, 0, 0, 0));
    EXPECT_EQ(grid->itemAtPosition(0, 0)->widget(), label);
}

} // namespace
