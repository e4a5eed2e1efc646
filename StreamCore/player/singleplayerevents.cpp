// The player's reports, on the engine's thread: order confirmations and the core's signals.
#include "StreamCore/player/singleplayer.h"

#include "StreamCore/player/playerbackend.h"

#include <QCoreApplication>
#include <QDebug>
#include <cmath>
#include <cstdlib>

namespace {
// Used for the status log line alone; a status without a case gives an empty text.
QString statusText(mediakit::MediaStatus status)
{
    switch (status) {
    case mediakit::NoMedia: return QCoreApplication::translate("SinglePlayer", "No media");
    case mediakit::LoadingMedia: return QCoreApplication::translate("SinglePlayer", "Loading...");
    case mediakit::LoadedMedia: return QCoreApplication::translate("SinglePlayer", "Loaded");
    case mediakit::StalledMedia: return QCoreApplication::translate("SinglePlayer", "Stalled");
    case mediakit::BufferingMedia: return QCoreApplication::translate("SinglePlayer", "Buffering...");
    case mediakit::BufferedMedia: return QCoreApplication::translate("SinglePlayer", "Buffered");
    case mediakit::EndOfMedia: return QCoreApplication::translate("SinglePlayer", "Ended");
    case mediakit::InvalidMedia: return QCoreApplication::translate("SinglePlayer", "Invalid meida");
    default: return QString();
    }
}

// Milliseconds. A raw position that moves forward by more than this, or back by any amount, counts
// as a restart of the clock; a step of exactly 10000 does not.
constexpr int64_t kPositionJumpMs = 10000;
// The media player's error number whose text code is reported instead of the table's.
constexpr int kTextCodeError = 20;
}

void SinglePlayer::sltNotifySegmentNoToFFmpeg(int segNo)
{
    if (m_player)
        m_player->notifySegmentNoToFFmpeg(segNo);
}

// Works only as a slot of the player's own signal: a direct call has no sender() and is dropped.
// Reaching BufferedMedia also stands in for a play or pause report, so an open can be confirmed
// from here.
void SinglePlayer::sltRecvStateChanged(mediakit::MediaStatus status)
{
    if (!m_player || sender() != m_player) {
        qDebug() << "[OrvaPlayer]" << __func__ << "invalid sender() " << sender();
        return;
    }
    if (status == mediakit::BufferedMedia) {
        bool paused = false;
        bool stopping = false;
        {
            // Both values are copied under the lock because the signals and calls below must run
            // without it.
            std::lock_guard<std::mutex> lock(m_mutex);
            paused = m_paused;
            stopping = m_current.type == Order::Type_Stop;
        }
        // Tried before sltRecvPaused, which ends an open only on a play report: a media loaded
        // paused would otherwise leave its open executing until the timeout. During a stop neither
        // is called.
        if (!stopping && finishPausedOpen()) {
            // Loaded paused: open, and held until a play order.
            emit sigOpen();
            emit sigPause();
            emit sigBufferProgress(100);
        } else if (!stopping) {
            // With m_paused false this finishes an executing open or play order, as a play report
            // from the player would.
            sltRecvPaused(paused);
            // The type is read again because the core's thread may have taken a stop order since
            // the first look.
            if (currentOrder().type != Order::Type_Stop)
                emit sigBufferProgress(100);
        }
    } else if (status == mediakit::EndOfMedia) {
        sltRecvEnd();
    }
    log(QStringLiteral("status changed %1").arg(statusText(status)));
}

bool SinglePlayer::finishPausedOpen()
{
    Order ended;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_current.type != Order::Type_OpenMedia || m_current.status != Order::Status_executing || !m_current.openPaused)
            return false;
        // Checked and ended under one lock, so the core's thread cannot change the order in
        // between.
        endCurrentLocked(Order::Status_finished);
        ended = m_current;
        // Cleared together with the end of the order, since the caller emits sigOpen itself; a
        // later play report must not announce the same media twice.
        m_openUnannounced = false;
    }
    afterEnd(ended, QStringLiteral(" --Finished-- "));
    return true;
}

void SinglePlayer::sltRecvOpening()
{
    if (!m_player)
        return;
    m_player->setStartPosition(0);
    QList<OrvaMediaBitrateInfo> infos;
    for (const mediakit::BitrateInfo &b : m_player->getBitrateInfos()) {
        OrvaMediaBitrateInfo info;
        info.bitrate = b.bitrate;
        info.frameRate = b.frameRate;
        infos.append(info);
    }
    // Locked only after the player has been asked, as the mutex is never held while calling it.
    std::lock_guard<std::mutex> lock(m_mutex);
    m_bitrateInfos = infos;
}

// A failing open is ended as finished, not aborted; the failure itself travels by sigError. Errors
// whose text says "interrupted by user", and errors that arrive while a stop executes, are logged
// but neither stored nor emitted. The media counts as gone in all these cases.
void SinglePlayer::sltRecvError(const mediakit::PlayerError &error)
{
    bool stopping = false;
    QString url;
    QString sessionKey;
    Order ended;
    bool openEnded = false;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_hasMedia = false;
        m_openUnannounced = false;
        if (m_current.type == Order::Type_OpenMedia && m_current.status == Order::Status_executing) {
            endCurrentLocked(Order::Status_finished);
            ended = m_current;
            openEnded = true;
        }
        stopping = m_current.type == Order::Type_Stop && m_current.status == Order::Status_executing;
        // Taken in the same lock as the order's end, so that address and session key belong to the
        // failed media even if the core's thread starts another open before the signal goes out.
        url = m_url;
        sessionKey = m_sessionKey;
    }
    if (openEnded)
        afterEnd(ended, QStringLiteral(" --Finished-- "));

    OrvaError info(error.string());
    info.setErrCode(error.error() == kTextCodeError ? error.getStrErrorCode() : error.getOrvaAVErrorCode());
    if (info.getErrMsg().contains(QStringLiteral("interrupted by user"))) {
        log(QStringLiteral("Intercept error:") + url);
        return;
    }
    if (stopping) {
        log(QStringLiteral("Intercept error,during stop:") + url);
        return;
    }
    log(QStringLiteral("Error info:") + url + QLatin1Char(' ') + info.getErrMsg());
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_errorInfo = info;
    }
    emit sigError(info, sessionKey);
}

// An open as current order swallows the report whatever its status, so it is neither told as a
// stop nor taken as the open's confirmation.
void SinglePlayer::sltRecvStopped()
{
    if (!m_player)
        return;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Stopping the previous media is part of an open.
        if (m_current.type == Order::Type_OpenMedia)
            return;
    }
    // Emitted while a stop order is still executing: finishing the order first would let the core
    // go on to its next one before the stop was told.
    emit sigStop();
    finishCurrent();
}

// An end that arrives while a stop executes aborts that order and is not told by sigEnd. Any other
// end resets the position and is reported with the session key copied under the same lock.
void SinglePlayer::sltRecvEnd()
{
    Order ended;
    bool duringStop = false;
    QString sessionKey;
    log(QStringLiteral("Recv end media, ") + getAddress());
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_hasMedia = false;
        m_openUnannounced = false;
        if (m_current.type == Order::Type_Stop && m_current.status == Order::Status_executing) {
            endCurrentLocked(Order::Status_abort, QStringLiteral("media end"));
            ended = m_current;
            duringStop = true;
        } else {
            sessionKey = m_sessionKey;
            resetPositionLocked();
        }
    }
    if (duringStop) {
        afterEnd(ended, QStringLiteral(" --Abort-- "));
        return;
    }
    emit sigEnd(sessionKey);
}

// Handles play and pause reports, from the player or from a BufferedMedia status. An order is
// ended and sigOpen emitted at most once per media, but a repeated report still emits sigPlay or
// sigPause: the first play report of an executing open gives sigOpen and sigPlay, the next one
// sigPlay alone.
void SinglePlayer::sltRecvPaused(bool is_paused)
{
    // An open that outlasted its order's timeout (a slow network, a master whose every variant
    // is probed) still plays: it is announced when it does, or the engine never learns that its
    // media opened (no duration, no controls).
    const mediakit::MediaStatus status = m_player ? m_player->mediaStatus() : mediakit::NoMedia;
    const bool loaded =
        status == mediakit::LoadedMedia || status == mediakit::BufferingMedia || status == mediakit::BufferedMedia;
    Order current;
    bool ended = false;
    bool announce = false;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        const bool executing = m_current.status == Order::Status_executing;
        const Order::Type type = m_current.type;
        // A pause report confirms only a pause order, while a play report confirms an open as well
        // as a play.
        if (is_paused ? (type == Order::Type_Pause && executing)
                      : ((type == Order::Type_OpenMedia || type == Order::Type_Play) && executing)) {
            endCurrentLocked(Order::Status_finished);
            ended = true;
        }
        current = m_current;
        // Say an open timed out and a play order runs while the status is still LoadingMedia: the
        // play report ends that order, but the flag stays set and nothing is emitted. A play
        // report after loading then finds loaded true and gives sigOpen and sigPlay.
        if (!is_paused && m_openUnannounced && ((ended && type == Order::Type_OpenMedia) || loaded)) {
            m_openUnannounced = false;
            announce = true;
        }
    }
    if (ended)
        afterEnd(current, QStringLiteral(" --Finished-- "));
    // A media opened ahead is paused until it plays; that is no pause of the viewer's.
    if (is_paused && !ended && openUnannounced())
        return;
    if (is_paused) {
        if (current.type != Order::Type_Pause)
            log(QStringLiteral("Recv pause, current order = %1, status = %2").arg(current.type).arg(current.status));
        emit sigPause();
        return;
    }
    // Nor is it said to play before it has: a play order run while it still opens finishes, and
    // the play is told with the open.
    if (!announce && !loaded && openUnannounced())
        return;
    if (announce)
        emit sigOpen();
    emit sigPlay();
}

// Takes the mutex itself, which is not recursive, so it must not be called with the lock held.
bool SinglePlayer::openUnannounced() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_openUnannounced;
}

void SinglePlayer::sltRecvPositionChanged(qint64 pos)
{
    int64_t reported = pos;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_useHlsCache) {
            // The local cache playlist restarts its clock when it is rewritten; keep the
            // reported position running on from where it was.
            if (m_lastReported == 0) {
                m_reportedBase = pos;
                m_lastRaw = pos;
                m_rawBase = pos;
                m_lastReported = pos;
            }
            const int64_t previous = m_lastRaw;
            m_lastRaw = pos;
            // lastRaw already holds the new value here, so the step is measured against the copy
            // taken before.
            if (previous > pos || std::llabs(pos - previous) > kPositionJumpMs) {
                m_rawBase = pos;
                m_reportedBase = m_lastReported;
            }
            // First raw position 5000 sets both bases, and 15000 is then reported as 15000. If the
            // raw clock falls to 2000, the bases become 2000 and 15000, so 15000 is reported
            // again, and raw 3000 gives 16000.
            reported = m_reportedBase + pos - m_rawBase;
        }
        reported = std::max<int64_t>(reported, 0);
        m_lastReported = reported;
    }
    emit sigPositionChanged(reported);
}

// Emits sigSeekFinished even when no seek order is executing, for instance after its timeout.
void SinglePlayer::sltRecvSeekFinished(qint64 pos)
{
    Q_UNUSED(pos)
    Order current;
    bool ended = false;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_current.type == Order::Type_Seek && m_current.status == Order::Status_executing) {
            endCurrentLocked(Order::Status_finished);
            ended = true;
        }
        current = m_current;
    }
    if (ended)
        afterEnd(current, QStringLiteral(" --Finished-- "));
    emit sigSeekFinished();
}

// Takes a fraction and reports whole percent, cut off rather than rounded: 0.456 becomes 45.
// Silent for as long as a stop is the current order, even an ended one.
void SinglePlayer::sltRecvBufferProgressChanged(double buffer)
{
    if (currentOrder().type == Order::Type_Stop)
        return;
    emit sigBufferProgress(static_cast<int>(buffer * 100));
}

// Ends no order: a set-speed order is ended by setSpeed.
void SinglePlayer::sltRecvSpeedChanged(double speed)
{
    log(QStringLiteral("speed changed %1").arg(speed));
}

// The order holds percent and the player reports a fraction, so they are compared with a
// tolerance. For an order of 50, a report of 0.495 finishes it; 0.48 is only logged and the order
// goes on waiting.
void SinglePlayer::sltRecvVolumeChanged(double volume)
{
    Order current;
    bool ended = false;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_current.type == Order::Type_SetVolume && m_current.status == Order::Status_executing
            && std::fabs(volume - m_current.volume / 100.0) < 0.01) {
            endCurrentLocked(Order::Status_finished);
            ended = true;
        }
        current = m_current;
    }
    if (ended)
        afterEnd(current, QStringLiteral(" --Finished-- "));
    else if (current.type == Order::Type_SetVolume)
        log(QStringLiteral("======m_current_order->volume = %1, volume = %2").arg(current.volume).arg(volume));
}

// Only a report of the requested state ends the order; the opposite state is logged and leaves it
// executing.
void SinglePlayer::sltRecvMuteChanged(bool mute)
{
    Order current;
    bool ended = false;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_current.type == Order::Type_SetMute && m_current.status == Order::Status_executing
            && m_current.mute == mute) {
            endCurrentLocked(Order::Status_finished);
            ended = true;
        }
        current = m_current;
    }
    if (ended) {
        afterEnd(current, QStringLiteral(" --Finished-- "));
        return;
    }
    log(QStringLiteral("======warning: recv mute changed, current order = %1, status = %2")
            .arg(current.type)
            .arg(current.status));
    if (current.type == Order::Type_SetMute)
        log(QStringLiteral("======mute = ") + (mute ? QStringLiteral("true") : QStringLiteral("false")));
}

void SinglePlayer::sltRecvCurSegNo(int curSegNo)
{
    qDebug() << "logkey_player_detail" << "[OrvaPlayer]" << __func__ << "curSegNo=" << curSegNo;
    emit sigCurrentSegNo(curSegNo);
}
