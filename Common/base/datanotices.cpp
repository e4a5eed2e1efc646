#include "Common/base/datanotices.h"

#include <QDebug>
#include <QSet>

#include <mutex>

namespace datanotices {

namespace {

struct State
{
    std::mutex lock;
    QSet<QString> posted;
    QList<Notice> waiting;
    std::function<void()> listener;
};

State &state()
{
    static State s;
    return s;
}

} // namespace

bool post(const QString &key, const QString &title, const QString &text)
{
    State &s = state();
    std::function<void()> listener;
    {
        std::lock_guard<std::mutex> lock(s.lock);
        if (s.posted.contains(key))
            return false;
        s.posted.insert(key);
        s.waiting.append(Notice{key, title, text});
        listener = s.listener;
    }
    // The start log keeps every notice, also one that no window comes to show.
    qWarning().noquote() << "[DataNotice]" << key << title << text;
    if (listener)
        listener();
    return true;
}

QList<Notice> take()
{
    State &s = state();
    std::lock_guard<std::mutex> lock(s.lock);
    QList<Notice> out;
    out.swap(s.waiting);
    return out;
}

void setListener(std::function<void()> listener)
{
    State &s = state();
    std::lock_guard<std::mutex> lock(s.lock);
    s.listener = std::move(listener);
}

namespace testing {

void reset()
{
    State &s = state();
    std::lock_guard<std::mutex> lock(s.lock);
    s.posted.clear();
    s.waiting.clear();
    s.listener = nullptr;
}

} // namespace testing

} // namespace datanotices
