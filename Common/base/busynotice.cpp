#include "Common/base/busynotice.h"

#include <atomic>
#include <mutex>

namespace busynotice {

namespace {

constexpr qint64 kDrawEveryMs = 50;

std::mutex g_lock;
Shower g_shower;
std::atomic<int> g_showAfterMs{1000};

Shower shower()
{
    std::lock_guard<std::mutex> lock(g_lock);
    return g_shower;
}

} // namespace

void setShower(Shower value)
{
    std::lock_guard<std::mutex> lock(g_lock);
    g_shower = std::move(value);
}

Scope::Scope(QString text)
    : m_text(std::move(text))
{
    m_started.start();
}

Scope::~Scope()
{
    if (!m_shown)
        return;
    const Shower s = shower();
    if (s.hide)
        s.hide();
}

void Scope::tick()
{
    const qint64 now = m_started.elapsed();
    if (!m_shown) {
        if (now < g_showAfterMs.load())
            return;
        const Shower s = shower();
        if (!s.show)
            return;
        m_shown = true;
        m_drawnAt = now;
        s.show(m_text);
        return;
    }
    if (now - m_drawnAt < kDrawEveryMs)
        return;
    m_drawnAt = now;
    const Shower s = shower();
    if (s.keepDrawn)
        s.keepDrawn();
}

namespace testing {
void setShowAfterMs(int ms)
{
    g_showAfterMs.store(ms);
}
} // namespace testing

} // namespace busynotice
