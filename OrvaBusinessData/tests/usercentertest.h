/*
 * Sets up everything the history commands need: a real database in a temporary folder, a loopback
 * HTTP server, and an account and clock that tests control. SetUp prepares settings, hosts and
 * store before a factory exists; the factory is made by the first command or by makeFactory. A
 * command goes through run to the history item and returns its result at once, while background
 * work may go on, so tests call settle before judging requests or rows. Account, clock and store
 * switches can change while that work runs, hence the mutex and the atomics. TearDown dismantles
 * the factory first and the folder last.
 */
#pragma once

#include "Common/config/comconfig.h"
#include "Common/config/comserverconfig.h"
#include "Common/config/urlhosts.h"
#include "Common/nettool/comnettool.h"
#include "OrvaBusinessData/common/commandid.h"
#include "OrvaBusinessData/usercenter/cusercenterfactory.h"
#include "OrvaBusinessData/usercenter/cusercenterhistory.h"
#include "OrvaBusinessData/videorecord/playaccount.h"
#include "OrvaComData/icomdatabase.h"
#include "TestKit/fixtureserver.h"
#include "TestKit/logcapture.h"
#include "TestKit/signalwait.h"
#include "TestKit/tempuserdata.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSettings>
#include <atomic>
#include <gtest/gtest.h>
#include <memory>
#include <mutex>

namespace usercentertest {

constexpr char kUser[] = "u1";
constexpr char kCookie[] = "c00kie-4711";
constexpr char kAppId[] = "TestApp";
// 2026-06-17 12:00:00 UTC+8.
constexpr std::int64_t kNow = 1781668800;

constexpr char kListPath[] = "/openapi/v2/video/records";
constexpr char kOnePath[] = "/openapi/v2/video/record";

// An account the test logs in and out from any thread.
class TestAccount : public IPlayAccount
{
public:
    // Flag, user and cookie change under one lock, so a snapshot can't pair a new user with the
    // previous cookie.
    void login(const std::string &user, const std::string &cookie)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_logged = true;
        m_user = user;
        m_cookie = cookie;
    }
    void logout()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_logged = false;
        m_user.clear();
        m_cookie.clear();
    }
    // This and the next three getters each take a snapshot of their own. A logout can fall between
    // two calls, so code that needs user and cookie to match has to take both from a single
    // GetSnapshot.
    bool IsLogged() override { return GetSnapshot().logged; }
    std::string GetUserId() override { return GetSnapshot().userId; }
    // The flag is ignored: no MAC address stands in for the user, and a logged-out account gives
    // an empty text.
    std::string GetUserIdOrMacAddr(bool) override { return GetSnapshot().userId; }
    std::string GetVerifyCode() override { return GetSnapshot().verifyCode; }
    bool IsAuth() override { return false; }
    AccountSnapshot GetSnapshot() override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        AccountSnapshot snapshot;
        snapshot.logged = m_logged;
        snapshot.userId = m_user;
        snapshot.verifyCode = m_cookie;
        return snapshot;
    }
    bool memberVideoAuth(MediaVideoType, const std::string &, std::string &) override { return false; }
    bool bVipUser() override { return false; }
    std::string getVipUserInfo(bool) override { return {}; }
    std::string cannelCard(const std::string &, const std::string &) override { return {}; }
    std::string checkPaymentStatus(const std::string &) override { return {}; }

private:
    std::mutex m_mutex;
    bool m_logged = false;
    std::string m_user;
    std::string m_cookie;
};

// The real store, with switches that make it refuse writes (history and subscriptions) and a
// count of history table reads.
class SwitchableStore : public IComDataBase
{
public:
    explicit SwitchableStore(IComDataBase *real) : m_real(real) {}
    // The switches are atomic because a test may flip them while the worker writes. Each is tested
    // before the call to the real store, so a refused write returns false and leaves the database
    // as it was.
    std::atomic<bool> refuseInserts{false};
    // Read by the history update alone; favourite and schedule updates go to the real store
    // whatever its value.
    std::atomic<bool> refuseUpdates{false};
    std::atomic<bool> refuseDeletes{false};
    // Counts calls of selectAllHistoryData, failed ones included; looking up a single entry does
    // not count.
    std::atomic<int> historyReads{0};

    bool openDB(const QString &type) override { return m_real->openDB(type); }
    bool createFavoriteTable() override { return m_real->createFavoriteTable(); }
    bool selectAllFavoriteData(std::vector<std::shared_ptr<FavoriteData>> &out) override
    {
        return m_real->selectAllFavoriteData(out);
    }
    bool insertOneFavoriteData(const FavoriteData &d) override
    {
        return !refuseInserts && m_real->insertOneFavoriteData(d);
    }
    bool selectOneFavoriteData(const FavoriteData &d) override { return m_real->selectOneFavoriteData(d); }
    bool updateOneFavoriteData(const FavoriteData &d, SqlUpdateType t) override
    {
        return m_real->updateOneFavoriteData(d, t);
    }
    bool deleteOneFavoriteData(const FavoriteData &d) override
    {
        return !refuseDeletes && m_real->deleteOneFavoriteData(d);
    }
    bool deleteAllFavoriteData() override { return !refuseDeletes && m_real->deleteAllFavoriteData(); }
    bool createHistoryTable() override { return m_real->createHistoryTable(); }
    bool selectAllHistoryData(std::vector<std::shared_ptr<HistoryData>> &out) override
    {
        ++historyReads;
        return m_real->selectAllHistoryData(out);
    }
    bool insertOneHistoryData(const HistoryData &d) override
    {
        return !refuseInserts && m_real->insertOneHistoryData(d);
    }
    bool selectOneHistoryData(const HistoryData &d) override { return m_real->selectOneHistoryData(d); }
    bool updateOneHistoryData(const HistoryData &d, SqlUpdateType t) override
    {
        return !refuseUpdates && m_real->updateOneHistoryData(d, t);
    }
    bool deleteOneHistoryData(const HistoryData &d) override
    {
        return !refuseDeletes && m_real->deleteOneHistoryData(d);
    }
    bool replaceOneHistoryData(const HistoryData &d) override
    {
        // A replace both removes and writes a row, so either switch is enough to refuse it.
        return !refuseInserts && !refuseDeletes && m_real->replaceOneHistoryData(d);
    }
    bool deleteAllHistoryData() override { return !refuseDeletes && m_real->deleteAllHistoryData(); }
    bool createScheduleTable() override { return m_real->createScheduleTable(); }
    bool selectAllScheduleData(std::vector<std::shared_ptr<ScheduleData>> &out) override
    {
        return m_real->selectAllScheduleData(out);
    }
    bool insertOneScheduleData(const ScheduleData &d) override
    {
        return !refuseInserts && m_real->insertOneScheduleData(d);
    }
    bool selectOneScheduleData(const ScheduleData &d) override { return m_real->selectOneScheduleData(d); }
    bool updateOneScheduleData(const ScheduleData &d, SqlUpdateType t) override
    {
        return m_real->updateOneScheduleData(d, t);
    }
    bool deleteOneScheduleData(const ScheduleData &d) override
    {
        return !refuseDeletes && m_real->deleteOneScheduleData(d);
    }
    bool deleteAllScheduleeData() override { return !refuseDeletes && m_real->deleteAllScheduleeData(); }

private:
    // Borrowed, not owned. It must stay valid as long as this wrapper, which is why TearDown drops
    // the wrapper before it frees the real store.
    IComDataBase *m_real;
};

// A fresh user-data folder with a real store, the record service on a loopback server, an
// account logged in as "u1" and a fixed clock. The log must never show the cookie.
class UserCenterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The singletons may still hold what an earlier test loaded, so they are dropped before
        // the new folder and settings come into being.
        ComServerConfig::freeinstance();
        ComConfig::freeinstance();
        UrlHosts::resetToDefaults();
        m_user = std::make_unique<testkit::TempUserData>();
        ASSERT_TRUE(m_user->isValid());
        {
            // The inner scope matters: QSettings writes pending values out in its destructor, so
            // the app id is on disk before the ComConfig instance is dropped below and a new one
            // can read it.
            QSettings settings(ComConfig::instance()->getUserDataDir() + QStringLiteral("config/setting.ini"),
                               QSettings::IniFormat);
            settings.setValue(QStringLiteral("Service/usercenter_app_id"), QString::fromLatin1(kAppId));
        }
        ComConfig::freeinstance();
        server.setFallback([](const testkit::RecordedRequest &) {
            return testkit::FixtureReply::json(200, R"({"code":"0","message":"","data":{}})");
        });
        serveRows(QJsonArray());
        ASSERT_TRUE(server.start());
        ASSERT_TRUE(UrlHosts::setValue("account_host", QStringLiteral("127.0.0.1:%1").arg(server.port())));
        QJsonObject main{{"default_protocol", "http"},
                         {"ravo_video_info", server.url("/videoinfo")}};
        configureMain(main);
        real = create_database();
        ASSERT_NE(real, nullptr);
        ASSERT_TRUE(real->openDB(QStringLiteral("SQLITE")));
        ASSERT_TRUE(real->createHistoryTable());
        store = std::make_unique<SwitchableStore>(real);
        account.login(kUser, kCookie);
        clock = kNow;
        // Capturing starts last, so the lines checked in TearDown come from the test itself and
        // from the shutdown of its factory.
        log = std::make_unique<LogCapture>();
    }

    void TearDown() override
    {
        // Goes first because the factory holds pointers to the store and the account, and its
        // clock reads a member of this fixture. The log is still capturing, so lines written
        // during this shutdown are checked for the cookie too.
        factory.reset();
        // GoogleTest calls TearDown even when an ASSERT ended SetUp early; the log is then still
        // null.
        if (log) {
            for (const QString &line : log->lines())
                EXPECT_FALSE(line.contains(QLatin1String(kCookie))) << line.toStdString();
            log.reset();
        }
        server.stop();
        store.reset();
        free_database(real);
        ComServerConfig::freeinstance();
        ComConfig::freeinstance();
        UrlHosts::resetToDefaults();
        // The folder goes last, after the database and the settings that use files in it have been
        // released; some platforms refuse to delete open files.
        m_user.reset();
    }

    // Wraps the given members as {"data":{"main":{...}}} and loads them into the ComServerConfig
    // singleton, so the effect lasts until freeinstance().
    static void configureMain(const QJsonObject &main)
    {
        QJsonObject data{{"main", main}};
        QJsonObject root{{"data", data}};
        ASSERT_TRUE(ComServerConfig::instance()->initServerConfig(
            QString::fromUtf8(QJsonDocument(root).toJson(QJsonDocument::Compact))));
    }

    // The list route answers these rows (and writes answer "code" "0" through the fallback).
    void serveRows(const QJsonArray &rows, int delayMs = 0)
    {
        // The rows lie under data.rows. An empty array is a valid answer without records, not a
        // failed request.
        QJsonObject reply{{"code", "0"}, {"message", ""}, {"data", QJsonObject{{"rows", rows}}}};
        serveList(QJsonDocument(reply).toJson(QJsonDocument::Compact), delayMs);
    }
    // Takes raw bytes, so a test can also send broken JSON or an error code in the body; the HTTP
    // status stays 200.
    void serveList(const QByteArray &body, int delayMs = 0)
    {
        server.on("GET", kListPath, testkit::FixtureReply::json(200, body).withDelay(delayMs));
    }

    // The set id is derived from the video id: "v1" gives "set-v1". Rows made without a record id
    // all share "r1", so pass ids where records must be told apart. The length is a number while
    // position and time are texts.
    static QJsonObject row(const QString &videoId, const QString &title, const QString &playTime,
                           const QString &recordId = QStringLiteral("r1"))
    {
        return QJsonObject{{"video_id", videoId}, {"video_set_id", "set-" + videoId}, {"video_title", title},
                           {"video_length", 60},  {"play_position", "30"},         {"play_time", playTime},
                           {"video_image", "img"}, {"id", recordId}};
    }

    // Replaces a factory made earlier, which is how a test imitates a restart on the same store;
    // fetch history() again afterwards instead of keeping a reference. A null database selects the
    // switchable store.
    CUsercenterFactory &makeFactory(IComDataBase *database = nullptr)
    {
        factory = std::make_unique<CUsercenterFactory>();
        factory->setComDataBase(database ? database : store.get());
        factory->setPlayAccount(&account);
        // The lambda reads the member on each call, so a test can move the time after the factory
        // has been made.
        factory->setClock([this] { return clock.load(); });
        return *factory;
    }
    CUserCenterHistory &history()
    {
        if (!factory)
            makeFactory();
        // The cast is unchecked: it relies on this item kind being created as a
        // CUserCenterHistory.
        return *static_cast<CUserCenterHistory *>(factory->createUsercenterItem(UserCenter_History));
    }

    // Runs one command on the history item as the account object does.
    CommandResult run(unsigned long long cmd, const Poco::DynamicStruct &params = {})
    {
        InputMessage message(cmd, params, InputMessage::UserCenter);
        // The handler fills an existing object, so an empty one has to be there before the call.
        CommandResult result(new Poco::JSON::Object());
        history().handleMessage(message, result);
        return result;
    }
    // Poco throws when the key is missing, so a handler that never set SUCCESS fails the test
    // instead of reading as 0.
    static int success(const CommandResult &result) { return result->getValue<int>("SUCCESS"); }
    // The marker keeps a missing key apart from one that holds an empty text.
    static std::string text(const CommandResult &result, const char *key)
    {
        return result->has(key) ? result->getValue<std::string>(key) : std::string("<absent>");
    }

    // An entry as the user interface sends it.
    static std::string uiRecord(const QString &vid, int type, const QString &title,
                                const QJsonObject &extra = QJsonObject())
    {
        QJsonObject record{{"vid", vid},     {"vsId", "vs-" + vid}, {"title", title}, {"playUrl", "play"},
                           {"type", type},   {"length", "5999"},    {"position", "0"}};
        // insert() replaces a member of the same name, so extras override the defaults:
        // {"position":"30"} takes the place of "0".
        for (auto it = extra.begin(); it != extra.end(); ++it)
            record.insert(it.key(), it.value());
        return QJsonDocument(record).toJson(QJsonDocument::Compact).toStdString();
    }
    CommandResult add(const std::string &record)
    {
        Poco::DynamicStruct params;
        params.insert("record", record);
        return run(cmd::HistoryAdd, params);
    }

    // Every write is answered after `delayMs`; an on-demand entry is added and its write is
    // under way (after the picture look-up) when this returns.
    void addWhileWritesAreHeld(const QString &vid, int delayMs)
    {
        // This fallback stays in force after the method returns. It delays any request without a
        // route of its own, so if the picture look-up has none, a delay near 5000 ms would use up
        // the wait below before the write is sent.
        server.setFallback([delayMs](const testkit::RecordedRequest &) {
            return testkit::FixtureReply::json(200, R"({"code":"0"})").withDelay(delayMs);
        });
        // Read before the add, since the worker may send at once. With 3 requests so far the wait
        // ends at 5: the look-up and the write.
        const int before = server.requestCount();
        ASSERT_EQ(success(add(uiRecord(vid, 2, vid))), 1);
        ASSERT_TRUE(server.waitForRequests(before + 2, 5000));
    }

    // Waits until the worker has nothing queued or running for the history.
    bool settle(int requests = -1)
    {
        // The count is the server's total, not an increase. Waiting for it first matters when work
        // has yet to begin, because a worker that has not started looks just as idle as one that
        // has finished. A negative count skips this step.
        if (requests >= 0 && !server.waitForRequests(requests, 12000))
            return false;
        // Both conditions are needed, as a fetch can be under way while the worker's queue is
        // empty. The factory must already exist: worker() is called on it before history() could
        // make one.
        return testkit::waitUntil(
            [&] { return factory->worker().idle() && !history().fetchRunning(); }, 12000);
    }
    QList<testkit::RecordedRequest> requestsTo(const char *path) const
    {
        QList<testkit::RecordedRequest> found;
        // Only the path is compared, so reads and writes to the same path are returned together,
        // in the server's order.
        for (const testkit::RecordedRequest &r : server.requests())
            if (r.path == path)
                found.append(r);
        return found;
    }

    testkit::FixtureServer server;
    IComDataBase *real = nullptr;
    std::unique_ptr<SwitchableStore> store;
    TestAccount account;
    std::atomic<std::int64_t> clock{kNow};
    std::unique_ptr<CUsercenterFactory> factory;
    std::unique_ptr<LogCapture> log;

private:
    std::unique_ptr<testkit::TempUserData> m_user;
};

} // namespace usercentertest
