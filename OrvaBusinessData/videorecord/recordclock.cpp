#include "OrvaBusinessData/videorecord/recordclock.h"

#include "Common/nettool/comnettool.h"

#include <atomic>
#include <limits>

namespace {

std::atomic<RecordClock> g_clock{nullptr};

} // namespace

qint64 recordNow()
{
    const RecordClock clock = g_clock.load(std::memory_order_acquire);
    return clock ? clock() : ComNetTool::GetServiceTime(false);
}

void setRecordClock(RecordClock clock)
{
    g_clock.store(clock, std::memory_order_release);
}

qint64 timeDifference(qint64 later, qint64 earlier)
{
    qint64 difference = 0;
    if (!__builtin_sub_overflow(later, earlier, &difference))
        return difference;
    return later > earlier ? std::numeric_limits<qint64>::max() : std::numeric_limits<qint64>::min();
}
