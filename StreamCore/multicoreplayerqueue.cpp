// The queue of media, opening ahead in the other core, and the hand-overs.
#include "StreamCore/multicoreplayer.h"

#include "Common/config/comconfig.h"
#include "StreamCore/hlssession/hlsproxythread.h"

#include <QDebug>
#include <cstdlib>

namespace {
const char *const kDetail = "logkey_player_detail";
}

std::shared_ptr<OrvaMedia> MultiCorePlayer::takeQueued()
{
    return m_mediaQueue.isEmpty() ? nullptr : m_mediaQueue.dequeue();
}

void MultiCorePlayer::appendMedia(std::shared_ptr<OrvaMedia> media)
{
    if (!media)
        return;
    if (m_curMedia && m_curMedia->type != OrvaMedia::Type_Ad && m_curMedia->type != OrvaMedia::Type_Vod) {
        qDebug() << "[StreamCore]" << __func__ << "dropped: nothing follows a" << m_curMedia->typeToStringName();
        return;
    }
    const bool idle = !(m_players.current() && m_players.current()->hasMedia())
                      && !(m_players.other() && m_players.other()->hasMedia());
    if (idle && !hlsRunning()) {
        play(media);
        return;
    }
    qDebug() << "[StreamCore]" << __func__ << "Append media success.";
    m_mediaQueue.enqueue(media);
}

void MultiCorePlayer::updateNextPlayerVolume()
{
    SinglePlayer *other = m_players.other();
    if (!other)
        return;
    if (other->isMute() != m_mute) {
        Order order;
        order.type = Order::Type_SetMute;
        order.mute = m_mute;
        send(other, order);
    }
    if (!m_mute && std::abs(other->getVolume() - m_volume) >= 6) {
        Order order;
        order.type = Order::Type_SetVolume;
        order.volume = m_volume;
        send(other, order);
    }
}

void MultiCorePlayer::playAppendMedia()
{
    updateNextPlayerVolume();
    m_players.advance();
    m_preloadSliceIndex = 0;
    send(m_players.current(), Order::Type_Stop);
    send(m_players.other(), Order::Type_Stop);
    emit sigMediaChanged(m_curMedia);
    m_curMedia->sliceIndex = 0;
    m_curMedia->state = 0;
    Order order;
    if (!setOrderTypeOfOpenmedia(order, m_curMedia)) {
        if (m_curMedia->slices.isEmpty())
            failWith(kErrPlayNext, QStringLiteral("media has no play address"));
        return;
    }
    qDebug() << "[StreamCore]" << __func__ << "Play " << m_curMedia->typeToStringName() << ", url: " << order.urlText();
    send(m_players.current(), order);
}

void MultiCorePlayer::openAhead(Order &order, const std::shared_ptr<OrvaMedia> &media)
{
    qDebug() << "[StreamCore]" << __func__ << "Play" << media->typeToStringName() << ", url:" << order.urlText();
    // Opened paused: nothing opened ahead is heard or seen before its hand-over; the pause
    // order after it stays as a guard.
    order.openPaused = true;
    send(m_players.other(), order);
    send(m_players.other(), Order::Type_Pause);
}

bool MultiCorePlayer::openSliceAhead(const std::shared_ptr<OrvaMedia> &media, int index)
{
    Order order;
    if (!sliceOrder(order, media, index, 0))
        return false;
    openAhead(order, media);
    return true;
}

void MultiCorePlayer::openMediaAhead(const std::shared_ptr<OrvaMedia> &media)
{
    if (isUseHlsCache(media)) {
        startHlsSession(media);
        return;
    }
    Order order;
    if (!setOrderTypeOfOpenmedia(order, media)) {
        // Shows at the hand-over like any failure of what was opened ahead.
        media->state = 4;
        media->errorText = QStringLiteral("media has no play address");
        return;
    }
    openAhead(order, media);
}

void MultiCorePlayer::sltRecvPositionChanged(qint64 pos)
{
    const Sender from = whichCore(__func__);
    if (from == Sender::None || !m_curMedia || m_hlsSeeking)
        return;
    if (from == Sender::Other) {
        // Whatever the other core holds stays paused until its hand-over, also the next clip
        // of an advert, so that it can be played then.
        if (pos > 0 && std::llabs(pos - m_nextPosition) >= kAheadPauseStepMs)
            send(m_players.other(), Order::Type_Pause);
        m_nextPosition = pos;
        return;
    }
    const std::shared_ptr<OrvaMedia> media = m_curMedia;
    const OrvaMedia::Type t = media->type;
    if (t != OrvaMedia::Type_Ad && t != OrvaMedia::Type_Vod && !(t == OrvaMedia::Type_LookBack && m_hlsThread->isPlayingVod())) {
        emit sigPositionChanged(pos);
        return;
    }
    const int count = media->slices.size();
    qint64 d = pos;
    if (count != 1) {
        d = pos + sliceSumMs(media, media->sliceIndex);
    } else if (media->noHlsCache == 0) {
        if ((t == OrvaMedia::Type_Vod && m_vodCacheEnable)
            || (t == OrvaMedia::Type_LookBack && m_vodCacheEnable && m_hlsThread->isPlayingVod()))
            d = pos + m_hlsThread->getVodStartPos();
    } else if (media->noHlsCache == 1 && t == OrvaMedia::Type_Vod) {
        d = m_players.current()->getPostion();
    }
    if (t == OrvaMedia::Type_Ad && media->sliceIndex == 0 && d >= 1000 && d <= 1999) {
        media->duration = sliceSumMs(media);
        media->state = 1;
        emit sigDurationChanged(media->duration);
    }
    emit sigPositionChanged(d);
    const qint64 coreDuration = m_players.current()->getDuration();
    // A length the player did not know at the open comes, or grows, as it reads on, and the
    // viewer's bar follows it.
    if (lengthIsThePlayers(*media) && media->state == 1 && coreDuration > 0 && coreDuration != media->duration) {
        media->duration = coreDuration;
        emit sigDurationChanged(coreDuration);
    }
    if (ComConfig::instance()->isSynchroPlayMedia())
        return;

    const bool nearEnd = pos > 0 && coreDuration > 0 && coreDuration - pos <= kAheadMs;
    const int next = media->sliceIndex + 1;
    if (next < count && m_preloadSliceIndex != next && nearEnd) {
        m_preloadSliceIndex = next;
        openSliceAhead(media, next);
        return;
    }
    if (next == count && !m_mediaQueue.isEmpty() && !m_nextMedia && nearEnd) {
        // The cache holds one session with one local playlist: a session begun now for the next
        // medium would take the rest of the current one's segments. It begins at the end.
        if (isUseHlsCache(media) && isUseHlsCache(m_mediaQueue.head()))
            return;
        m_nextMedia = takeQueued();
        if (m_nextMedia)
            openMediaAhead(m_nextMedia);
    }
}

void MultiCorePlayer::sltRecvPlay()
{
    const Sender from = whichCore(__func__);
    if (from == Sender::Current && m_curMedia) {
        m_curMedia->paused = false;
        emit sigPlay();
    } else if (from == Sender::Other) {
        if (m_nextMedia)
            m_nextMedia->paused = false;
        send(m_players.other(), Order::Type_Pause);
    }
}

bool MultiCorePlayer::refuseHandOver(bool asPlayNext)
{
    SinglePlayer *core = m_players.current();
    const OrvaError stored = core->getErrorInfo();
    if (stored.getErrMsg().isEmpty() && core->hasMedia())
        return false;
    m_curMedia->state = 4;
    if (asPlayNext && !stored.getErrMsg().isEmpty())
        failWith(kErrPlayNext, stored.getErrMsg());
    else if (!stored.getErrMsg().isEmpty())
        emit sigError(stored);
    else
        failWith(kErrPlayNext, QStringLiteral("nothing was opened ahead"));
    return true;
}

void MultiCorePlayer::becomeCurrent(const std::shared_ptr<OrvaMedia> &media)
{
    m_curMedia = media;
    m_nextMedia.reset();
    m_preloadSliceIndex = 0;
    m_nextPosition = 0;
}

void MultiCorePlayer::sltRecvEnd(QString)
{
    const Sender from = whichCore(__func__);
    qDebug() << "[StreamCore]" << __func__ << kDetail << "end from" << int(from);
    if (from == Sender::Other) {
        if (m_nextMedia)
            m_nextMedia->state = 3;
        return;
    }
    if (from != Sender::Current || !m_curMedia)
        return;
    const std::shared_ptr<OrvaMedia> ended = m_curMedia;
    const int count = ended->slices.size();
    m_hlsSeeking = false;
    updateNextPlayerVolume();
    m_players.advance();

    if (ComConfig::instance()->isSynchroPlayMedia()) {
        if (ended->sliceIndex + 1 < count) {
            Order order;
            if (sliceOrder(order, ended, ended->sliceIndex + 1, 0)) {
                send(m_players.current(), order);
                ended->sliceIndex += 1;
            }
        } else if (ended->sliceIndex + 1 == count && !m_mediaQueue.isEmpty()) {
            becomeCurrent(takeQueued());
            if (m_curMedia->type != OrvaMedia::Type_Ad)
                emit sigAdEnd();
            emit sigMediaChanged(m_curMedia);
            Order order;
            if (setOrderTypeOfOpenmedia(order, m_curMedia))
                send(m_players.current(), order);
        }
        return;
    }

    if (m_nextMedia) {
        send(m_players.other(), Order::Type_Stop);
        if (m_nextMedia->type != OrvaMedia::Type_Ad)
            emit sigAdEnd();
        if (isUseHlsCache(ended) && !isUseHlsCache(m_nextMedia))
            emit m_hlsThread->sigStopHlsPlay();
        becomeCurrent(m_nextMedia);
        m_curMedia->paused = false;
        emit sigMediaChanged(m_curMedia);
        qDebug() << "[StreamCore]" << __func__ << kDetail << "hand-over, state" << m_curMedia->state;
        switch (m_curMedia->state) {
        case 2:
            failWith(kErrPlayNext, QStringLiteral("stopped"));
            return;
        case 3:
            failWith(kErrPlayNext, QStringLiteral("end of file"));
            return;
        case 4: {
            QString message = m_players.current()->getErrorInfo().getErrMsg();
            if (message.isEmpty())
                message = m_curMedia->errorText;
            if (message.isEmpty())
                message = QStringLiteral("Unknown error. %1:%2").arg(QLatin1String(__func__)).arg(__LINE__);
            qDebug() << "[StreamCore]" << __func__ << "media opened ahead failed:" << message;
            failWith(kErrPlayNext, message);
            return;
        }
        default:
            break;
        }
        if (refuseHandOver(true))
            return;
        if (isUseHlsCache(m_curMedia)) {
            const OrvaMedia::Type t = m_curMedia->type;
            if (t >= OrvaMedia::Type_LookBack && t <= OrvaMedia::Type_Vod)
                m_curMedia->duration = m_hlsThread->isPlayingVod() ? qint64(m_hlsThread->getVodDuration()) : 0;
            if (t == OrvaMedia::Type_Vod) {
                m_curMedia->duration = qint64(m_hlsThread->getVodDuration());
                emit sigDurationChanged(m_curMedia->duration);
            }
            qDebug() << "[StreamCore]" << __func__ << "Send Type_Play order";
        } else {
            m_curMedia->duration = m_curMedia->slices.size() == 1 ? m_players.current()->getDuration() : sliceSumMs(m_curMedia);
            if (m_curMedia->type == OrvaMedia::Type_Vod)
                emit sigDurationChanged(m_curMedia->duration);
        }
        send(m_players.current(), Order::Type_Play);
        return;
    }

    if (count == 1 || (count > 0 && ended->sliceIndex >= count - 1)) {
        if (isUseHlsCache(ended))
            emit m_hlsThread->sigStopHlsPlay();
        if (!m_mediaQueue.isEmpty()) {
            becomeCurrent(takeQueued());
            if (!m_curMedia) {
                emit sigEnd();
            } else if (isUseHlsCache(m_curMedia)) {
                // Its session, as the switches chose, now that the cache is free.
                send(m_players.other(), Order::Type_Stop);
                startHlsSession(m_curMedia);
            } else {
                playAppendMedia();
            }
            return;
        }
        ended->state = 3;
        emit sigEnd();
        return;
    }
    if (refuseHandOver())
        return;
    if (ended->type == OrvaMedia::Type_Ad) {
        ended->duration = sliceSumMs(ended);
        emit sigDurationChanged(ended->duration);
    }
    ended->sliceIndex += 1;
    send(m_players.current(), Order::Type_Play);
}

void MultiCorePlayer::skipAd()
{
    if (!m_curMedia || m_curMedia->type != OrvaMedia::Type_Ad)
        return;
    if (m_players.current()->hasMedia())
        send(m_players.current(), Order::Type_Stop);
    emit sigAdEnd();
    if (m_nextMedia) {
        becomeCurrent(m_nextMedia);
        m_curMedia->paused = false;
        emit sigMediaChanged(m_curMedia);
        updateNextPlayerVolume();
        m_players.advance();
        if (refuseHandOver())
            return;
        if (m_curMedia->type == OrvaMedia::Type_Vod && isUseHlsCache(m_curMedia))
            m_curMedia->duration = qint64(m_hlsThread->getVodDuration());
        else if (m_curMedia->slices.size() == 1)
            m_curMedia->duration = m_players.current()->getDuration();
        else if (m_curMedia->duration == 0)
            m_curMedia->duration = sliceSumMs(m_curMedia);
        emit sigDurationChanged(m_curMedia->duration);
        send(m_players.current(), Order::Type_Play);
        return;
    }
    if (m_mediaQueue.isEmpty())
        return;
    std::shared_ptr<OrvaMedia> next = takeQueued();
    if (!next)
        return;
    becomeCurrent(next);
    if (isUseHlsCache(m_curMedia))
        startHlsSession(m_curMedia);
    else
        playAppendMedia();
}
