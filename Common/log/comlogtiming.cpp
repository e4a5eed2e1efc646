// Timing marks of the current play request, kept by the log object. Marks are set from the
// models, the player manager and the business threads; each is a single atomic value.
#include "Common/log/comlog.h"

#include <QDebug>

namespace {

// "%1.%2": whole seconds and the tenths digit, both truncated toward zero.
QString seconds(qint64 ms)
{
    return QStringLiteral("%1.%2").arg(ms / 1000).arg((ms % 1000) / 100);
}

QString mediaTypeName(qint64 type)
{
    switch (type) {
    case 0:
        return QStringLiteral("MEDIA_LIVE");
    case 1:
        return QStringLiteral("MEDIA_BACKPLAY");
    case 2:
        return QStringLiteral("MEDIA_VOD");
    case 3:
        return QStringLiteral("MEDIA_TIMESHIFT");
    default:
        return QStringLiteral("MEDIA_UNKNOW");
    }
}

// From one mark to a later one; 0 unless both were set for this play (a time shift gets no
// play data, and an unset mark would make the figure a date).
qint64 interval(const std::atomic<qint64> &from, const std::atomic<qint64> &to)
{
    const qint64 start = from.load(std::memory_order_relaxed);
    const qint64 end = to.load(std::memory_order_relaxed);
    return start != 0 && end != 0 ? end - start : 0;
}

QString dateTimeText(qint64 ms)
{
    return QDateTime::fromMSecsSinceEpoch(ms).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss:zzz"));
}

} // namespace

void ComLog::clearMarks()
{
    for (std::atomic<qint64> *mark : {&m_mediaChosen, &m_mediaDataReceived, &m_mediaEnd, &m_loadStart,
                                      &m_mediaOpen, &m_requestVdn, &m_adOpen, &m_adEnd, &m_quitStarted,
                                      &m_quit, &m_bufferStart, &m_bufferedDuration})
        mark->store(0, std::memory_order_relaxed);
}

void ComLog::startMediaTime()
{
    clearMarks();
    m_mediaChosen.store(now(), std::memory_order_relaxed);
}

void ComLog::clearTimerData()
{
    clearMarks();
}

void ComLog::setMediaDataTime()
{
    m_mediaDataReceived.store(now(), std::memory_order_relaxed);
}

void ComLog::startRequestVdn()
{
    m_requestVdn.store(now(), std::memory_order_relaxed);
}

void ComLog::setVdnStartTime()
{
    m_vdnStart.store(now(), std::memory_order_relaxed);
}

void ComLog::setVdnEndTime()
{
    m_vdnEnd.store(now(), std::memory_order_relaxed);
}

void ComLog::startLoadMediaTime()
{
    m_loadStart.store(now(), std::memory_order_relaxed);
}

void ComLog::openAdMediaTime()
{
    m_adOpen.store(now(), std::memory_order_relaxed);
}

void ComLog::endAdMediaTime()
{
    m_adEnd.store(now(), std::memory_order_relaxed);
}

void ComLog::openMediaTime()
{
    m_mediaOpen.store(now(), std::memory_order_relaxed);
    m_bufferStart.store(0, std::memory_order_relaxed);
}

void ComLog::endMediaTime()
{
    m_mediaEnd.store(now(), std::memory_order_relaxed);
}

void ComLog::startQuitAppTime()
{
    m_quitStarted.store(now(), std::memory_order_relaxed);
}

void ComLog::quitAppTime()
{
    m_quit.store(now(), std::memory_order_relaxed);
}

qint64 ComLog::setMediaType(int type)
{
    m_mediaType.store(type, std::memory_order_relaxed);
    return type;
}

void ComLog::startBuffer()
{
    if (m_bufferStart.load(std::memory_order_relaxed) != 0
        || m_mediaOpen.load(std::memory_order_relaxed) == 0)
        return;
    m_bufferStart.store(now(), std::memory_order_relaxed);
    qDebug() << "[OrvaCommon]" << __FUNCTION__ << " line: " << __LINE__ << "BufferStart";
}

qint64 ComLog::bufferedDurationTime()
{
    const qint64 start = m_bufferStart.load(std::memory_order_relaxed);
    if (start == 0)
        return 0;
    const qint64 duration = now() - start;
    m_bufferedDuration.store(duration, std::memory_order_relaxed);
    qDebug() << "[OrvaCommon]" << __FUNCTION__ << " line: " << __LINE__
             << "BufferFull,buffered duration:" << duration;
    m_bufferStart.store(0, std::memory_order_relaxed);
    return duration;
}

qint64 ComLog::getT1() const
{
    return interval(m_mediaChosen, m_mediaDataReceived);
}

qint64 ComLog::getT2() const
{
    return interval(m_mediaDataReceived, m_loadStart);
}

qint64 ComLog::getT3()
{
    const qint64 t3 = interval(m_loadStart, m_mediaOpen) + interval(m_adEnd, m_adOpen);
    const qint64 t1 = getT1();
    const qint64 t2 = getT2();
    // 64-bit: marks are epoch milliseconds, and their differences need not fit 32 bits.
    const qint64 total = t3 + interval(m_mediaChosen, m_loadStart);
    const qint64 type = m_mediaType.load(std::memory_order_relaxed);
    const qint64 vdn = type != 2 ? m_vdnEnd.load(std::memory_order_relaxed) - m_vdnStart.load(std::memory_order_relaxed)
                                 : 0;
    const QString report =
        QStringLiteral("PlayLoaded, PlayLoadDuration:%1(T1:%2s T2:%3s T3:%4s vdn:%5ms), mediaType: %6")
            .arg(seconds(total), seconds(t1), seconds(t2), seconds(t3), QString::number(vdn),
                 mediaTypeName(type));
    qDebug() << "[OrvaCommon]" << __FUNCTION__ << " line: " << __LINE__ << report;
    return t3;
}

void ComLog::playMediaAllProcess()
{
    const QString text =
        QStringLiteral("Play media all process. click media :%1, set media data:%2, load media:%3, "
                       "request vdn:%4, open ad:%5, end ad:%6, open media:%7, end media:%8")
            .arg(dateTimeText(m_mediaChosen.load(std::memory_order_relaxed)),
                 dateTimeText(m_mediaDataReceived.load(std::memory_order_relaxed)),
                 dateTimeText(m_loadStart.load(std::memory_order_relaxed)),
                 dateTimeText(m_requestVdn.load(std::memory_order_relaxed)),
                 dateTimeText(m_adOpen.load(std::memory_order_relaxed)),
                 dateTimeText(m_adEnd.load(std::memory_order_relaxed)),
                 dateTimeText(m_mediaOpen.load(std::memory_order_relaxed)),
                 dateTimeText(m_mediaEnd.load(std::memory_order_relaxed)));
    qDebug() << "[OrvaCommon]" << __FUNCTION__ << " line: " << __LINE__ << text;
}
