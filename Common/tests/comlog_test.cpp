/*
 * Checks the run log from message to stored line. Most tests build a private ComLog in a temporary
 * folder, emit its signal directly and read the file back after a flush, since messages are queued
 * before they are written. The first message passes unfiltered, so tests of the filter chain send
 * a throwaway one first. Further tests cover redaction of secrets, pruning, the limit on error
 * reports and the draining of the queue. The last one uses the process-wide log in a child
 * process.
 */
#include "Common/log/comlog.h"

#include "Common/base/common_global.h"
#include "Common/config/comconfig.h"
#include "Common/log/comlogredact.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <thread>
#include <vector>

namespace {

// Matches the stamp hours:minutes:seconds:milliseconds and a space. The dot must match line breaks
// too, so that a message of several lines is captured whole.
const QRegularExpression kTimed(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d:\\d\\d\\d (.*)$"),
                                QRegularExpression::DotMatchesEverythingOption);

class LogTest : public ::testing::Test
{
protected:
    std::unique_ptr<ComLog> makeLog(bool debug = false, QMap<QString, bool> keys = {})
    {
        ComLog::Setup setup;
        // Log files are named to the second, so two logs made within one second would share a
        // file. A folder for each run keeps them apart.
        setup.logFolder = m_dir.path() + QString("/run%1/log/").arg(++m_runs);
        setup.debugMode = debug;
        setup.logKeys = keys;
        return std::make_unique<ComLog>(setup);
    }

    static void send(ComLog &log, QtMsgType type, const QString &msg)
    {
        emit log.sigLogMessageHandler(type, msg);
    }

    // The stored lines of the run's file, decoded; every line must end in CR LF.
    static QStringList lines(ComLog &log, bool base64 = true)
    {
        // Without the flush, messages still waiting in the queue would be missing from the file.
        log.flushPending();
        QFile file(log.logFileName());
        if (!file.open(QIODevice::ReadOnly))
            return {};
        const QByteArray bytes = file.readAll();
        EXPECT_TRUE(bytes.isEmpty() || bytes.endsWith("\r\n"));
        QList<QByteArray> raw = bytes.split('\n');
        // Splitting "a\r\nb\r\n" at the line feeds leaves an empty piece after the last one, which
        // is not a stored line. An empty file also gives one empty piece and so ends as an empty
        // list.
        raw.removeLast();
        QStringList result;
        for (QByteArray line : raw) {
            EXPECT_TRUE(line.endsWith('\r'));
            line.chop(1);
            // Lines are encoded one by one, so they must be split before they are decoded.
            result << (base64 ? QString::fromUtf8(QByteArray::fromBase64(line)) : QString::fromUtf8(line));
        }
        return result;
    }

    // The message part of a timed line, or the line itself marked as untimed.
    static QString body(const QString &line)
    {
        // The mark on an untimed line keeps it from being taken for a timed one that has the
        // expected text.
        const QRegularExpressionMatch m = kTimed.match(line);
        return m.hasMatch() ? m.captured(1) : QStringLiteral("<untimed>") + line;
    }

    QTemporaryDir m_dir;
    int m_runs = 0;
};

} // namespace

TEST_F(LogTest, OneFilePerRunNamedAfterTheStartTime)
{
    auto log = makeLog();
    const QRegularExpression name(QStringLiteral("^\\d{8}_\\d{6}\\.tmp$"));
    const QFileInfo file(log->logFileName());
    EXPECT_TRUE(name.match(file.fileName()).hasMatch()) << file.fileName().toStdString();
    EXPECT_EQ(file.fileName(), log->getAppStartTime() + ".tmp");
    // The constructor only settles the name; the file appears with the first message.
    EXPECT_FALSE(file.exists());

    // The first message is written unfiltered, quotes and all.
    send(*log, QtDebugMsg, "\"D3D11 ERROR:\" first");
    // From the second message on the filters apply, and this one loses its quotes. The first kept
    // them, and also kept a text that would get a later message dropped.
    send(*log, QtDebugMsg, "[Test] \"second\" 名前 ✓");
    const QStringList stored = lines(*log);
    ASSERT_EQ(stored.size(), 2);
    EXPECT_EQ(body(stored[0]), "\"D3D11 ERROR:\" first");
    EXPECT_EQ(body(stored[1]), QString::fromUtf8("[Test] second 名前 ✓"));
    EXPECT_EQ(file.dir().dirName(), "log");
}

TEST_F(LogTest, DebugModeStoresPlainText)
{
    // The flag passed here is the debug mode, which stores lines without Base64; they are
    // therefore read back without decoding.
    auto log = makeLog(true);
    send(*log, QtDebugMsg, "first");
    send(*log, QtWarningMsg, "[Test] plain");
    const QStringList stored = lines(*log, false);
    ASSERT_EQ(stored.size(), 2);
    EXPECT_EQ(body(stored[1]), "[Test] plain");
}

TEST_F(LogTest, FilterChainAfterTheFirstMessage)
{
    // Dropped leaves no line at all, while Empty still leaves a line that holds nothing. Timed
    // lines carry the time stamp and Untimed ones do not.
    enum Kind { Dropped, Empty, Timed, Untimed };
    struct Case {
        const char *name;
        int grade;
        QStringList modules;
        QMap<QString, bool> keys;
        QtMsgType type;
        QString msg;
        Kind kind;
        QString text;
    };
    // With a module list set, the text before the mark must be in the list: "[Mod]-text" gives
    // "[Mod]", but "[Mod] text" has no mark and counts as a module as a whole. In the last case
    // QMap order puts logkey_a first, although logkey_b comes first in the text; cutting it out
    // leaves "logkey_b", two spaces and "z".
    const Case cases[] = {
        {"grade hides debug", 2, {}, {}, QtDebugMsg, "[M] x", Empty, ""},
        {"grade keeps critical", 2, {}, {}, QtCriticalMsg, "[M] x", Timed, "[M] x"},
        {"grade 1 keeps warning", 1, {}, {}, QtWarningMsg, "[M] w", Timed, "[M] w"},
        {"module before mark", 0, {"[Mod]"}, {}, QtDebugMsg, "[Mod]-text", Timed, "[Mod]-text"},
        {"no mark, whole text is module", 0, {"[Mod]"}, {}, QtDebugMsg, "[Mod] text", Empty, ""},
        {"warning mark", 0, {"[Mod]"}, {}, QtWarningMsg, " [Mod]  ...w", Timed, " [Mod]  ...w"},
        {"banner ignores filters", 2, {"[X]"}, {}, QtDebugMsg, "a-------------b", Untimed, "a-------------b"},
        {"quotes removed", 0, {}, {}, QtDebugMsg, "[M] \"q\"", Timed, "[M] q"},
        {"player engine tag", 0, {}, {}, QtDebugMsg, "QtAv::player:: word", Timed, "[QtAV]word"},
        {"h264 noise", 0, {}, {}, QtDebugMsg, "QtAv::player::FFmpeg:h264 x", Dropped, ""},
        {"player order", 0, {}, {}, QtDebugMsg, "[Playerorder] x", Dropped, ""},
        {"d3d", 0, {}, {}, QtDebugMsg, "x D3D11 ERROR: y", Dropped, ""},
        {"destructor trace while running", 0, {}, {}, QtDebugMsg, "A::~A", Dropped, ""},
        {"key switched off", 0, {}, {{"logkey_player_detail", false}}, QtDebugMsg,
         "logkey_player_detail x", Dropped, ""},
        {"no key switches", 0, {}, {}, QtDebugMsg, "logkey_http x", Dropped, ""},
        {"key switched on", 0, {}, {{"logkey_player_detail", true}}, QtDebugMsg,
         "logkey_player_detail  [M] detail ", Timed, "[M] detail"},
        {"first true key wins", 0, {}, {{"logkey_a", true}, {"logkey_b", true}}, QtDebugMsg,
         "logkey_b logkey_a z", Timed, "logkey_b  z"},
    };
    for (const Case &tc : cases) {
        auto log = makeLog(false, tc.keys);
        log->setLogGrade(tc.grade);
        log->setLogModule(tc.modules);
        // Takes the unfiltered place of the first message, so that the case itself meets the
        // filters.
        send(*log, QtDebugMsg, "first");
        send(*log, tc.type, tc.msg);
        const QStringList stored = lines(*log);
        if (tc.kind == Dropped) {
            // The one line left is "first". The loop must go on here, as there is no second line
            // to look at.
            EXPECT_EQ(stored.size(), 1) << tc.name;
            continue;
        }
        ASSERT_EQ(stored.size(), 2) << tc.name;
        if (tc.kind == Empty)
            EXPECT_EQ(stored[1], "") << tc.name;
        else if (tc.kind == Timed)
            EXPECT_EQ(body(stored[1]), tc.text) << tc.name;
        else
            EXPECT_EQ(stored[1], tc.text) << tc.name;
    }
}

TEST_F(LogTest, DestructorTracesAreWrittenOnceQuitting)
{
    auto log = makeLog();
    send(*log, QtDebugMsg, "first");
    send(*log, QtDebugMsg, "Common Destruct [ ComConfig::~ComConfig ]");
    // The queue is emptied while g_exit is still false; otherwise the first trace could be handled
    // after the change and be kept.
    log->flushPending();
    g_exit = true;
    send(*log, QtDebugMsg, "Common Destruct [ UrlManager::~UrlManager ]");
    const QStringList stored = lines(*log);
    // The flag is global and is reset before the assertions, because a failing ASSERT leaves the
    // test at once. lines() has already flushed the queue by then.
    g_exit = false;
    ASSERT_EQ(stored.size(), 2);
    EXPECT_EQ(body(stored[1]), "Common Destruct [ UrlManager::~UrlManager ]");
}

TEST_F(LogTest, KeyedDetailLinesCarryNoSecrets)
{
    // The key has to be switched on, or the lines would be dropped before their content could be
    // checked.
    auto log = makeLog(false, {{"logkey_http", true}});
    send(*log, QtDebugMsg, "first");
    send(*log, QtDebugMsg,
         "logkey_http [OrvaCommon] HttpSend url: https://u.test/login?user=ann&password=hunter2&verifycode=4821 "
         "body: {\"token\":\"abc.def\",\"name\":\"ann\"}");
    send(*log, QtDebugMsg, "logkey_http Cookie: userSeqId=77; verifycode=99");
    const QStringList stored = lines(*log);
    ASSERT_EQ(stored.size(), 3);
    // Only the message parts are searched, since the digits of a time stamp could by chance
    // contain 99.
    const QString all = body(stored[1]) + "\n" + body(stored[2]);
    for (const char *secret : {"hunter2", "4821", "abc.def", "userSeqId=77", "99"})
        EXPECT_FALSE(all.contains(secret)) << secret << "\n" << all.toStdString();
    EXPECT_TRUE(all.contains("user=ann")) << all.toStdString();
    // The quotes are removed from the message, so "name":"ann" is stored as name:ann.
    EXPECT_TRUE(all.contains("name:ann")) << all.toStdString();
}

TEST(LogRedaction, HidesValuesOfSecretNames)
{
    struct Case { const char *in; const char *out; };
    // A name counts only when = or : follows, so "token refresh failed" stays whole. A value ends
    // at a separator such as &, a comma or a space, but a Cookie or Authorization header is hidden
    // to the end of its line. Longer names such as newPwd and refresh_token are covered as well.
    const Case cases[] = {
        {"a?password=p1&x=1", "a?password=***&x=1"},
        {"pwd=p&newPwd=q", "pwd=***&newPwd=***"},
        {"{access_token:t1,refresh_token : t2}", "{access_token:***,refresh_token : ***}"},
        {"verify_code=1234 smsCode=5678 captcha=abcd", "verify_code=*** smsCode=*** captcha=***"},
        {"Set-Cookie: sid=1; Path=/\nnext line", "Set-Cookie: ***\nnext line"},
        {"Authorization: Bearer xyz", "Authorization: ***"},
        {"cookie=abc", "cookie=***"},
        {"{\"token\":\"abc\",\"n\":1}", "{\"token\":\"***\",\"n\":1}"},
        {"token refresh failed", "token refresh failed"},
        {"[OrvaMain] play id=123 name=ann", "[OrvaMain] play id=123 name=ann"},
    };
    for (const Case &tc : cases)
        EXPECT_EQ(redactLogSecrets(tc.in), tc.out) << tc.in;
}

TEST_F(LogTest, SwitchedOffLogWritesNothing)
{
    auto log = makeLog();
    send(*log, QtDebugMsg, "first");
    // Flushing before the switch makes sure that the first message is already written. The
    // critical one sent afterwards is lost in spite of its type.
    log->flushPending();
    log->setLogOpen(false);
    EXPECT_FALSE(log->isOpenLog());
    send(*log, QtCriticalMsg, "[M] lost");
    EXPECT_EQ(lines(*log).size(), 1);
}

TEST_F(LogTest, DestroyingTheLogWritesEveryQueuedMessage)
{
    auto log = makeLog();
    // The name is copied now because the log no longer exists when the file is read.
    const QString file = log->logFileName();
    constexpr int kThreads = 4;
    constexpr int kEach = 2000;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&log, t] {
            for (int i = 0; i < kEach; ++i)
                send(*log, QtDebugMsg, QString("[Drain] %1-%2").arg(t).arg(i));
        });
    }
    for (std::thread &thread : threads)
        thread.join();
    // The threads hold a reference to the log, so they are joined before it is destroyed. No flush
    // is called: the destructor alone must write what is queued, 4 * 2000 = 8000 lines.
    log.reset();

    QFile stored(file);
    ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
    EXPECT_EQ(stored.readAll().count("\r\n"), kThreads * kEach);
}

TEST_F(LogTest, CloseAndClearStartTheRunFileAgain)
{
    auto log = makeLog();
    send(*log, QtDebugMsg, "first");
    log->closeLog();
    send(*log, QtDebugMsg, "[M] after close");
    // Closing does not end the run: the next message is appended to the same file, which then
    // holds both lines.
    EXPECT_EQ(lines(*log).size(), 2);

    log->clearLogFile();
    EXPECT_FALSE(QFile::exists(log->logFileName()));
    // The file was deleted, and the next message creates it again under the same name.
    send(*log, QtDebugMsg, "[M] after clear");
    const QStringList stored = lines(*log);
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(body(stored[0]), "[M] after clear");
}

TEST_F(LogTest, PruningKeepsTheTenNewestRunLogsAndNoZip)
{
    const auto fill = [](const QString &folder, int count) {
        QDir().mkpath(folder + "sub");
        // The files are dated a minute apart, with run00 the oldest, so age follows the number in
        // the name.
        const QDateTime base = QDateTime::currentDateTime().addDays(-30);
        for (int i = 0; i < count; ++i) {
            QFile file(folder + QString("run%1.tmp").arg(i, 2, 10, QChar('0')));
            EXPECT_TRUE(file.open(QIODevice::WriteOnly));
            file.setFileTime(base.addSecs(i * 60), QFileDevice::FileModificationTime);
        }
        QFile zip(folder + "sub/old.zip");
        EXPECT_TRUE(zip.open(QIODevice::WriteOnly));
    };
    auto log = makeLog();
    const QString folder = QFileInfo(log->logFileName()).absolutePath() + "/";

    // Nine files are below the limit and stay, while the zip goes although it lies in a subfolder.
    fill(folder, 9);
    log->deleteUnnecessaryLog();
    EXPECT_EQ(QDir(folder).entryList({"*.tmp"}, QDir::Files).size(), 9);
    EXPECT_FALSE(QFile::exists(folder + "sub/old.zip"));

    // The same names are used again, so there are 12 files and not 21. The ten newest are run02 to
    // run11. The log's own file does not count, as no message was sent.
    fill(folder, 12);
    log->deleteUnnecessaryLog();
    const QStringList left = QDir(folder).entryList({"*.tmp"}, QDir::Files, QDir::Name);
    ASSERT_EQ(left.size(), 10);
    EXPECT_EQ(left.first(), "run02.tmp");
}

TEST_F(LogTest, ErrorReportsAreAcceptedOncePerSeventySeconds)
{
    auto log = makeLog();
    qint64 now = 1000000;
    // The clock reads the local variable by reference, so adding to it moves the log's time
    // without waiting.
    log->setClock([&now] { return now; });
    EXPECT_TRUE(log->uploadLog(LOG_ERROR_PLAY, "first"));
    now += 10000;
    EXPECT_FALSE(log->uploadLog(LOG_ERROR_PLAY, "10 s later"));
    // The time is now 1069999, which is 69999 ms after the accepted report; one more makes 70000.
    // The refused attempt in between did not start the wait again.
    now += 59999;
    EXPECT_FALSE(log->uploadLog(LOG_ERROR_PLAY, "one ms short"));
    now += 1;
    EXPECT_TRUE(log->uploadLog(LOG_ERROR_PLAY, "70 s after the first"));
}

TEST_F(LogTest, PlayerPeriodState)
{
    auto log = makeLog();
    log->setNCounter(5);
    // Setting the next player time also puts the counter back to 0, which is why the 5 is gone
    // below.
    log->setNextPlayerTime("20240101_101010");
    EXPECT_EQ(log->nCounter(), 0);
    EXPECT_EQ(log->nextPlayerTime(), "20240101_101010");
    EXPECT_EQ(log->getPlayerLogPath(), "player");
}

namespace {

void logAfterTheLogIsGone()
{
    // Runs after the process-wide log was destroyed: the message must be dropped quietly.
    qDebug() << "[Late] message after exit";
    // Written straight to stderr, because the log can no longer carry it and the death test looks
    // for this text there.
    std::fprintf(stderr, "late log survived\n");
}

} // namespace

// The process-wide log is destroyed at exit: everything logged before is written, and a
// message logged afterwards is dropped without a crash. Runs in a child process.
TEST(ComLogDeathTest, ExitDrainsTheProcessLogAndLaterMessagesAreDropped)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const char *envName = "ORVA_EXITING_LOG_HOME";
    std::unique_ptr<QTemporaryDir> temp;
    QString home = qEnvironmentVariable(envName);
    // Only the parent makes the folder. The child is started afresh, finds the name in the
    // environment and logs into the same place, where the parent can read the file afterwards.
    if (home.isEmpty()) {
        temp = std::make_unique<QTemporaryDir>();
        home = temp->path();
        qputenv(envName, home.toLocal8Bit());
    }
    const QByteArray savedHome = qgetenv("HOME");
    const QByteArray savedData = qgetenv("XDG_DATA_HOME");
    // Both variables are redirected before the child starts, so its log does not land in the real
    // user's folders.
    qputenv("HOME", home.toLocal8Bit());
    qputenv("XDG_DATA_HOME", (home + "/data").toLocal8Bit());
    constexpr int kMessages = 3000;

    // Exit handlers run in reverse order of registration, so the late message is registered before
    // anything is logged. std::exit is needed because it runs these handlers and destroys static
    // objects, which _Exit would skip.
    EXPECT_EXIT(
        {
            std::atexit(&logAfterTheLogIsGone);
            qInstallMessageHandler(&ComLog::messageHandler);
            for (int i = 0; i < kMessages; ++i)
                qDebug() << "[Drain] message" << i;
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "late log survived");

    qunsetenv(envName);
    qputenv("HOME", savedHome);
    qputenv("XDG_DATA_HOME", savedData);
    const QString folder = home + "/data/Orva/userdata/log/";
    const QStringList files = QDir(folder).entryList({"*.tmp"}, QDir::Files);
    ASSERT_EQ(files.size(), 1);
    QFile file(folder + files.first());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QByteArrayList drained;
    for (const QByteArray &line : file.readAll().split('\n')) {
        // Trimming takes off the carriage return before decoding. Lines are picked by their text
        // because the log may hold other messages too.
        const QByteArray text = QByteArray::fromBase64(line.trimmed());
        if (text.contains("[Drain] message"))
            drained << text;
    }
    ASSERT_EQ(drained.size(), kMessages);
    // The numbers start at 0, so the last of 3000 messages is 2999. Finding it at the end shows
    // that the tail of the queue was written too.
    EXPECT_TRUE(drained.last().endsWith("[Drain] message 2999"));
}
