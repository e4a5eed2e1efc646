#include "StreamCore/player/mediakitbackend.h"

#include "MediaKit/audiooutput.h"
#include "MediaKit/mediaplayer.h"
#include "MediaKit/videocapture.h"

using mediakit::MediaPlayer;

MediaKitBackend::MediaKitBackend(QObject *parent, const QVariantHash &mpvOptions)
    : PlayerBackend(parent)
    , m_player(new MediaPlayer(this, mpvOptions))
{
    // Direct: the core already runs on the player's thread, and a queued hop would let the
    // player's state move on before the core hears of it.
    const auto direct = Qt::DirectConnection;
    connect(m_player, &MediaPlayer::mediaStatusChanged, this, &PlayerBackend::mediaStatusChanged, direct);
    connect(m_player, &MediaPlayer::bufferProgressChanged, this, &PlayerBackend::bufferProgressChanged, direct);
    connect(m_player, &MediaPlayer::error, this, &PlayerBackend::error, direct);
    connect(m_player, &MediaPlayer::started, this, &PlayerBackend::started, direct);
    connect(m_player, &MediaPlayer::stopped, this, &PlayerBackend::stopped, direct);
    connect(m_player, &MediaPlayer::paused, this, &PlayerBackend::paused, direct);
    connect(m_player, &MediaPlayer::positionChanged, this, &PlayerBackend::positionChanged, direct);
    connect(m_player, &MediaPlayer::seekFinished, this, &PlayerBackend::seekFinished, direct);
    connect(m_player, &MediaPlayer::speedChanged, this, &PlayerBackend::speedChanged, direct);
    connect(m_player, &MediaPlayer::sigChangeBitrateSuccess, this, &PlayerBackend::sigChangeBitrateSuccess, direct);
    connect(m_player, &MediaPlayer::sigCurrentSegNo, this, &PlayerBackend::sigCurrentSegNo, direct);
    connect(m_player, &MediaPlayer::sigVodPtsErrEnt, this, &PlayerBackend::sigVodPtsErrEnt, direct);
    if (auto *audio = m_player->audio()) {
        connect(audio, &mediakit::AudioOutput::volumeChanged, this, &PlayerBackend::volumeChanged, direct);
        connect(audio, &mediakit::AudioOutput::muteChanged, this, &PlayerBackend::muteChanged, direct);
    }
    if (auto *capture = m_player->videoCapture()) {
        connect(capture, &mediakit::VideoCapture::saved, this, &PlayerBackend::captureSaved, direct);
        connect(capture, &mediakit::VideoCapture::failed, this, &PlayerBackend::captureFailed, direct);
    }
}

MediaKitBackend::~MediaKitBackend() = default;

void MediaKitBackend::setAutoBitrate_Parameters(const mediakit::AutoBitrateParameters &parameters)
{
    m_player->setAutoBitrate_Parameters(parameters);
}

void MediaKitBackend::setBufferMode(mediakit::BufferMode mode)
{
    m_player->setBufferMode(mode);
}

void MediaKitBackend::setBufferValueAndBufferMax(qint64 value, double max)
{
    m_player->setBufferValueAndBufferMax(value, max);
}

void MediaKitBackend::setStartPosition(qint64 ms)
{
    m_player->setStartPosition(ms);
}

void MediaKitBackend::setSpeed(double speed)
{
    m_player->setSpeed(speed);
}

void MediaKitBackend::setOptionsForFormat(const QVariantHash &options)
{
    m_player->setOptionsForFormat(options);
}

void MediaKitBackend::setOpenPaused(bool paused)
{
    m_player->setOpenPaused(paused);
}

void MediaKitBackend::play(const QString &url, int maxBitrate, bool isVod, const mediakit::HlsCacheParam &cache)
{
    m_player->play(url, maxBitrate, isVod, cache);
}

void MediaKitBackend::pause(bool pause)
{
    m_player->pause(pause);
}

bool MediaKitBackend::isPaused() const
{
    return m_player->isPaused();
}

bool MediaKitBackend::isPlaying() const
{
    return m_player->isPlaying();
}

void MediaKitBackend::stop()
{
    m_player->stop();
}

void MediaKitBackend::holdPlaylists()
{
    m_player->holdPlaylists();
}

void MediaKitBackend::seek(qint64 ms)
{
    m_player->seek(ms);
}

mediakit::MediaStatus MediaKitBackend::mediaStatus() const
{
    return m_player->mediaStatus();
}

qint64 MediaKitBackend::duration() const
{
    return m_player->duration();
}

qint64 MediaKitBackend::position() const
{
    return m_player->position();
}

QList<mediakit::BitrateInfo> MediaKitBackend::getBitrateInfos() const
{
    return m_player->getBitrateInfos();
}

int MediaKitBackend::getCurrentBitrateInfoIndex() const
{
    return m_player->getCurrentBitrateInfoIndex();
}

void MediaKitBackend::changeBitrate(int index, bool immediately)
{
    m_player->changeBitrate(index, immediately);
}

void MediaKitBackend::setChangeBitrateEndSegNo(int index, int segNo)
{
    m_player->setChangeBitrateEndSegNo(index, segNo);
}

void MediaKitBackend::notifySegmentNoToFFmpeg(int segNo)
{
    m_player->notifySegmentNoToFFmpeg(segNo);
}

bool MediaKitBackend::hasAudioOutput() const
{
    return m_player->audio() != nullptr;
}

double MediaKitBackend::volume() const
{
    return m_player->audio() ? m_player->audio()->volume() : 0.0;
}

void MediaKitBackend::setVolume(double volume)
{
    if (m_player->audio())
        m_player->audio()->setVolume(volume);
}

bool MediaKitBackend::isMute() const
{
    return m_player->audio() ? m_player->audio()->isMute() : true;
}

void MediaKitBackend::setMute(bool mute)
{
    if (m_player->audio())
        m_player->audio()->setMute(mute);
}

bool MediaKitBackend::hasVideoCapture() const
{
    return m_player->videoCapture() != nullptr;
}

bool MediaKitBackend::addVideoRenderer(mediakit::VideoItem *item)
{
    if (!item)
        return false;
    m_player->addVideoRenderer(item);
    return true;
}
