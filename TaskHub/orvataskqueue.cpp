#include "TaskHub/orvataskqueue.h"

#include <chrono>

OrvaTaskQueue::OrvaTaskQueue(std::string name, int capacity)
    : m_capacity(capacity), m_name(std::move(name))
{
}

OrvaTaskQueue::~OrvaTaskQueue() = default;

void OrvaTaskQueue::removeSameLocked(unsigned long long cmd, const std::string &paramText)
{
    for (auto it = m_messages.begin(); it != m_messages.end();) {
        if (it->message.cmd == cmd && it->paramText == paramText)
            it = m_messages.erase(it);
        else
            ++it;
    }
}

void OrvaTaskQueue::clearSameTask(const InputMessage &message)
{
    const std::string text = message.paramText();
    std::lock_guard<std::mutex> lock(m_lock);
    removeSameLocked(message.cmd, text);
}

OrvaTaskQueue::PutResult OrvaTaskQueue::put(const InputMessage &message, int waitMs)
{
    Entry entry{message, message.paramText()};
    std::unique_lock<std::mutex> lock(m_lock);
    if (m_stopped)
        return PutResult::Stopped;
    removeSameLocked(entry.message.cmd, entry.paramText);

    auto hasRoom = [this] { return m_stopped || static_cast<int>(m_messages.size()) < m_capacity; };
    if (waitMs < 0) {
        m_notFull.wait(lock, hasRoom);
    } else if (!m_notFull.wait_for(lock, std::chrono::milliseconds(waitMs), hasRoom)) {
        return PutResult::Full;
    }
    if (m_stopped)
        return PutResult::Stopped;
    m_messages.push_back(std::move(entry));
    lock.unlock();
    m_notEmpty.notify_one();
    return PutResult::Queued;
}

bool OrvaTaskQueue::take(InputMessage &message)
{
    std::unique_lock<std::mutex> lock(m_lock);
    m_notEmpty.wait(lock, [this] { return m_stopped || !m_messages.empty(); });
    if (m_stopped)
        return false;
    message = std::move(m_messages.front().message);
    m_messages.pop_front();
    lock.unlock();
    m_notFull.notify_one();
    return true;
}

void OrvaTaskQueue::stop()
{
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_stopped = true;
    }
    m_notFull.notify_all();
    m_notEmpty.notify_all();
}

std::size_t OrvaTaskQueue::size() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_messages.size();
}
