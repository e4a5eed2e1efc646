/*
 * Feeds ComLog's play-timing marks from a clock the tests set by hand and compares the figures and
 * log text exactly. A test moves m_now and calls a mark through at(), then reads the intervals
 * from getters or from the debug line that getT3() writes, which report() captures. T1 runs from
 * startMediaTime to setMediaDataTime, T2 from there to startLoadMediaTime, and T3 from there to
 * openMediaTime less any advert. The last test covers buffering, which counts only once the media
 * is open.
 */
#include "Common/log/comlog.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Captures the debug messages of the current thread's calls.
class MessageCapture
{
public:
    MessageCapture()
    {
        // The list is static, so it still holds the previous capture's lines until it is cleared
        // here.
        s_messages.clear();
        m_previous = qInstallMessageHandler(&MessageCapture::handler);
    }
    ~MessageCapture() { qInstallMessageHandler(m_previous); }
    QStringList messages() const { return s_messages; }

private:
    static void handler(QtMsgType, const QMessageLogContext &, const QString &msg) { s_messages << msg; }
    // Static because qInstallMessageHandler takes a plain function pointer that cannot carry an
    // object. Captures therefore must not be nested: an inner one would empty the outer one's
    // list.
    static inline QStringList s_messages;
    QtMessageHandler m_previous;
};

class TimingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ComLog::Setup setup;
        setup.logFolder = m_dir.path() + "/log/";
        m_log = std::make_unique<ComLog>(setup);
        // The lambda reads m_now at each call, so changing the field is enough to move ComLog's
        // time.
        m_log->setClock([this] { return m_now; });
    }

    // Sets the clock and runs one mark.
    void at(qint64 ms, void (ComLog::*mark)())
    {
        // The time must be set first, because the mark takes it from the clock while it runs.
        m_now = ms;
        (m_log.get()->*mark)();
    }

    // Calls getT3() for its value, kept in m_t3, and for its single log line, returned from
    // "PlayLoaded" onwards without quotes. If that word is missing the whole line comes back, so
    // the failed comparison shows what was logged.
    QString report()
    {
        MessageCapture capture;
        m_t3 = m_log->getT3();
        const QStringList messages = capture.messages();
        EXPECT_EQ(messages.size(), 1);
        // value(0) gives an empty string when nothing was logged, where indexing would be out of
        // range.
        const QString line = messages.value(0);
        const int at = line.indexOf("PlayLoaded");
        return at < 0 ? line : line.mid(at).remove('"');
    }

    // Declared before m_log, so the log object is destroyed before its folder is removed.
    QTemporaryDir m_dir;
    std::unique_ptr<ComLog> m_log;
    qint64 m_now = 0;
    qint64 m_t3 = 0;
};

} // namespace

TEST_F(TimingTest, ReportSplitsTheLoadTimeWithoutAdvert)
{
    const qint64 base = 1700000000000LL;
    at(base, &ComLog::startMediaTime);
    at(base + 1234, &ComLog::setMediaDataTime);
    at(base + 2045, &ComLog::startLoadMediaTime);
    at(base + 4390, &ComLog::openMediaTime);
    EXPECT_EQ(m_log->getT1(), 1234);
    EXPECT_EQ(m_log->getT2(), 811);
    // Seconds are cut to one decimal, not rounded: 4390 ms prints as 4.3 and 2345 ms as 2.3.
    EXPECT_EQ(report(), "PlayLoaded, PlayLoadDuration:4.3(T1:1.2s T2:0.8s T3:2.3s vdn:0ms), mediaType: MEDIA_UNKNOW");
    EXPECT_EQ(m_t3, 2345);
}

TEST_F(TimingTest, AdvertTimeIsTakenOffAndTypesAreNamed)
{
    const qint64 base = 1700000000000LL;
    at(base, &ComLog::startMediaTime);
    at(base + 100, &ComLog::setMediaDataTime);
    at(base + 200, &ComLog::startLoadMediaTime);
    at(base + 1200, &ComLog::openAdMediaTime);
    at(base + 16200, &ComLog::endAdMediaTime);
    at(base + 17200, &ComLog::openMediaTime);
    struct Case { int type; const char *name; };
    const Case cases[] = {{0, "MEDIA_LIVE"}, {1, "MEDIA_BACKPLAY"}, {2, "MEDIA_VOD"},
                          {3, "MEDIA_TIMESHIFT"}, {7, "MEDIA_UNKNOW"}, {-1, "MEDIA_UNKNOW"}};
    for (const Case &tc : cases) {
        EXPECT_EQ(m_log->setMediaType(tc.type), tc.type);
        // Load to open is 17200 - 200 = 17000 ms; the advert's 15000 ms leave T3 at 2000, and the
        // total is 2200. The marks are set once for all cases, so reporting must not use them up.
        EXPECT_EQ(report(), QString("PlayLoaded, PlayLoadDuration:2.2(T1:0.1s T2:0.1s T3:2.0s vdn:0ms), "
                                    "mediaType: %1").arg(tc.name)) << tc.type;
        EXPECT_EQ(m_t3, 2000);
    }
}

TEST_F(TimingTest, NegativeAndLongIntervalsKeepTheirValue)
{
    at(10000, &ComLog::startMediaTime);
    at(10000, &ComLog::setMediaDataTime);
    at(12345, &ComLog::startLoadMediaTime);
    at(10000, &ComLog::openMediaTime);
    // T3 is 10000 - 12345 = -2345 ms. The whole seconds (-2) and the tenths (-3) each keep their
    // sign.
    EXPECT_TRUE(report().contains("T3:-2.-3s")) << report().toStdString();

    // Three billion milliseconds between choice and load: beyond 32 bits.
    const qint64 chosen = 1000;
    const qint64 loaded = chosen + 3000000000LL;
    at(chosen, &ComLog::startMediaTime);
    at(chosen, &ComLog::setMediaDataTime);
    at(loaded, &ComLog::startLoadMediaTime);
    at(loaded + 500, &ComLog::openMediaTime);
    EXPECT_TRUE(report().startsWith("PlayLoaded, PlayLoadDuration:3000000.5(T1:0.0s T2:3000000.0s T3:0.5s"))
        << report().toStdString();
}

// A time shift starts a measure but gets no play data; a return to live starts its own.
TEST_F(TimingTest, AFigureWithAMarkNotSetForThisPlayIsZero)
{
    const qint64 base = 1798501913000LL;
    at(base, &ComLog::startMediaTime);
    at(base + 300, &ComLog::startLoadMediaTime);
    at(base + 900, &ComLog::openMediaTime);
    m_log->setMediaType(3);
    // Without setMediaDataTime both T1 and T2 lack an end point and read 0, while T3 (900 - 300)
    // and the total (900) are still measured.
    EXPECT_EQ(report(), "PlayLoaded, PlayLoadDuration:0.9(T1:0.0s T2:0.0s T3:0.6s vdn:0ms), mediaType: MEDIA_TIMESHIFT");

    // Clearing drops the marks but not the media type, so the lone open mark that follows gives
    // zeros under the same type name.
    m_log->clearTimerData();
    at(base + 1000, &ComLog::openMediaTime);
    EXPECT_EQ(report(), "PlayLoaded, PlayLoadDuration:0.0(T1:0.0s T2:0.0s T3:0.0s vdn:0ms), mediaType: MEDIA_TIMESHIFT");
}

TEST_F(TimingTest, BufferingIsMeasuredOnlyAfterTheMediaOpened)
{
    MessageCapture capture;
    at(100, &ComLog::startMediaTime);
    at(200, &ComLog::startBuffer); // not open yet: ignored
    m_now = 300;
    EXPECT_EQ(m_log->bufferedDurationTime(), 0);
    EXPECT_TRUE(capture.messages().isEmpty());

    at(1000, &ComLog::openMediaTime);
    at(1100, &ComLog::startBuffer);
    at(1500, &ComLog::startBuffer); // already buffering: keeps the first start
    m_now = 1800;
    // Counted from the first start: 1800 - 1100 = 700. Reading it also ends the measure, so the
    // next call gives 0.
    EXPECT_EQ(m_log->bufferedDurationTime(), 700);
    EXPECT_EQ(m_log->bufferedDurationTime(), 0);
    // Two lines in all: the repeated startBuffer and the second reading log nothing. ASSERT stops
    // the test before the indexing below could go out of range.
    ASSERT_EQ(capture.messages().size(), 2);
    EXPECT_TRUE(capture.messages()[0].contains("BufferStart"));
    EXPECT_TRUE(capture.messages()[1].contains("BufferFull,buffered duration: 700"));

    // Opening the media again discards a pending start.
    at(2000, &ComLog::startBuffer);
    at(2100, &ComLog::openMediaTime);
    m_now = 2500;
    EXPECT_EQ(m_log->bufferedDurationTime(), 0);
}
