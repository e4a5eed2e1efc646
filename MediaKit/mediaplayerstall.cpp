// MediaPlayer: what it does when a buffered media stops moving (see StallWatch).
#include "MediaKit/mediaplayer.h"

#include "MediaKit/mpvtags.h"
#include "MediaKit/stallwatch.h"

#include <QDebug>

namespace mediakit {

void MediaPlayer::watchStalls()
{
    m_stall = new StallWatch([this] { return playingOn(); }, this);
    connect(m_stall, &StallWatch::waitBegan, this, [this] {
        setStatus(BufferingMedia, generation());
        // A still picture shows no buffer filling of libmpv's own: the wait is told as empty.
        if (m_lastBufferProgress != 0.0) {
            m_lastBufferProgress = 0.0;
            emit bufferProgressChanged(0.0);
        }
    });
    connect(m_stall, &StallWatch::stalled, this, [this] {
        if (mediaStatus() == BufferingMedia)
            setStatus(StalledMedia, generation());
    });
    connect(m_stall, &StallWatch::waitEnded, this, [this] {
        const MediaStatus s = mediaStatus();
        if (s != BufferingMedia && s != StalledMedia)
            return;
        setStatus(BufferedMedia, generation());
        m_lastBufferProgress = 1.0;
        emit bufferProgressChanged(1.0);
    });
    connect(m_stall, &StallWatch::givenUp, this, &MediaPlayer::giveUpStalled);
}

bool MediaPlayer::playingOn() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_buffered && m_fileLoaded && m_entryId >= 0 && !m_pausedRequested && !m_mpvPaused && m_pendingSeeks == 0
           && m_speed > 0;
}

void MediaPlayer::giveUpStalled(int waitedMs)
{
    quint64 generation = 0;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_gaveUp || m_entryId < 0)
            return;
        m_gaveUp = true;
        m_stalledOutMs = qMax(1, waitedMs);
        generation = m_loadGeneration;
    }
    qWarning() << "[MediaKit]" << __func__ << "no data for" << waitedMs << "ms:" << url();
    // The end of the file that follows tells the error (endCurrent).
    command(mpvTag(TagStop, generation), {QStringLiteral("stop")});
}

} // namespace mediakit
