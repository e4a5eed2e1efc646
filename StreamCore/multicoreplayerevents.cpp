// The cores' reports: progress fields of the media, the engine's signals, and errors.
#include "StreamCore/multicoreplayer.h"

#include "Common/config/comconfig.h"
#include "StreamCore/hlssession/hlsproxythread.h"

#include <QDebug>
#include <cstdlib>

void MultiCorePlayer::sltRecvOpening()
{
    const Sender from = whichCore(__func__);
    if (from == Sender::Other) {
        if (m_nextMedia) {
            m_nextMedia->state = 1;
            if (hlsRunning() && m_waitStartDownload && isUseHlsCache(m_nextMedia)) {
                m_waitStartDownload = false;
                emit m_hlsThread->sigStartDownload(true);
            }
        }
        return;
    }
    if (from != Sender::Current || !m_curMedia)
        return;
    SinglePlayer *core = m_players.current();
    const std::shared_ptr<OrvaMedia> media = m_curMedia;
    const OrvaMedia::Type t = media->type;
    if (t == OrvaMedia::Type_Ad && media->sliceIndex == 0) {
        emit sigFirstAdOpened();
        media->duration = sliceSumMs(media);
        emit sigDurationChanged(media->duration);
    }
    const bool seekable = t == OrvaMedia::Type_LookBack || t == OrvaMedia::Type_LookBackSeek || t == OrvaMedia::Type_Vod;
    core->setSpeed(seekable ? QStringLiteral("%1").arg(m_speed) : QStringLiteral("1.0"));
    if (core->isMute() != m_mute)
        setMute(m_mute);
    if (!m_mute && std::abs(core->getVolume() - m_volume) >= 6) {
        qDebug() << "[StreamCore]" << __func__ << "Player[" << core->playerId() << "]'s volume " << core->getVolume()
                 << ", is different from m_volume" << m_volume;
        setVolume(m_volume);
    }
    if (hlsRunning() && m_waitStartDownload && isUseHlsCache(media)) {
        m_waitStartDownload = false;
        emit m_hlsThread->sigStartDownload(true);
    }
    if (media->noHlsCache == 0 && (t == OrvaMedia::Type_Vod || t == OrvaMedia::Type_LookBack) && m_vodCacheEnable) {
        if (m_hlsSeeking) {
            m_hlsSeeking = false;
            emit sigSeekFinished();
        } else {
            media->duration = qint64(m_hlsThread->getVodDuration());
            emit sigDurationChanged(media->duration);
        }
    } else if (t == OrvaMedia::Type_Vod) {
        media->duration = lengthIsThePlayers(*media) ? core->getDuration() : sliceSumMs(media);
        emit sigDurationChanged(media->duration);
    }
    media->state = 1;
    emit sigOpen();
}

void MultiCorePlayer::sltRecvError(OrvaError error, QString)
{
    if (error.getErrMsg().contains(QLatin1String("Error reading stream data"), Qt::CaseInsensitive)
        && nowMs() - m_hlsThread->getM3u8UpdateTime() > kStaleReadMs)
        error.setErrMsg(QStringLiteral("Error reading, ts download failed."), QString(), QString(), QString());

    const Sender from = whichCore(__func__);
    if (from == Sender::Other) {
        qWarning() << "[StreamCore]" << __func__ << "Open next media error";
        if (m_nextMedia) {
            m_players.other()->setErrorInfo(error);
            m_nextMedia->failedWhileOpening = m_nextMedia->state == 1 ? 1 : 0;
            m_nextMedia->state = 4;
            return;
        }
        if (!m_curMedia || m_curMedia->type != OrvaMedia::Type_Ad)
            return;
        const int count = m_curMedia->slices.size();
        const int index = m_curMedia->sliceIndex;
        if (count == index + 2 && !m_mediaQueue.isEmpty()) {
            m_nextMedia = takeQueued();
            if (m_nextMedia)
                openMediaAhead(m_nextMedia);
        } else if (count > index + 2) {
            m_curMedia->slices.removeAt(index + 1);
            openSliceAhead(m_curMedia, index + 1);
        }
        return;
    }
    if (from != Sender::Current || !m_curMedia)
        return;
    if (restartAfterProxyLoss())
        return;

    m_curMedia->state = 4;
    if (ComConfig::instance()->isSynchroPlayMedia()) {
        emit sigError(error);
        return;
    }
    const OrvaMedia::Type t = m_curMedia->type;
    if (m_curMedia->noHlsCache == 0 && (t == OrvaMedia::Type_LookBack || t == OrvaMedia::Type_Vod) && m_vodCacheEnable
        && m_hlsSeeking) {
        m_hlsSeeking = false;
        stop();
        emit sigError(error);
        return;
    }
    if (m_nextMedia) {
        // A failed advert has ended as surely as a played one: what follows is the programme.
        if (t == OrvaMedia::Type_Ad && m_nextMedia->type != OrvaMedia::Type_Ad)
            emit sigAdEnd();
        becomeCurrent(m_nextMedia);
        updateNextPlayerVolume();
        m_players.advance();
        emit sigMediaChanged(m_curMedia);
        if (refuseHandOver())
            return;
        m_curMedia->duration = m_curMedia->slices.size() == 1 ? m_players.current()->getDuration() : sliceSumMs(m_curMedia);
        emit sigDurationChanged(m_curMedia->duration);
        send(m_players.current(), Order::Type_Play);
        return;
    }
    if (t == OrvaMedia::Type_Ad && m_curMedia->sliceIndex < m_curMedia->slices.size() - 1) {
        m_curMedia->slices.removeAt(m_curMedia->sliceIndex);
        // The clip now at the index plays; what was opened ahead for it is dropped.
        m_preloadSliceIndex = 0;
        Order order;
        if (!sliceOrder(order, m_curMedia, m_curMedia->sliceIndex, 0))
            return;
        qDebug() << "[StreamCore]" << __func__ << "Play" << m_curMedia->typeToStringName() << ", url:" << order.urlText();
        send(m_players.current(), order);
        send(m_players.current(), Order::Type_Play);
        return;
    }
    stop();
    emit sigError(error);
}

void MultiCorePlayer::sltRecvStopped()
{
    const Sender from = whichCore(__func__);
    if (from == Sender::Current) {
        if (m_curMedia && m_curMedia->state < 2)
            m_curMedia->state = 2;
        emit sigStop();
    } else if (from == Sender::Other && m_nextMedia && m_nextMedia->state < 2) {
        m_nextMedia->state = 2;
    }
}

void MultiCorePlayer::sltRecvPause()
{
    const Sender from = whichCore(__func__);
    if (from == Sender::Current && m_curMedia) {
        m_curMedia->paused = true;
        emit sigPause();
    } else if (from == Sender::Other && m_nextMedia) {
        m_nextMedia->paused = true;
    }
}

void MultiCorePlayer::sltRecvPaused(bool is_paused)
{
    if (is_paused)
        emit sigPause();
    else
        emit sigPlay();
}

void MultiCorePlayer::sltRecvSeekFinished()
{
    if (whichCore(__func__) == Sender::Current)
        emit sigSeekFinished();
}

void MultiCorePlayer::sltRecvBufferProgressChanged(int buffer)
{
    const Sender from = whichCore(__func__);
    if (from == Sender::Current && m_curMedia) {
        if (buffer != m_curMedia->bufferPercent) {
            m_curMedia->bufferPercent = uint8_t(buffer);
            emit sigBufferProgress(buffer);
        }
    } else if (from == Sender::Other && m_nextMedia) {
        m_nextMedia->bufferPercent = uint8_t(buffer);
    }
}

void MultiCorePlayer::sltRecvChangeBitrateSuccess(int index)
{
    if (whichCore(__func__) != Sender::Current)
        return;
    qDebug() << "[StreamCore]" << __func__ << "Change bitrate success";
    emit sigChangeBitrateSuccess(index);
}
