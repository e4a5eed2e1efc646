// The pre-roll advert task of a play and the start-page advert beside it.
#include "OrvaBusinessData/playlistadvert/iadvertfetcher.h"
#include "OrvaBusinessData/playlistadvert/orvaplaylistadvertdata.h"
#include "TestKit/logcapture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

namespace {

// Counts the callers inside getPreAdInfo at once; may throw or hold its callers.
class CountingFetcher : public IAdvertFetcher
{
public:
    enum class Mode { Answer, ThrowText, ThrowInt, Hold };
    Mode mode = Mode::Answer;
    std::atomic<int> inside{0};
    std::atomic<int> most{0};
    std::atomic<int> calls{0};

    void setVideoLength(long) override {}
    std::string getPreAdInfo(std::string key) override
    {
        ++calls;
        const int now = ++inside;
        int seen = most.load();
        // Raises most to the highest number of callers seen at once. A failed exchange reloads
        // seen: when callers 2 and 3 race and 3 is stored first, the other finds seen at 3 and
        // stops, so the maximum cannot drop.
        while (now > seen && !most.compare_exchange_weak(seen, now)) {
        }
        // Lowers inside on every way out, exceptions included; otherwise a failed fetch would
        // count as still inside.
        struct Leave
        {
            std::atomic<int> &count;
            ~Leave() { --count; }
        } leave{inside};
        if (mode == Mode::ThrowText)
            throw std::runtime_error("boom");
        // An int is no std::exception, so a handler for that type does not catch it.
        if (mode == Mode::ThrowInt)
            throw 7;
        if (mode == Mode::Hold) {
            std::unique_lock<std::mutex> lock(m_lock);
            m_entered = true;
            m_changed.notify_all();
            // Waiting frees the mutex for waitEntered and release. The 10-second limit also ends
            // the call when a test returns early, because the destructor of a std::async future
            // waits for its task.
            m_changed.wait_for(lock, std::chrono::seconds(10), [this] { return m_released; });
        } else {
            // Keeps each caller inside for 20 ms, so that fetches running in parallel would
            // overlap and push most above 1.
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return "pre:" + key;
    }
    std::string getStartPageAdInfo() override { return "start"; }

    bool waitEntered()
    {
        std::unique_lock<std::mutex> lock(m_lock);
        return m_changed.wait_for(lock, std::chrono::seconds(10), [this] { return m_entered; });
    }
    void release()
    {
        {
            std::lock_guard<std::mutex> lock(m_lock);
            m_released = true;
        }
        m_changed.notify_all();
    }

private:
    std::mutex m_lock;
    std::condition_variable m_changed;
    bool m_entered = false;
    bool m_released = false;
};

class PreRollTask : public ::testing::Test
{
protected:
    void SetUp() override
    {
        setAdvertFetcherMaker([this] { return fetcher; });
        object = std::make_unique<OrvaPlayListAdvertData>(nullptr);
        ASSERT_TRUE(object->Init());
    }
    void TearDown() override
    {
        // Wakes a held fetch first. A second release, or a reset of an object the test already
        // dropped, does no harm.
        fetcher->release();
        object.reset();
        setAdvertFetcherMaker(nullptr);
    }

    std::shared_ptr<CountingFetcher> fetcher = std::make_shared<CountingFetcher>();
    std::unique_ptr<OrvaPlayListAdvertData> object;
};

} // namespace

TEST_F(PreRollTask, FailuresOfTheFetchAreLoggedAndGiveNoAdvert)
{
    const char *prefix = "OrvaPlayListAdvertData::ThreadGetAdvertInfo std::exception error";
    {
        LogCapture log;
        // An empty argument must end before the fetcher is reached: calls stays 0 and nothing is
        // logged under the prefix.
        EXPECT_EQ(object->ThreadGetAdvertInfo(""), "");
        EXPECT_EQ(fetcher->calls, 0);
        EXPECT_EQ(log.countContaining(prefix), 0);
    }
    {
        fetcher->mode = CountingFetcher::Mode::ThrowText;
        LogCapture log;
        EXPECT_EQ(object->ThreadGetAdvertInfo("{}"), "");
        const QStringList lines = log.lines().filter(prefix);
        // Ends the test here if no line matched, since lines.at(0) needs one.
        ASSERT_EQ(lines.size(), 1);
        EXPECT_TRUE(lines.at(0).contains(QString(prefix) + ": boom")) << lines.at(0).toStdString();
    }
    {
        // Anything else is named by the one catch-all helper.
        fetcher->mode = CountingFetcher::Mode::ThrowInt;
        LogCapture log;
        EXPECT_EQ(object->ThreadGetAdvertInfo("{}"), "");
        // The catch-all line holds the same method name, but a colon follows it where the prefix
        // goes on with " std::exception", so the filter does not match it.
        EXPECT_EQ(log.lines().filter(prefix).size(), 0);
        EXPECT_EQ(
            log.count("[swallowed] OrvaPlayListAdvertData::ThreadGetAdvertInfo: an exception of no standard type"), 1)
            << log.lines().join("\n").toStdString();
    }
}

// launch::async gives each task its own thread, so the test itself does nothing to keep the
// fetches apart. Each future still yields the answer for its own key, whichever task fetched
// first: the third gives "pre:k2".
TEST_F(PreRollTask, TasksOfSeveralPlaysFetchOneAtATime)
{
    std::vector<std::future<std::string>> running;
    for (int i = 0; i < 4; ++i)
        running.push_back(std::async(std::launch::async, object->makePreRollTask("k" + std::to_string(i))));
    for (int i = 0; i < 4; ++i) {
        ASSERT_EQ(running[i].wait_for(std::chrono::seconds(10)), std::future_status::ready);
        EXPECT_EQ(running[i].get(), "pre:k" + std::to_string(i));
    }
    EXPECT_EQ(fetcher->calls, 4);
    EXPECT_EQ(fetcher->most, 1);
}

TEST_F(PreRollTask, StartPageAdvertDoesNotWaitForAPreRollFetch)
{
    fetcher->mode = CountingFetcher::Mode::Hold;
    auto task = std::async(std::launch::async, object->makePreRollTask("k"));
    // Without this wait the start-page call could run before the fetch has begun and would show
    // nothing.
    ASSERT_TRUE(fetcher->waitEntered());
    EXPECT_EQ(object->GetStartPageAdInfo(), "start");
    // The task keeps what it needs: it ends after its object is gone.
    object.reset();
    fetcher->release();
    // Checked before get(), which alone would wait without a limit.
    ASSERT_EQ(task.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    EXPECT_EQ(task.get(), "pre:k");
}
