#pragma once

#include "MediaKit/mediakit_global.h"
#include "MediaKit/playtimeline.h"

#include <QElapsedTimer>
#include <QObject>
#include <mutex>

namespace mediakit {

class MediaPlayer;

// The audio output of a player: volume 0 to 1 and mute. The setters may be called from any
// thread; volumeChanged and muteChanged come on the player's thread each time the output
// takes a new value.
class MEDIAKIT_EXPORT AudioOutput : public QObject
{
    Q_OBJECT
public:
    qreal volume() const;
    void setVolume(qreal volume);
    bool isMute() const;
    void setMute(bool mute);
    // Samples the output has played of the current media (per channel), from how far its
    // audio clock moved since the open; 0 before any sound.
    qint64 samplesPlayed() const;

signals:
    void volumeChanged(qreal volume);
    void muteChanged(bool mute);

private:
    friend class MediaPlayer;
    explicit AudioOutput(MediaPlayer *player);
    // From the player's events: libmpv's volume is 0 to 100.
    void applyVolume(double mpvVolume);
    void applyMute(bool mute);
    void applyAudioPts(double seconds, double speed);
    void applySampleRate(qint64 rate);
    void resetPlayed();

    MediaPlayer *m_player;
    mutable std::mutex m_mutex;
    qreal m_volume = 1.0;
    bool m_mute = false;
    // libmpv starts at full volume, not muted.
    qreal m_reportedVolume = 1.0;
    bool m_reportedMute = false;
    qint64 m_sampleRate = 0;
    PlayTimeline m_clock;
    QElapsedTimer m_wall;
    qint64 m_firstMs = -1; // the audio clock when the media's first sound was due
    qint64 m_lastMs = -1;
};

} // namespace mediakit
