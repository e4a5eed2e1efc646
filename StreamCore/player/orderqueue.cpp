/*
 * Holds a core's waiting orders in a deque, guarded by a timed mutex, and numbers them as they are
 * pushed. The methods that work on the list as a whole take the mutex themselves, while the index
 * operators rely on the caller's lock(). Two static helpers supply the time of day and the
 * difference between two such times.
 */
#include "StreamCore/player/orderqueue.h"

#include <QTime>
#include <algorithm>
#include <chrono>

namespace {
constexpr int64_t kDayMs = 24LL * 60 * 60 * 1000;
constexpr int64_t kIdsPerCore = 10000;
}

OrderQueue::OrderQueue(unsigned int capacity, unsigned int playerId)
    : m_capacity(capacity)
    , m_playerId(playerId)
    , m_counter(static_cast<int64_t>(playerId) * kIdsPerCore)
{
}

OrderQueue::~OrderQueue() = default;

// Call with m_mutex held. Ids stay within the core's own block of 10000 and then wrap: core 2
// starts at 20001, reaches 29999 and goes on with 20000.
int OrderQueue::nextId()
{
    const int64_t base = static_cast<int64_t>(m_playerId) * kIdsPerCore;
    ++m_counter;
    if (m_counter >= base + kIdsPerCore)
        m_counter = base;
    return static_cast<int>(m_counter);
}

void OrderQueue::push(Order &order)
{
    std::lock_guard<std::timed_mutex> lock(m_mutex);
    if (m_orders.size() >= m_capacity)
        return;
    order.id = nextId();
    order.status = Order::Status_Queued;
    m_orders.push_back(order);
}

void OrderQueue::pop()
{
    std::lock_guard<std::timed_mutex> lock(m_mutex);
    if (!m_orders.empty())
        m_orders.pop_front();
}

Order OrderQueue::first()
{
    std::lock_guard<std::timed_mutex> lock(m_mutex);
    return m_orders.front();
}

bool OrderQueue::takeFirst(Order &out)
{
    // Test, copy and removal share one lock, so no other thread can empty the queue between them.
    std::lock_guard<std::timed_mutex> lock(m_mutex);
    if (m_orders.empty())
        return false;
    out = m_orders.front();
    m_orders.pop_front();
    return true;
}

void OrderQueue::clear()
{
    std::lock_guard<std::timed_mutex> lock(m_mutex);
    m_orders.clear();
}

void OrderQueue::clearOrders(Order::Type type)
{
    std::lock_guard<std::timed_mutex> lock(m_mutex);
    m_orders.erase(std::remove_if(m_orders.begin(), m_orders.end(),
                                  [type](const Order &o) { return o.type == type; }),
                   m_orders.end());
}

bool OrderQueue::contains(Order::Type type) const
{
    std::lock_guard<std::timed_mutex> lock(m_mutex);
    return std::any_of(m_orders.begin(), m_orders.end(), [type](const Order &o) { return o.type == type; });
}

Order &OrderQueue::operator[](unsigned int i)
{
    return m_orders[i];
}

const Order &OrderQueue::operator[](unsigned int i) const
{
    return m_orders[i];
}

bool OrderQueue::empty() const
{
    std::lock_guard<std::timed_mutex> lock(m_mutex);
    return m_orders.empty();
}

unsigned int OrderQueue::size() const
{
    std::lock_guard<std::timed_mutex> lock(m_mutex);
    return static_cast<unsigned int>(m_orders.size());
}

void OrderQueue::lock()
{
    // The mutex is not recursive: calling push() or size() from the same thread before unLock()
    // would deadlock.
    m_mutex.lock();
}

void OrderQueue::unLock()
{
    m_mutex.unlock();
}

bool OrderQueue::tryLock(unsigned int timeout)
{
    return m_mutex.try_lock_for(std::chrono::milliseconds(timeout));
}

int64_t OrderQueue::getRelativeTime()
{
    return QTime::currentTime().msecsSinceStartOfDay();
}

int64_t OrderQueue::elapsedSince(int64_t begin, int64_t now)
{
    // The remainder keeps the sign of the difference, so a day is added. From 86399000 to 500 the
    // difference is -86398500, which becomes 1500 ms.
    return ((now - begin) % kDayMs + kDayMs) % kDayMs;
}
