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
    if (m_firstPts < 0 || m_lastPts <= m_firstPts || m_sampleRate <= 0)
        return 0;
    return std::llround((m_lastPts - m_firstPts) * double(m_sampleRate));
}

void AudioOutput::applyAudioPts(double seconds)
{
    if (!std::isfinite(seconds))
        return;
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_firstPts < 0)
        m_firstPts = seconds;
    m_lastPts = seconds;
}

void AudioOutput::applySampleRate(qint64 rate)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_sampleRate = rate;
}

void AudioOutput::resetPlayed()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_firstPts = -1;
    m_lastPts = -1;
}

} // namespace mediakit
