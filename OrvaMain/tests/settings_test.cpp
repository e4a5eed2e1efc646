/*
 * Tests the settings side of OrvaComModel: general switches, shortcuts, key names and the timed
 * shutdown. Values go in through the model's save calls, come back through its signals, and are
 * often read again after restart() to show that they were stored. The hot key and the system
 * shutdown are replaced by recording classes. The clock is the fixture's nowMs, so the shutdown
 * tests move time by assigning it and then let the timer run or call its slot.
 */
#include "OrvaMain/platform/iglobalhotkey.h"
#include "OrvaMain/platform/isystemshutdown.h"
#include "OrvaMain/qmlmodel/orvacommodel.h"
#include "OrvaMain/tests/shellfixture.h"
#include "TestKit/logcapture.h"

#include <QSignalSpy>
#include <QTimer>

namespace {

QVariantList arguments(const QSignalSpy &spy, int index = 0)
{
    return spy.at(index);
}

class SettingsDialogTest : public shelltest::ShellTest
{
protected:
    void SetUp() override
    {
        shelltest::ShellTest::SetUp();
        model = std::make_unique<OrvaComModel>(&hub, nullptr);
        // The lambda reads nowMs at each call, so a test moves the model's clock by assigning the
        // field, with no second setClock().
        model->setClock([this] { return nowMs; });
    }
    void TearDown() override
    {
        // The model holds the address of hub and goes first, while the singletons that the base
        // class frees still exist.
        model.reset();
        shelltest::ShellTest::TearDown();
    }

    FakeTaskHub hub;
    qint64 nowMs = 1700000000000;
    std::unique_ptr<OrvaComModel> model;
};

TEST_F(SettingsDialogTest, GeneralSwitchesDefaultsAndStoredValues)
{
    QSignalSpy normal(model.get(), &OrvaComModel::sigGetSystemNormalSetting);
    model->reqSaveSystemNormalSetting(true, true, false, true, false);
    // Without an argument the request answers with the defaults, with false it answers with the
    // stored values. Saving has already emitted once, so the save and the two requests give
    // signals 0, 1 and 2.
    model->reqGetSystemNormalSetting();
    model->reqGetSystemNormalSetting(false);
    ASSERT_EQ(normal.count(), 3);
    const QVariantList stored{true, true, false, true, false};
    EXPECT_EQ(arguments(normal, 0), stored);
    EXPECT_EQ(arguments(normal, 1), (QVariantList{false, false, true, false, true}));
    EXPECT_EQ(arguments(normal, 2), stored);
    EXPECT_FALSE(model->getisEnterTray());
    EXPECT_TRUE(model->getisMinScaleDownSysTray());
    EXPECT_TRUE(model->getEnableHightHpiScaling());

    // The next start reads them back, and the autostart entry stays in the test's home.
    ComConfig *config = restart();
    EXPECT_TRUE(config->getAutoStart());
    EXPECT_TRUE(config->getMinScaleDownSysTray());
    EXPECT_FALSE(config->getCloseScaleDownSysTray());
    EXPECT_TRUE(config->getEnableHightScaling());
    EXPECT_FALSE(config->getEnableNotifyMsg());
    EXPECT_TRUE(ComConfig::autoStartEntryPath().startsWith(home()));
    EXPECT_TRUE(QFile::exists(ComConfig::autoStartEntryPath()));
}

TEST_F(SettingsDialogTest, ShortcutsAreShownAndStoredInUpperCase)
{
    QSignalSpy keys(model.get(), &OrvaComModel::sigGetSystemShortCutSetting);
    const QStringList typed{"Space", "Ctrl+S", "Alt+Right", "Up", "Down", "Alt+Enter", "Alt+L"};
    const QVariantList upper{"SPACE", "CTRL+S", "ALT+RIGHT", "UP", "DOWN", "ALT+ENTER", "ALT+L"};
    // The last chord is passed as "Alt+l" to tell the forms apart: the signal and ComConfig hold
    // "ALT+L", while shortcutTexts() returns the chords as they were typed.
    model->reqSaveSystemShortCutSetting(typed[0], typed[1], typed[2], typed[3], typed[4], typed[5], "Alt+l");
    ASSERT_EQ(keys.count(), 1);
    EXPECT_EQ(arguments(keys), upper);
    EXPECT_EQ(model->shortcutTexts(), (QStringList{"Space", "Ctrl+S", "Alt+Right", "Up", "Down", "Alt+Enter", "Alt+l"}));
    EXPECT_EQ(ComConfig::instance()->m_cutPlay, "SPACE");
    EXPECT_EQ(ComConfig::instance()->m_cutBossKey, "ALT+L");

    model->reqGetSystemShortCutSetting(false);
    EXPECT_EQ(arguments(keys, 1), upper);

    model->reqSaveSystemShortCutSetting("F5", "F6", "F7", "F8", "F9", "F10", "F11");
    model->reqGetSystemShortCutSetting();
    // Signal 2 came from the save, so index 3 is the answer to the request without an argument:
    // the defaults, "SPACE" and so on, and not the "F5" just stored.
    EXPECT_EQ(arguments(keys, 3), upper);
    EXPECT_EQ(restart()->m_cutPlay, "F5");
}

// Stands in for the desktop's key grab: what was held, and a press of it.
class RecordingHotKey : public IGlobalHotKey
{
public:
    explicit RecordingHotKey(QStringList *held)
        : m_held(held)
    {
    }
    // The chord is recorded before the result is known, so a refused one appears in the list too.
    // "F11" plays the chord that the desktop will not give.
    bool bind(const QString &chord, std::function<void()> pressed) override
    {
        *m_held << chord;
        m_pressed = std::move(pressed);
        return chord != QLatin1String("F11");
    }
    // Must not touch m_held: the model owns this object and can keep it until TearDown(), when the
    // list, a local of the test, is already gone.
    void release() override { m_pressed = nullptr; }
    void press() const
    {
        // Calling an empty std::function would throw, and the function is empty before bind() and
        // after release().
        if (m_pressed)
            m_pressed();
    }

private:
    QStringList *m_held;
    std::function<void()> m_pressed;
};

TEST_F(SettingsDialogTest, TheStoredBossKeyIsHeldAndItsPressTogglesTheWindows)
{
    QStringList held;
    auto hotKey = std::make_unique<RecordingHotKey>(&held);
    // Taken before the move, which leaves hotKey empty; the pointer is good for as long as the
    // model keeps the object.
    RecordingHotKey *desktop = hotKey.get();
    model->setGlobalHotKey(std::move(hotKey));
    // Handing over the hot key binds the boss key at once; this fixture has not called Init().
    EXPECT_EQ(held, QStringList{"Alt+L"});

    QSignalSpy boss(model.get(), &OrvaComModel::sigBossKeyStatus);
    desktop->press();
    desktop->press();
    EXPECT_EQ(boss.count(), 2);

    // Saving binds again: the last argument is the boss key and becomes the newest entry of the
    // list.
    model->reqSaveSystemShortCutSetting("SPACE", "CTRL+S", "ALT+RIGHT", "UP", "DOWN", "ALT+ENTER", "CTRL+B");
    EXPECT_EQ(held.last(), "CTRL+B");
    EXPECT_TRUE(model->setGlobalShortcut("ALT+Q"));
    EXPECT_FALSE(model->setGlobalShortcut("F11"));
}

TEST_F(SettingsDialogTest, KeyNames)
{
    struct Case
    {
        int key;
        QString text;
    };
    // An empty text marks a key without a name, so the table shows where the ranges end: F24 has
    // one, F25 has none. The launch keys map to consecutive characters, 0x00A2 for Launch0 and
    // 0x00A2 + 9 = 0x00AB for Launch9. Return and Enter share one name.
    const Case cases[] = {
        {Qt::Key_Space, "SPACE"},      {Qt::Key_Pause, "NUMLOCK"},      {Qt::Key_NumLock, ""},
        {Qt::Key_Plus, "+"},           {Qt::Key_Exclam, ""},            {Qt::Key_A, "A"},
        {Qt::Key_5, "5"},              {Qt::Key_BracketLeft, "["},      {Qt::Key_QuoteLeft, "`"},
        {Qt::Key_Slash, "/"},          {Qt::Key_ParenLeft, ""},         {Qt::Key_F5, "F5"},
        {Qt::Key_F24, "F24"},          {Qt::Key_F25, ""},               {Qt::Key_VolumeUp, "VolumeUp"},
        {Qt::Key_MediaNext, "MediaNext"}, {Qt::Key_Launch0, QString(QChar(0x00A2))},
        {Qt::Key_Launch9, QString(QChar(0x00AB))}, {Qt::Key_Return, "ENTER"}, {Qt::Key_Enter, "ENTER"},
        {Qt::Key_Backtab, "TAB"},      {Qt::Key_PageDown, "PAGEDOWN"},  {Qt::Key_Escape, "ESCAPE"},
        {Qt::Key_Shift, ""},           {Qt::Key_AsciiTilde, ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(model->translateKeyCode(c.key), c.text) << std::hex << c.key;
}

// --- Timed shutdown ---

class RecordingShutdown : public ISystemShutdown
{
public:
    int calls = 0;
    void powerOff() override { ++calls; }
};

class TimedShutdownTest : public SettingsDialogTest
{
protected:
    void SetUp() override
    {
        // Creates the model, so it has to come before Init().
        SettingsDialogTest::SetUp();
        ASSERT_TRUE(model->Init());
    }
    // Shutdown times are whole seconds while the clock counts milliseconds: 1700000000000 gives
    // 1700000000.
    qint64 nowSeconds() const { return nowMs / 1000; }
    QTimer *timer() const { return model->shutdownTimer(); }
};

TEST_F(TimedShutdownTest, ATimeNotAheadIsRefused)
{
    QSignalSpy warning(model.get(), &OrvaComModel::sigShutDownSettingWarnginDialog);
    // A valid time is armed first, so that the refusal below is seen to stop a timer that was
    // running.
    ASSERT_TRUE(model->reqSaveSystemTimeShutDownData(true, nowSeconds() + 600));
    ASSERT_TRUE(timer()->isActive());

    LogCapture log;
    // A time equal to the clock is already too late: the difference is 0, which is the nTime in
    // the logged line.
    EXPECT_FALSE(model->reqSaveSystemTimeShutDownData(true, nowSeconds()));
    EXPECT_EQ(warning.count(), 1);
    EXPECT_FALSE(timer()->isActive());
    EXPECT_EQ(log.lines().filter(QRegularExpression("^reqSaveSystemTimeShutDownData failed ,nTime = 0")).size(), 1);
    // Nothing would fire, so nothing is shown as armed.
    QSignalSpy shown(model.get(), &OrvaComModel::sigGetSystemTimeShutDownData);
    model->reqGetSystemTimeShutDownData();
    // With nothing armed, the time offered is one hour from now and not the refused one.
    EXPECT_EQ(shown.at(0), (QVariantList{false, nowSeconds() + 3600}));
}

TEST_F(TimedShutdownTest, SavingWithoutTriggerStoresZero)
{
    ASSERT_TRUE(model->reqSaveSystemTimeShutDownData(true, nowSeconds() + 600));
    EXPECT_EQ(ComConfig::instance()->m_shutdownTime, nowSeconds() + 600);
    // Switching off succeeds whatever the time is: the 900 seconds passed here are ignored and 0
    // is stored, which means no shutdown.
    EXPECT_TRUE(model->reqSaveSystemTimeShutDownData(false, nowSeconds() + 900));
    EXPECT_EQ(ComConfig::instance()->m_shutdownTime, 0);
    EXPECT_FALSE(timer()->isActive());
    EXPECT_EQ(restart()->m_shutdownTime, 0);
}

TEST_F(TimedShutdownTest, FarTimesFireOnceAtTheSavedSecond)
{
    // 40 days are 3,456,000,000 ms, more than the 2,147,483,647 an int interval of QTimer can
    // hold, so this case cannot be one wait. The second round starts from the clock that the first
    // one moved.
    for (qint64 days : {1, 40}) {
        SCOPED_TRACE(days);
        QSignalSpy due(model.get(), &OrvaComModel::sigShowShutDownComputerDialog);
        const qint64 target = nowSeconds() + days * 86400;
        ASSERT_TRUE(model->reqSaveSystemTimeShutDownData(true, target));
        QSignalSpy shown(model.get(), &OrvaComModel::sigGetSystemTimeShutDownData);
        model->reqGetSystemTimeShutDownData();
        EXPECT_EQ(shown.at(0), (QVariantList{true, target}));
        // Never one long wait: the timer re-reads the clock at least once a minute.
        EXPECT_EQ(timer()->interval(), OrvaComModel::kShutdownRecheckMs);

        // With a limit of 5 ms the real waits of 60 ms below leave room for about a dozen
        // rechecks.
        model->setShutdownRecheckLimit(5);
        model->slotShutdownComputer();
        // The condition is never true, so this is a plain wait of 60 ms in which a signal sent too
        // early would show up.
        testkit::waitUntil([] { return false; }, 60);
        EXPECT_EQ(due.count(), 0);
        EXPECT_TRUE(timer()->isActive());

        nowMs = target * 1000 - 1000; // one second before
        testkit::waitUntil([] { return false; }, 60);
        EXPECT_EQ(due.count(), 0);

        nowMs = target * 1000;
        EXPECT_TRUE(testkit::waitForSignal(due, 1, 5000));
        // A further wait after the signal shows that the timer does not fire again.
        testkit::waitUntil([] { return false; }, 60);
        EXPECT_EQ(due.count(), 1);
        EXPECT_FALSE(timer()->isActive());
        // Put back because the next round expects the normal limit as the interval right after
        // saving.
        model->setShutdownRecheckLimit(OrvaComModel::kShutdownRecheckMs);
    }
}

TEST_F(TimedShutdownTest, AClockSetBackDelaysTheShutdown)
{
    QSignalSpy due(model.get(), &OrvaComModel::sigShowShutDownComputerDialog);
    const qint64 target = nowSeconds() + 120;
    ASSERT_TRUE(model->reqSaveSystemTimeShutDownData(true, target));
    // The target was 120 seconds ahead and is now 3600 ahead. A countdown fixed at saving would
    // still end after two minutes; comparing with the clock on each timeout does not.
    nowMs = target * 1000 - 3600 * 1000; // the clock went back an hour
    model->slotShutdownComputer();
    EXPECT_EQ(due.count(), 0);
    EXPECT_EQ(timer()->interval(), OrvaComModel::kShutdownRecheckMs);
    // Five seconds late still fires, so the check is for a time reached or passed and not for the
    // exact second.
    nowMs = target * 1000 + 5000; // and then past the time
    model->slotShutdownComputer();
    EXPECT_EQ(due.count(), 1);
}

TEST_F(TimedShutdownTest, ASavedTimeIsArmedAgainAtStartOrClearedWhenPast)
{
    ComConfig::instance()->setShutDownTime(nowSeconds() + 30);
    OrvaComModel next(&hub, nullptr);
    // The clock must be set before Init(), which compares the stored time with it to arm the timer
    // or clear the value.
    next.setClock([this] { return nowMs; });
    ASSERT_TRUE(next.Init());
    ASSERT_TRUE(next.shutdownTimer()->isActive());
    // The 30 seconds left are shorter than the recheck limit, so the timer waits exactly 30 * 1000
    // ms.
    EXPECT_EQ(next.shutdownTimer()->interval(), 30000);

    ComConfig::instance()->setShutDownTime(nowSeconds() - 30);
    OrvaComModel late(&hub, nullptr);
    late.setClock([this] { return nowMs; });
    ASSERT_TRUE(late.Init());
    EXPECT_FALSE(late.shutdownTimer()->isActive());
    EXPECT_EQ(ComConfig::instance()->m_shutdownTime, 0);
}

TEST_F(TimedShutdownTest, ShutDownComputerCallsTheSystemOnce)
{
    auto recorder = std::make_shared<RecordingShutdown>();
    model->setSystemShutdown(recorder);
    model->shutDownComputer();
    EXPECT_EQ(recorder->calls, 1);
}

} // namespace
