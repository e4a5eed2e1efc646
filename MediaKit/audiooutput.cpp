#include "MediaKit/audiooutput.h"

#include "MediaKit/mediaplayer.h"
#include "MediaKit/mpvcore.h"

#include <cmath>

namespace mediakit {

AudioOutput::AudioOutput(MediaPlayer *player) : QObject(player), m_player(player) {}

qreal AudioOutput::volume() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_volume;
}

void AudioOutput::setVolume(qreal volume)
{
    const qreal v = qBound<qreal>(0.0, volume, 1.0);
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_volume = v;
    }
    if (auto core = m_player->core())
        core->setAsync("volume", double(v * 100.0));
}

bool AudioOutput::isMute() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_mute;
}

void AudioOutput::setMute(bool mute)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_mute = mute;
    }
    if (auto core = m_player->core())
        core->setAsync("mute", mute);
}

void AudioOutput::applyVolume(double mpvVolume)
{
    const qreal v = qBound<qreal>(0.0, mpvVolume / 100.0, 1.0);
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_volume = v;
        if (std::fabs(m_reportedVolume - v) < 1e-6)
            return;
        m_reportedVolume = v;
    }
    emit volumeChanged(v);
}

void AudioOutput::applyMute(bool mute)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_mute = mute;
        if (m_reportedMute == mute)
            return;
        m_reportedMute = mute;
    }
    emit muteChanged(mute);
}

qint64 AudioOutput::samplesPlayed() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_firstMs < 0 || m_lastMs <= m_firstMs || m_sampleRate <= 0)
        return 0;
    return (m_lastMs - m_firstMs) * m_sampleRate / 1000;
}

void AudioOutput::applyAudioPts(double seconds, double speed)
{
    if (!std::isfinite(seconds) || std::fabs(seconds) > 1e12)
        return;
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_wall.isValid())
        m_wall.start();
    // The clock of a stream whose timestamps begin again (an advert cut in) counts on.
    const qint64 ms = m_clock.place(std::llround(seconds * 1000.0), m_wall.elapsed(), speed);
    if (m_firstMs < 0)
        m_firstMs = ms;
    m_lastMs = ms;
}

void AudioOutput::applySampleRate(qint64 rate)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_sampleRate = rate;
}

void AudioOutput::resetPlayed()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_clock.restart();
    m_firstMs = -1;
    m_lastMs = -1;
}

} // namespace mediakit
