/*
 * Drives the group-0 object with its account and adverts replaced by doubles, and keeps what it
 * stores. SetUp builds on RecordTest, swaps in the scripted account, hands out one advert double
 * through the fetcher maker and gives the object the recording store. A test sets the doubles'
 * plain fields, calls run or play, then reads events from the store and counts from the advert
 * double. Those counts and events sit behind a mutex, so one thread can write them while another
 * reads.
 */
#pragma once

#include "OrvaBusinessData/common/commandid.h"
#include "OrvaBusinessData/common/iorvacommondata.h"
#include "OrvaBusinessData/common/orvadispatchtask.h"
#include "OrvaBusinessData/playlistadvert/iadvertfetcher.h"
#include "OrvaBusinessData/playlistadvert/orvaplaylistadvertdata.h"
#include "OrvaBusinessData/tests/recordfixture.h"

#include <Poco/JSON/Stringifier.h>
#include <chrono>
#include <condition_variable>
#include <sstream>
#include <stdexcept>

namespace playtest {

// An account whose every answer the test sets.
class ScriptedAccount : public IPlayAccount
{
public:
    bool logged = false;
    bool auth = false;
    bool member = false;
    bool authorises = false;
    // Makes IsLogged throw; the other answers, GetSnapshot included, read logged directly and
    // still work.
    bool throws = false;
    std::string userId = "u1";
    std::string verifyCode = "c00kie";
    std::string token;
    std::string cardAnswer;
    std::string paymentAnswer;
    std::string vipInfo = R"({"vip":1})";
    int authAsked = 0;
    int vipInfoAsked = 0;

    bool IsLogged() override
    {
        if (throws)
            throw std::runtime_error("account");
        return logged;
    }
    std::string GetUserId() override { return logged ? userId : std::string(); }
    std::string GetUserIdOrMacAddr(bool) override { return logged ? userId : "device"; }
    std::string GetVerifyCode() override { return verifyCode; }
    bool IsAuth() override { return auth; }
    AccountSnapshot GetSnapshot() override
    {
        AccountSnapshot snapshot;
        snapshot.logged = logged;
        // Goes through GetUserId, so a logged-out snapshot has no user id, while its verifyCode
        // stays as set.
        snapshot.userId = GetUserId();
        snapshot.verifyCode = verifyCode;
        snapshot.bAuth = auth;
        return snapshot;
    }
    // Counts refused checks too. On refusal playToken is left alone, so the caller's string keeps
    // its old content.
    bool memberVideoAuth(MediaVideoType, const std::string &, std::string &playToken) override
    {
        ++authAsked;
        if (authorises)
            playToken = token;
        return authorises;
    }
    bool bVipUser() override { return member; }
    std::string getVipUserInfo(bool refresh) override
    {
        if (refresh)
            ++vipInfoAsked;
        return vipInfo;
    }
    std::string cannelCard(const std::string &, const std::string &) override { return cardAnswer; }
    std::string checkPaymentStatus(const std::string &) override { return paymentAnswer; }
};

// An advert fetcher that answers after a delay, blocks until released, or throws.
class AdvertDouble : public IAdvertFetcher
{
public:
    enum class Mode { Answer, Block, Throw };

    std::string text = R"({"pre":"ad"})";
    std::chrono::milliseconds delay{0};
    Mode mode = Mode::Answer;

    void setVideoLength(long seconds) override { lengths.push_back(seconds); }
    // Counts the call as started before acting on the mode, so waitStarted also sees calls that
    // block or throw. A throwing call never reaches m_finished: after one answer and one throw,
    // started() is 2 and finished() is 1. The lock covers just the bookkeeping, so several calls
    // can sleep or block at the same time.
    std::string getPreAdInfo(std::string key) override
    {
        {
            std::lock_guard<std::mutex> lock(m_lock);
            keys.push_back(key);
            ++m_started;
        }
        m_changed.notify_all();
        if (mode == Mode::Throw)
            throw std::runtime_error("boom");
        if (mode == Mode::Block) {
            std::unique_lock<std::mutex> lock(m_lock);
            // Waiting gives up the mutex, so release() can take it. After 20 seconds without a
            // release the call returns text all the same, so a forgotten release cannot hang the
            // run.
            m_changed.wait_for(lock, std::chrono::seconds(20), [this] { return m_released; });
        } else {
            std::this_thread::sleep_for(delay);
        }
        {
            std::lock_guard<std::mutex> lock(m_lock);
            ++m_finished;
        }
        m_changed.notify_all();
        return text;
    }
    std::string getStartPageAdInfo() override { return "start"; }

    void release()
    {
        {
            std::lock_guard<std::mutex> lock(m_lock);
            // Stays true from here on, so later calls in Block mode return without waiting.
            m_released = true;
        }
        m_changed.notify_all();
    }
    // Bounded waits for the calls to start or to return.
    bool waitStarted(int count)
    {
        std::unique_lock<std::mutex> lock(m_lock);
        // The count is a total since the double was made, not the calls now running:
        // waitStarted(2) returns at once if two calls have already started. False means that 10
        // seconds passed first.
        return m_changed.wait_for(lock, std::chrono::seconds(10), [&] { return m_started >= count; });
    }
    bool waitFinished(int count)
    {
        std::unique_lock<std::mutex> lock(m_lock);
        return m_changed.wait_for(lock, std::chrono::seconds(10), [&] { return m_finished >= count; });
    }
    int started()
    {
        std::lock_guard<std::mutex> lock(m_lock);
        return m_started;
    }
    int finished()
    {
        std::lock_guard<std::mutex> lock(m_lock);
        return m_finished;
    }
    std::vector<std::string> keysSeen()
    {
        std::lock_guard<std::mutex> lock(m_lock);
        return keys;
    }

    std::vector<long> lengths;

private:
    std::mutex m_lock;
    std::condition_variable m_changed;
    std::vector<std::string> keys;
    bool m_released = false;
    int m_started = 0;
    int m_finished = 0;
};

// A result store that keeps every stored result in order, whatever its id.
class RecordingStore : public IOrvaCommonData
{
public:
    struct Event
    {
        unsigned long long cmd;
        CommandResult result;

        bool has(const char *key) const { return result->has(key); }
        // The key must be present, since Poco throws when a missing value is converted; check
        // has() first for an optional key.
        std::string text(const char *key) const { return result->getValue<std::string>(key); }
        int success() const { return result->getValue<int>("SUCCESS"); }
        // The "errCode" of the "errInfo" text.
        std::string errCode() const
        {
            if (!has("errInfo"))
                return std::string();
            // Text that is not a JSON object, or an errCode that is not a string, gives an empty
            // string: {"errCode":"5"} gives "5", but {"errCode":5} gives "".
            return QJsonDocument::fromJson(QByteArray::fromStdString(text("errInfo")))
                .object()
                .value("errCode")
                .toString()
                .toStdString();
        }
    };

    void setHandle(QObject *) override {}
    CommandResult getData(unsigned long) override { return CommandResult(); }
    bool delData(unsigned long) override { return false; }
    void notifyUI(const InputMessage &message, CommandResult &result) override
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_events.push_back({message.cmd, result});
    }
    InputMessage::CMDGroup getCMDGroup(unsigned long) override { return InputMessage::NoGroup; }
    void detachHandle() override {}

    std::vector<Event> events()
    {
        std::lock_guard<std::mutex> lock(m_lock);
        return m_events;
    }
    std::vector<unsigned long long> ids()
    {
        std::vector<unsigned long long> out;
        // events() takes m_lock itself, so this method must not hold it: std::mutex is not
        // recursive.
        for (const Event &event : events())
            out.push_back(event.cmd);
        return out;
    }
    Event last()
    {
        std::lock_guard<std::mutex> lock(m_lock);
        // Needs at least one stored event, since back() on an empty vector is undefined.
        return m_events.back();
    }
    void clear()
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_events.clear();
    }

private:
    std::mutex m_lock;
    std::vector<Event> m_events;
};

// The group-0 object whose play-source key the test sets, as the play commands will.
class ProbePlayListAdvertData : public OrvaPlayListAdvertData
{
public:
    using OrvaPlayListAdvertData::OrvaPlayListAdvertData;
    void setPlaySessionType(const std::string &type) { playSessionType = type; }
};

// The records' service, a scripted account, an advert double behind the fetcher maker, and the
// group-0 object storing into a recording store.
class PlayRequestTest : public recordtest::RecordTest
{
protected:
    void SetUp() override
    {
        RecordTest::SetUp();
        // The command table routes dispatchTask, as the real result store fills it.
        OrvaDispatchTask::instance()->init_task_fun();
        // RecordTest::SetUp has just installed its own account, so this call must come after it to
        // take effect.
        setPlayAccount(&scripted);
        advert = std::make_shared<AdvertDouble>();
        // Reads the member at each call, so a test that assigns another double to advert changes
        // what later calls of the maker return.
        setAdvertFetcherMaker([this]() -> std::shared_ptr<IAdvertFetcher> { return advert; });
        data = std::make_unique<ProbePlayListAdvertData>(&store);
        ASSERT_TRUE(data->Init());
        data->setAdvertDeadline(std::chrono::milliseconds(400));
        // These paths must match the ones RecordTest::SetUp configures for vdn_live, vdn_vod and
        // vdn_shift.
        answer("/api2/live.do", R"({"hls_url":"live"})");
        answer("/api/getHttpVideoInfo.do", R"({"hls_url":"vod"})");
        answer("/api2/liveTimeshift.do", R"({"ack":"yes","status":"1","public":"1"})");
    }

    void TearDown() override
    {
        // A blocked fetch is released first, so it can end at once instead of sitting out its 20
        // seconds.
        if (advert)
            advert->release();
        data.reset();
        // The maker captured this fixture, so it must be gone before the fixture is destroyed.
        setAdvertFetcherMaker(nullptr);
        RecordTest::TearDown();
    }

    // Runs a group-0 command with these text parameters.
    void run(unsigned long long cmd, const std::map<std::string, std::string> &params = {})
    {
        Poco::DynamicStruct map;
        for (const auto &param : params)
            map.insert(param.first, param.second);
        InputMessage message(cmd, map);
        data->dispatchTask(message);
    }

    // A play as the play commands make it.
    bool play(const std::string &media, const std::string &sessionKey = "s1")
    {
        // Calls dealVodVideo directly, without dispatchTask. The message carries just a command
        // id, and the result object is not handed to the caller, so a test sees the returned flag
        // and whatever reached the store.
        InputMessage message(cmd::LoadPlaylistFromCatalog, Poco::DynamicStruct());
        CommandResult result = new Poco::JSON::Object();
        return data->dealVodVideo(message, result, QString::fromStdString(media), sessionKey);
    }

    static std::string stringify(const CommandResult &result)
    {
        std::ostringstream out;
        Poco::JSON::Stringifier::stringify(*result, out);
        return out.str();
    }

    ScriptedAccount scripted;
    std::shared_ptr<AdvertDouble> advert;
    // Declared before data, which is given its address, so that it is destroyed after it.
    RecordingStore store;
    std::unique_ptr<ProbePlayListAdvertData> data;
};

} // namespace playtest
