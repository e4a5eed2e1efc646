#pragma once

#include "StreamCore/player/order.h"
#include "StreamCore/streamcore_global.h"

#include <cstdint>
#include <deque>
#include <mutex>

// A player core's orders, oldest first, with the ids they are given. The engine's thread pushes
// and clears; the core's thread takes.
class STREAMCORE_EXPORT OrderQueue
{
public:
    OrderQueue(unsigned int capacity, unsigned int playerId);
    virtual ~OrderQueue();

    // Gives the order its id and Status_Queued and appends a copy; a full queue leaves the order
    // untouched and drops it.
    void push(Order &order);
    void pop();
    // The oldest order; the queue must not be empty.
    Order first();
    // Removes the oldest order into `out` in one step; false when the queue is empty.
    bool takeFirst(Order &out);
    void clear();
    // Removes the queued orders of `type`, keeping the others in order.
    void clearOrders(Order::Type type);

    // Whether an order of `type` is queued.
    bool contains(Order::Type type) const;

    // For callers holding lock(); they must not call the locking members meanwhile.
    Order &operator[](unsigned int i);
    const Order &operator[](unsigned int i) const;

    // Both lock: a reader never sees the list mid-change.
    bool empty() const;
    unsigned int size() const;

    void lock();
    void unLock();
    bool tryLock(unsigned int timeout);

    // Milliseconds since local midnight.
    static int64_t getRelativeTime();
    // Milliseconds from `begin` to `now`, two relative times, across midnight too.
    static int64_t elapsedSince(int64_t begin, int64_t now);

private:
    int nextId();

    mutable std::timed_mutex m_mutex;
    std::deque<Order> m_orders;
    const unsigned int m_capacity;
    const unsigned int m_playerId;
    int64_t m_counter;
};
