#pragma once

#include "Common/base/userdatarecords.h"
#include "OrvaBusinessData/common/orvabusinessdata_global.h"

#include <condition_variable>
#include <functional>
#include <list>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <variant>

class CUserCenterBase;

// What an order carries for the function it names: nothing, a record copy or a text. The
// order owns it, so it is freed whatever becomes of the order.
using OrderPayload = std::variant<std::monostate, HistoryData, FavoriteData, ScheduleData, std::string>;

// The worker of the user-center items: service writes (and deferred fetches) run here one at a
// time, so no command waits for the network. One per item factory; the factory destroys it
// before the items its orders point at.
class ORVABUSINESSDATA_EXPORT CUserCenterThread
{
public:
    enum Kind { EndKind = -1, NetRequestKind = 0, NamedFunctionKind = 1 };
    static constexpr int kNoLock = 4;
    static constexpr std::size_t kTextSize = 2048;
    static constexpr std::size_t kNameRoom = 128;

    struct OrderBody
    {
        int orderId = 0;
        int kind = NamedFunctionKind;
        int priority = 1;
        int lockType = kNoLock;
        // A request URL (kind 0) or an order name (kind 1), NUL-terminated.
        char text[kTextSize] = {};
        CUserCenterBase *object = nullptr;
        OrderPayload arg1;
        OrderPayload arg2;
    };

    // Runs a named order on its object; the payloads stay owned by the order.
    using Runner = std::function<void(CUserCenterBase &object, OrderPayload &arg1, OrderPayload &arg2)>;

    CUserCenterThread();
    virtual ~CUserCenterThread();
    CUserCenterThread(const CUserCenterThread &) = delete;
    CUserCenterThread &operator=(const CUserCenterThread &) = delete;

    // A named order (kind 1, priority 1, no lock); false, with a log line, for a name over 127
    // characters.
    static bool makeNamedOrder(OrderBody &order, const std::string &name, CUserCenterBase *object,
                               OrderPayload arg1 = {}, OrderPayload arg2 = {});
    // A network request order (kind 0); false, with a log line, for a URL over 2047 characters.
    static bool makeRequestOrder(OrderBody &order, const std::string &url);
    static int GetNewOrderId();

    // Queues the order at the tail and returns at once; starts the thread on first use. False
    // when the order is refused (a text without its end in its room) or the thread cannot start.
    bool SendOrder(OrderBody order);
    // Forgets the orders not yet taken; one that is running goes on.
    void dropPending();
    int pendingCount() const;
    // Nothing queued and nothing running.
    bool idle() const;

    // The name table: every named order the worker knows. Kinds add their rows when built.
    void addRow(const std::string &name, Runner runner);
    // The mutex of lock types 1 to 3 (0 is the queue's own); null for any other type.
    std::mutex *orderLock(int lockType);

protected:
    // Starts the worker loop; a failure throws std::system_error.
    virtual std::thread startThread();

private:
    OrderBody GetOrder();
    void ThreadFunc();
    void run(OrderBody &order);
    void runNamed(OrderBody &order);

    std::list<OrderBody> m_queue;
    int m_count = 0;
    bool m_busy = false;
    mutable std::mutex m_queueLock;
    std::condition_variable m_wake;
    std::mutex m_locks[3];
    std::thread m_thread;
    std::mutex m_rowsLock;
    std::map<std::string, Runner> m_rows;
};
