#pragma once

#include "OrvaBusinessData/common/inputmessage.h"
#include "TaskHub/taskhub_global.h"

#include <condition_variable>
#include <list>
#include <mutex>
#include <string>

// The bounded queue of one command group: the main thread puts, the group's worker takes.
class TASKHUB_EXPORT OrvaTaskQueue
{
public:
    enum class PutResult { Queued, Stopped, Full };

    static constexpr int kCapacity = 20;

    explicit OrvaTaskQueue(std::string name, int capacity = kCapacity);
    virtual ~OrvaTaskQueue();

    // Drops queued copies of the message, then waits at most waitMs for room (a negative
    // waitMs waits as long as it takes). A stopped queue drops the message.
    PutResult put(const InputMessage &message, int waitMs = -1);
    // Waits for a message; false, with the message unchanged, once the queue is stopped.
    bool take(InputMessage &message);
    void clearSameTask(const InputMessage &message);
    // Final: wakes every waiter; later puts drop and takes return at once.
    void stop();

    std::size_t size() const;
    const std::string &name() const { return m_name; }

private:
    struct Entry
    {
        InputMessage message;
        // The parameter text is computed once per message, not once per comparison.
        std::string paramText;
    };

    void removeSameLocked(unsigned long long cmd, const std::string &paramText);

    std::list<Entry> m_messages;
    mutable std::mutex m_lock;
    std::condition_variable m_notFull;
    std::condition_variable m_notEmpty;
    int m_capacity;
    bool m_stopped = false;
    std::string m_name;
};
