/*
 * Builds the collector addresses as plain strings and draws the random number for play reports.
 * Lifecycle reports are made in two steps: a LifecycleBlock collects its encoded pairs and bare
 * words, then lifecycleAddress puts the finished text behind the common parameters.
 */
#include "TrackLib/reportquery.h"

#include "Common/base/comcode.h"
#include "Common/net/cdealhttpdata.h"

#include <QDateTime>
#include <QFile>
#include <mutex>
#include <random>

namespace reportquery {

std::string gokeyAddress(const CDealHttpData &data, const std::string &visitorId)
{
    return data.getMainUrl() + "?gokey=" + ComCode::urlEncode(data.getPostData()) + "&logtype=2&cna="
           + ComCode::urlEncode(visitorId);
}

std::string clickAddress(const CDealHttpData &data)
{
    return data.getMainUrl() + "?gmkey=&gokey=" + ComCode::urlEncode(data.getPostData());
}

void LifecycleBlock::append(const std::string &piece)
{
    // A flag, not a test for empty text, decides on the separator, so an empty first piece still
    // counts: "" followed by "lver" gives "&lver".
    if (!m_first)
        m_text += '&';
    m_text += piece;
    m_first = false;
}

LifecycleBlock &LifecycleBlock::pair(const std::string &key, const std::string &value)
{
    // Only the value is encoded; the key goes out as given.
    append(key + '=' + ComCode::urlEncode(value));
    return *this;
}

LifecycleBlock &LifecycleBlock::words(std::initializer_list<const char *> words)
{
    for (const char *word : words)
        append(word);
    return *this;
}

std::string lifecycleAddress(const std::string &address, const std::string &visitorId,
                             const std::string &pageId, const std::string &pre, const std::string &title,
                             const LifecycleBlock &block)
{
    // The block's text goes in without another encoding, since its values are already encoded and
    // its "&" and "=" must stay separators.
    return address + "?gmkey=EXP&logtype=1&cna=" + ComCode::urlEncode(visitorId)
           + "&spm-cnt=" + ComCode::urlEncode(pageId) + "&pre=" + ComCode::urlEncode(pre)
           + "&title=" + ComCode::urlEncode(title) + "&gokey=" + block.text();
}

std::string timeZoneHours()
{
    return std::to_string(QDateTime::currentDateTime().offsetFromUtc() / 3600);
}

} // namespace reportquery

namespace {

uint32_t deviceSeed()
{
    QFile device(QStringLiteral("/dev/urandom"));
    uint32_t seed = 0;
    // A short read counts as failure, so a partly filled seed is not used.
    if (device.open(QIODevice::ReadOnly)
        && device.read(reinterpret_cast<char *>(&seed), sizeof seed) == static_cast<qint64>(sizeof seed))
        return seed;
    return std::random_device()();
}

} // namespace

uint64_t CreateRandomNumber()
{
    static std::once_flag once;
    static std::mt19937 generator;
    // Sessions of several threads may draw; the generator is not thread-safe on its own.
    static std::mutex mutex;
    // The seeding runs once per process, and other threads calling at that moment wait until it is
    // done.
    std::call_once(once, [] { generator.seed(deviceSeed()); });
    std::lock_guard<std::mutex> lock(mutex);
    const uint32_t a = generator();
    const uint32_t b = generator();
    // The product wraps modulo 2^32: 65536 * 65537 gives 65536.
    return static_cast<uint32_t>(a * b);
}
