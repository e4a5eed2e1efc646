/*
 * Runs queued orders one at a time on a single worker thread, which is started by the first
 * SendOrder and joined in the destructor. An order is either a plain GET request or a name looked
 * up in a table of functions filled by addRow. m_queueLock guards the queue, its count, the busy
 * flag and the thread's start. A separate lock guards the name table, so registration does not
 * hold up the queue.
 */
#include "OrvaBusinessData/usercenter/cusercenterthread.h"

#include "Common/nettool/comnettool.h"
#include "OrvaBusinessData/usercenter/cusercenterbase.h"

#include <QDebug>
#include <atomic>
#include <cstring>
#include <system_error>

namespace {

// Shared by all worker objects in the process, so order ids do not repeat between them. The first
// id is 1.
std::atomic<int> g_orderCounter{0};

// Copies text with its end into a room of `room` bytes; false when it does not fit.
bool putText(char *target, std::size_t room, const std::string &text)
{
    // The room includes the closing zero: a room of 8 takes at most 7 characters. A zero inside
    // the text is refused because readers would stop there and see a shorter name or URL.
    if (text.size() >= room || text.find('\0') != std::string::npos)
        return false;
    std::memcpy(target, text.c_str(), text.size() + 1);
    return true;
}

} // namespace

CUserCenterThread::CUserCenterThread() = default;

CUserCenterThread::~CUserCenterThread()
{
    qDebug() << "OrvaBusinessData Destruct" << "[" << "~CUserCenterThread" << "]";
    if (m_thread.joinable()) {
        // The end order goes straight into the queue, since SendOrder could start a thread.
        // GetOrder still chooses by priority, and join waits for the order being run.
        OrderBody end;
        end.kind = EndKind;
        {
            std::lock_guard<std::mutex> lock(m_queueLock);
            m_queue.push_back(std::move(end));
            ++m_count;
        }
        m_wake.notify_all();
        m_thread.join();
    }
}

bool CUserCenterThread::makeNamedOrder(OrderBody &order, const std::string &name, CUserCenterBase *object,
                                       OrderPayload arg1, OrderPayload arg2)
{
    // The text is checked before an id is drawn, so a refused order uses up no number and its
    // other fields stay unset.
    if (!putText(order.text, kNameRoom, name)) {
        qDebug() << "[OrvaBusinessdata]" << __FUNCTION__ << "line:" << __LINE__
                 << "order name refused, length" << name.size();
        return false;
    }
    order.orderId = GetNewOrderId();
    order.kind = NamedFunctionKind;
    order.priority = 1;
    order.lockType = kNoLock;
    order.object = object;
    order.arg1 = std::move(arg1);
    order.arg2 = std::move(arg2);
    return true;
}

bool CUserCenterThread::makeRequestOrder(OrderBody &order, const std::string &url)
{
    if (!putText(order.text, kTextSize, url)) {
        qDebug() << "[OrvaBusinessdata]" << __FUNCTION__ << "line:" << __LINE__
                 << "request URL refused, length" << url.size();
        return false;
    }
    order.orderId = GetNewOrderId();
    order.kind = NetRequestKind;
    order.priority = 1;
    order.lockType = kNoLock;
    return true;
}

int CUserCenterThread::GetNewOrderId()
{
    return ++g_orderCounter;
}

std::thread CUserCenterThread::startThread()
{
    return std::thread(&CUserCenterThread::ThreadFunc, this);
}

bool CUserCenterThread::SendOrder(OrderBody order)
{
    // A text that lost its end would be read past its room.
    const std::size_t room = order.kind == NamedFunctionKind ? kNameRoom : kTextSize;
    if (std::memchr(order.text, '\0', room) == nullptr) {
        qDebug() << "[OrvaBusinessdata]" << __FUNCTION__ << "line:" << __LINE__ << "order text without end refused";
        return false;
    }
    {
        std::lock_guard<std::mutex> lock(m_queueLock);
        // Checking and starting under the queue lock keeps two senders from starting two threads.
        // The new worker waits in GetOrder for this lock until the order is queued. If the start
        // fails, the next SendOrder tries again.
        if (!m_thread.joinable()) {
            try {
                m_thread = startThread();
            } catch (const std::system_error &error) {
                qDebug() << "[OrvaBusinessdata]" << __FUNCTION__ << "line:" << __LINE__
                         << "worker did not start:" << error.what() << "order dropped";
                return false;
            }
        }
        m_queue.push_back(std::move(order));
        ++m_count;
    }
    m_wake.notify_all();
    return true;
}

void CUserCenterThread::dropPending()
{
    // Declared outside the locked block so that the orders and their payloads are destroyed after
    // the lock is released. An order already taken by the worker is not stopped; idle tells when
    // it has finished.
    std::list<OrderBody> dropped;
    {
        std::lock_guard<std::mutex> lock(m_queueLock);
        dropped.swap(m_queue);
        m_count = 0;
    }
}

int CUserCenterThread::pendingCount() const
{
    std::lock_guard<std::mutex> lock(m_queueLock);
    return m_count;
}

bool CUserCenterThread::idle() const
{
    std::lock_guard<std::mutex> lock(m_queueLock);
    // GetOrder lowers the count and sets the busy flag under one lock, so an order in transit is
    // never mistaken for an idle worker.
    return m_count == 0 && !m_busy;
}

void CUserCenterThread::addRow(const std::string &name, Runner runner)
{
    std::lock_guard<std::mutex> lock(m_rowsLock);
    // A name registered twice keeps the later function.
    m_rows[name] = std::move(runner);
}

std::mutex *CUserCenterThread::orderLock(int lockType)
{
    if (lockType == 0)
        return &m_queueLock;
    if (lockType >= 1 && lockType <= 3)
        return &m_locks[lockType - 1];
    return nullptr;
}

CUserCenterThread::OrderBody CUserCenterThread::GetOrder()
{
    std::unique_lock<std::mutex> lock(m_queueLock);
    // The condition is tested again after each wake, so a spurious wake or an order sent before
    // the wait began does no harm.
    m_wake.wait(lock, [this] { return !m_queue.empty(); });
    auto chosen = m_queue.end();
    auto negative = m_queue.end();
    for (auto it = m_queue.begin(); it != m_queue.end(); ++it) {
        if (it->priority == 0) {
            chosen = it;
            break;
        }
        if (it->priority < 0)
            negative = it;
    }
    if (chosen == m_queue.end())
        chosen = negative != m_queue.end() ? negative : m_queue.begin();
    OrderBody order = std::move(*chosen);
    m_queue.erase(chosen);
    --m_count;
    m_busy = true;
    return order;
}

void CUserCenterThread::ThreadFunc()
{
    for (;;) {
        OrderBody order = GetOrder();
        if (order.kind == EndKind)
            return;
        run(order);
        // The busy flag falls only after run returns. The lock ends with each pass, before
        // GetOrder takes it again.
        std::lock_guard<std::mutex> lock(m_queueLock);
        m_busy = false;
    }
}

void CUserCenterThread::run(OrderBody &order)
{
    if (order.kind != NetRequestKind && order.kind != NamedFunctionKind)
        return;
    std::mutex *held = orderLock(order.lockType);
    std::unique_lock<std::mutex> lock;
    if (held)
        lock = std::unique_lock<std::mutex>(*held);
    // An exception leaving the thread function would end the process, so a failed order is logged
    // and the worker goes on with the next. The lock is declared before the try and is released on
    // either path.
    try {
        if (order.kind == NetRequestKind)
            ComNetTool::GetHttpInfo(std::string(order.text), "GET", 10, std::string());
        else
            runNamed(order);
    } catch (const std::exception &error) {
        qDebug() << "[OrvaBusinessdata]" << __FUNCTION__ << "line:" << __LINE__ << "order" << order.text
                 << "failed:" << error.what();
    }
}

void CUserCenterThread::runNamed(OrderBody &order)
{
    Runner runner;
    {
        std::lock_guard<std::mutex> lock(m_rowsLock);
        auto it = m_rows.find(std::string(order.text));
        if (it == m_rows.end()) {
            qDebug() << "[OrvaBusinessdata]" << __FUNCTION__ << "line:" << __LINE__ << "unknown order" << order.text;
            return;
        }
        // The function is copied so that it runs without m_rowsLock. A long order then does not
        // block addRow, and a runner may register rows itself.
        runner = it->second;
    }
    if (order.object)
        runner(*order.object, order.arg1, order.arg2);
}
