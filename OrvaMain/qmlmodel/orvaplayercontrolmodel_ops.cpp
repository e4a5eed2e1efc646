#include "OrvaMain/qmlmodel/orvaplayercontrolmodel.h"

#include "Common/config/comconfig.h"
#include "OrvaMain/qmlmodel/commediadata.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QUrl>
#include <algorithm>

namespace {

constexpr qint64 kStepMs = 15000;

// The aspect-ratio names of the pages and the engine mode each selects.
struct AspectName
{
    const char *name;
    AspectRatioMode mode;
};
constexpr AspectName kAspectNames[] = {
    {"screen_default", AspectRatioMode(1)},
    {"screen_full", AspectRatioMode(0)},
    {"screen_4_3", AspectRatioMode(3)},
    {"screen_16_9", AspectRatioMode(4)},
};

bool isSnapshotType(const QString &type)
{
    static const QStringList types{QStringLiteral("png"), QStringLiteral("jpg"), QStringLiteral("jpeg"),
                                   QStringLiteral("bmp")};
    return types.contains(type);
}

} // namespace

void OrvaPlayerControlModel::emitPlayerAction(const QJsonObject &action)
{
    if (m_mediaData)
        emit m_mediaData->sigPlayerAction(action);
}

void OrvaPlayerControlModel::applyMute(bool muted)
{
    ComConfig::instance()->setIsMute(muted);
    if (IPlayerManager *manager = player(__FUNCTION__))
        manager->setMute(muted);
    m_isMuted = muted;
    emit mutedChanged(muted);
}

void OrvaPlayerControlModel::setMuted(bool muted)
{
    applyMute(muted);
}

void OrvaPlayerControlModel::initVolumeInfo()
{
    ComConfig *config = ComConfig::instance();
    const bool muted = config->m_isMute;
    const int volume = config->m_volume;
    config->setOrvaVolume(volume);
    m_volume = volume;
    if (IPlayerManager *manager = player(__FUNCTION__))
        manager->setVolume(volume);
    emit sigVolumeChanged(volume);
    applyMute(muted);
}

void OrvaPlayerControlModel::setVolume(int nVolume)
{
    ComConfig::instance()->setOrvaVolume(nVolume);
    m_volume = nVolume;
    if (IPlayerManager *manager = player(__FUNCTION__))
        manager->setVolume(nVolume);
    emit sigVolumeChanged(nVolume);
    emitPlayerAction(QJsonObject{{"type", "changeVolume"}, {"volume", nVolume}});
}

void OrvaPlayerControlModel::increaseVolume()
{
    applyMute(false);
    setVolume(m_volume <= 90 ? m_volume + 10 : 100);
}

void OrvaPlayerControlModel::decreaseVolume()
{
    if (m_volume == 0)
        return;
    int volume = 0;
    if (m_volume > 9)
        volume = m_volume - 10;
    else
        applyMute(true);
    setVolume(volume);
}

void OrvaPlayerControlModel::setAdVolume(int nVolume)
{
    // The advert's own level is not the viewer's: it is neither kept nor announced.
    if (IPlayerManager *manager = player(__FUNCTION__))
        manager->setVolume(nVolume);
    emit sigVolumeChanged(m_volume);
}

void OrvaPlayerControlModel::setAdMuted(bool muted)
{
    if (IPlayerManager *manager = player(__FUNCTION__))
        manager->setMute(muted);
}

void OrvaPlayerControlModel::reqSetAspectRatio(QString strRatio)
{
    for (const AspectName &entry : kAspectNames) {
        if (strRatio == QLatin1String(entry.name)) {
            if (IPlayerManager *manager = player(__FUNCTION__))
                manager->setAspectRatio(entry.mode, 0.0);
            break;
        }
    }
    setCurrentAspectRatio(strRatio);
}

void OrvaPlayerControlModel::reqSetSpeed(QString speed)
{
    emitPlayerAction(QJsonObject{{"type", "setPlaySpeed"}, {"speed", speed}});
    qDebug() << "[UserAction]" << __FUNCTION__ << "User change speed:" << speed;
    const QString text = speed + (speed.size() == 1 ? QStringLiteral(".0X") : QStringLiteral("X"));
    if (IPlayerManager *manager = player(__FUNCTION__))
        manager->setSpeed(text);
    setCurrentSpeed(text);
}

void OrvaPlayerControlModel::reqChangeBitrate(QString bit)
{
    qDebug() << "[UserAction]" << __FUNCTION__ << "User change bitrate:" << bit;
    if (IPlayerManager *manager = player(__FUNCTION__))
        manager->changeBitrate(bit);
}

void OrvaPlayerControlModel::reportChangeBitrate(QString bit)
{
    emitPlayerAction(QJsonObject{{"type", "changeBitrateSuccess"}, {"bitrate", bit}});
}

void OrvaPlayerControlModel::seek(int offset)
{
    qDebug() << "[UserAction]" << __FUNCTION__ << "User click seek, seek time : " << offset;
    if (IPlayerManager *manager = player(__FUNCTION__))
        manager->seek(offset);
    emitPlayerAction(QJsonObject{{"type", "seekPlay"}});
}

void OrvaPlayerControlModel::step(qint64 deltaMs)
{
    // A step never leaves the media: before the start is 0, past the end is the end.
    qint64 target = std::max<qint64>(0, m_position + deltaMs);
    if (m_duration > 0)
        target = std::min(target, m_duration);
    m_position = target;
    if (IPlayerManager *manager = player(__FUNCTION__))
        manager->seek(target);
    emit sigSetControlContainerStatus(true);
    emitPlayerAction(QJsonObject{{"type", "seekPlay"}});
}

void OrvaPlayerControlModel::stepForward()
{
    step(kStepMs);
}

void OrvaPlayerControlModel::stepBackward()
{
    step(-kStepMs);
}

QString OrvaPlayerControlModel::getImageDefaultPath() const
{
    return ComConfig::instance()->getUserDataDir();
}

void OrvaPlayerControlModel::reqCaptureImage()
{
    const QString folder = ComConfig::instance()->getUserDataDir();
    QDir().mkpath(folder);
    m_captureName = m_localClock().toString(QStringLiteral("yyyyMMdd_hhmmsszzz"));
    const QString path = QDir(folder).filePath(QStringLiteral("img_") + m_captureName);
    if (IPlayerManager *manager = player(__FUNCTION__))
        manager->capture(path, QStringLiteral("png"));
}

bool OrvaPlayerControlModel::saveCaptureImage(QString savePath, QString imgName, QString imgType)
{
    const QString type = imgType.toLower();
    if (!isSnapshotType(type) || imgName.isEmpty() || imgName.contains(QLatin1Char('/'))
        || imgName == QLatin1String(".."))
        return false;
    // The dialog hands over a file URL of the chosen folder; a plain path must be absolute,
    // or the snapshot would land wherever the program happens to run.
    const QString folder =
        savePath.startsWith(QLatin1String("file:"), Qt::CaseInsensitive) ? QUrl(savePath).toLocalFile() : savePath;
    if (folder.isEmpty() || QDir::isRelativePath(folder))
        return false;
    if (QDir::cleanPath(folder) == QDir::cleanPath(getImageDefaultPath()) && type == QLatin1String("png")
        && imgName == m_captureName)
        return true;
    return convertImage(QDir(folder).filePath(imgName + QLatin1Char('.') + type), type);
}

bool OrvaPlayerControlModel::convertImage(const QString &target, const QString &format) const
{
    // Read first: an unreadable capture must not leave an empty file behind.
    const QImage image(m_capturePath);
    if (image.isNull())
        return false;
    QImageWriter writer(target, format.toUtf8());
    return writer.write(image);
}

void OrvaPlayerControlModel::hasPreOrNextVideo(bool hasPreVideo, bool hasNextVideo)
{
    m_hasPreVideo = hasPreVideo;
    m_hasNextVideo = hasNextVideo;
    emit sigHasNextOrPreVideo(hasPreVideo, hasNextVideo);
}

void OrvaPlayerControlModel::reqSetPreOrNextBtnStatus()
{
    emit sigHasNextOrPreVideo(m_hasPreVideo, m_hasNextVideo);
}

void OrvaPlayerControlModel::reqNextVideo()
{
    emitPlayerAction(QJsonObject{{"type", "playNextVideo"}});
    if (m_mediaData && m_mediaData->isPlayingAd())
        return;
    emit sigPlayNextVideo();
}

void OrvaPlayerControlModel::reqPreVideo()
{
    if (m_mediaData && m_mediaData->isPlayingAd())
        return;
    emit sigPlayPreVideo();
}

void OrvaPlayerControlModel::reqEnablePlay(bool bEnabled)
{
    emit sigEnablePlay(bEnabled);
}

void OrvaPlayerControlModel::reqPauseAd(bool pause)
{
    if (m_player)
        m_player->pauseAd(pause);
}

void OrvaPlayerControlModel::reqSkipAd()
{
    if (m_player)
        m_player->stopAd();
}
