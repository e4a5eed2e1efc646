// What the HLS session thread reports: a core opens the session's local playlist.
#include "StreamCore/multicoreplayer.h"

#include "Common/trace/playtrace.h"
#include "StreamCore/hlssession/hlsproxylauncher.h"
#include "StreamCore/hlssession/hlsproxythread.h"

#include <QDebug>
#include <limits>

namespace {
constexpr qint64 kHlsMaxBitrate = 200000000;
constexpr int kSessionFrameRate = 25;
// A medium whose proxy child keeps going away ends in its error after so many new starts.
constexpr int kProxyRestarts = 3;
}

std::shared_ptr<OrvaMedia> MultiCorePlayer::hlsTarget() const
{
    // The medium the session was made for, while it is still current or next: a medium
    // opened ahead whatever its type, and the current one after its seek.
    if (m_hlsMedia && (m_hlsMedia == m_curMedia || m_hlsMedia == m_nextMedia))
        return m_hlsMedia;
    if (m_nextMedia) {
        const OrvaMedia::Type t = m_nextMedia->type;
        if (t == OrvaMedia::Type_Live || t == OrvaMedia::Type_TimeShift || t == OrvaMedia::Type_Vod)
            return m_nextMedia;
    }
    return m_curMedia;
}

bool MultiCorePlayer::buildHlsOrder(Order &order, const std::shared_ptr<OrvaMedia> &target, const QString &address)
{
    if (!setOrderTypeOfOpenmedia(order, target))
        return false;
    if (!order.setUrl(address)) {
        failWith(kErrPlayNext, QStringLiteral("play address too long"));
        return false;
    }
    order.startPosition = 0;
    order.maxBitrate = kHlsMaxBitrate;
    order.useHlsCache = true;
    order.contentId = getContentIdFromUrl(m_hlsThread->getPlayerUrl());
    return true;
}

bool MultiCorePlayer::restartAfterProxyLoss()
{
    const std::shared_ptr<OrvaMedia> media = m_curMedia;
    if (!media || m_hlsMedia != media || m_hlsCreating || !hlsRunning() || !m_hlsThread->usingProxy()
        || m_hlsThread->proxyAnswers())
        return false;
    if (m_proxyLossOf.lock() != media) {
        m_proxyLossOf = media;
        m_proxyLosses = 0;
    }
    if (++m_proxyLosses > kProxyRestarts)
        return false;
    const qint64 child = HlsProxyLauncher::childPid();
    // A child that no longer answers is ended, so that a new one takes its place.
    if (HlsProxyLauncher::isChildAlive()) {
        qWarning() << "[StreamCore]" << __func__ << "the hls proxy child" << child << "does not answer: ended";
        HlsProxyLauncher::endChild();
    }
    // Where the viewer was: an on-demand session's core counts from the session's start. A live
    // one starts at its edge again, a shift where it was asked for.
    if (m_hlsThread->isPlayingVod()) {
        const qint64 at = m_players.current()->getPostion() + m_hlsThread->getVodStartPos();
        media->startPosition = int32_t(qBound<qint64>(0, at, std::numeric_limits<int32_t>::max()));
    }
    qWarning() << "[StreamCore]" << __func__ << "the hls proxy child" << child << "went away; the play starts again at"
               << media->startPosition << "ms, time" << m_proxyLosses;
    stopOnly();
    m_hlsThread->expectNewChild();
    startHlsSession(media);
    return true;
}

void MultiCorePlayer::hlsFailure(const OrvaError &error)
{
    if (int(error.getErrType()) == kErrDownloadTs) {
        emit sigEventError(error);
        return;
    }
    emit m_hlsThread->sigStopHlsPlay();
    stopOnly();
    emit sigError(error);
}

void MultiCorePlayer::sltRecvHlsCreateSuccess(QString strSessionKey, QString strPlayAddress)
{
    playtrace::mark("engine hears the hls session");
    if (!hlsRunning())
        return;
    // A report of an older session touches nothing of the media playing now.
    if (m_hlsThread->getSessionKey() != strSessionKey) {
        qDebug() << "[StreamCore]" << __func__ << "new session id:" << m_hlsThread->getSessionKey()
                 << " old session id:" << strSessionKey;
        return;
    }
    m_currentTsUrl.clear();
    m_hlsCreating = false;
    QString address = strPlayAddress.isEmpty() ? m_hlsThread->getLocalM3u8FilePath() : strPlayAddress;
    if (address.isEmpty()) {
        emit m_hlsThread->sigStopHlsPlay();
        stopOnly();
        failWith(kErrHlsProxy, QStringLiteral("Local m3u8 address is empty"));
        return;
    }
    m_hlsBitrateInfos.clear();
    for (const auto &variant : m_hlsThread->getBitrateList()) {
        OrvaMediaBitrateInfo info;
        info.bitrate = variant.first;
        info.frameRate = kSessionFrameRate;
        info.resolution = variant.second.toStdString();
        m_hlsBitrateInfos.append(info);
    }
    const std::shared_ptr<OrvaMedia> target = hlsTarget();
    if (!target)
        return;
    qDebug() << "[StreamCore]" << __func__ << "Hls create success, and start single player";
    m_waitStartDownload = true;
    Order order;
    if (!buildHlsOrder(order, target, address))
        return;
    order.sessionKey = strSessionKey;
    const QString playerUrl = m_hlsThread->getPlayerUrl();
    qDebug() << "[StreamCore]" << __func__ << "Hls cache is playing, and contentId:" << order.contentId << ", url:" << playerUrl;
    OrvaMediaSlice &first = target->slices.first();
    if (!first.hlsUrl.isEmpty() && first.hlsUrl == playerUrl)
        first.url.clear();
    target->sliceIndex = 0;
    target->state = 0;
    if (!m_players.current()->hasMedia()) {
        send(m_players.current(), order);
        emit sigMediaChanged(target);
        emit sigCachedPositionChanged(0);
    } else if (!m_players.other()->hasMedia()) {
        openAhead(order, target);
    } else {
        m_waitStartDownload = false;
        emit m_hlsThread->sigStopHlsPlay();
        stopOnly();
        failWith(kErrHlsSeek, QStringLiteral("Hls create error, players busy error"));
    }
}

void MultiCorePlayer::sltRecvHlsCreateFailed(OrvaError error)
{
    m_hlsCreating = false;
    if (m_nextMedia && (m_nextMedia->type == OrvaMedia::Type_Live || m_nextMedia->type == OrvaMedia::Type_Vod)) {
        emit m_hlsThread->sigStopHlsPlay();
        m_nextMedia->state = 4;
        m_nextMedia->errorText = error.getErrMsg();
        emit sigNextMediaError(m_nextMedia);
        return;
    }
    hlsFailure(error);
}

void MultiCorePlayer::sltRecvHlsNotCarried(const QString &strSessionKey)
{
    if (!hlsRunning() || !m_hlsCreating || m_hlsThread->getSessionKey() != strSessionKey)
        return;
    m_hlsCreating = false;
    const std::shared_ptr<OrvaMedia> media = hlsTarget();
    if (!media)
        return;
    qDebug() << "[StreamCore]" << __func__ << "the cache does not carry the stream: it plays from its address";
    emit m_hlsThread->sigStopHlsPlay();
    // From now on every rule that asks whether the medium uses the cache answers no.
    media->noHlsCache = 1;
    if (media == m_nextMedia)
        openMediaAhead(media);
    else
        play(media);
}

void MultiCorePlayer::sltRecvHlsChangeBitrateSuccess(int index, int changedSegmentNo)
{
    if (!hlsRunning())
        return;
    if (!m_players.current()->isPlaying()) {
        qDebug() << "[StreamCore]" << __func__ << "Change bitrate error : current player has stopped";
        return;
    }
    if (changedSegmentNo == -1) {
        emit sigChangeBitrateSuccess(index);
        return;
    }
    m_players.current()->setChangeBitrateEndSegNo(index, changedSegmentNo);
}

void MultiCorePlayer::sltHlsChangeBitrateErr(OrvaError errInfo)
{
    if (!errInfo.getErrMsg().isEmpty())
        qDebug() << "[StreamCore]" << __func__ << errInfo;
}

void MultiCorePlayer::sltRecvHlsSeekReady()
{
    if (!hlsRunning())
        return;
    const QString address = m_hlsThread->getLocalM3u8FilePath();
    if (address.isEmpty()) {
        emit m_hlsThread->sigStopHlsPlay();
        stopOnly();
        failWith(kErrHlsSeek, QStringLiteral("Hls seek error : m3u8 file is empty"));
        return;
    }
    const std::shared_ptr<OrvaMedia> target = hlsTarget();
    if (!target)
        return;
    m_waitStartDownload = true;
    Order order;
    if (!buildHlsOrder(order, target, address))
        return;
    target->sliceIndex = 0;
    target->state = 0;
    send(m_players.current(), order);
    emit sigCachedPositionChanged(0);
}

void MultiCorePlayer::sltRecvHlsSeekFailed(OrvaError errStr)
{
    if (!m_hlsSeeking)
        return;
    m_hlsSeeking = false;
    if (errStr.getErrMsg().isEmpty())
        errStr.setErrMsg(QStringLiteral("hls single player seek failed"), QString(), QString(), QString());
    hlsFailure(errStr);
}

void MultiCorePlayer::sltRecvHlsError(OrvaError errInfo)
{
    // The session thread reports a session it could not make as an error.
    if (m_hlsCreating) {
        sltRecvHlsCreateFailed(errInfo);
        return;
    }
    hlsFailure(errInfo);
}

void MultiCorePlayer::sltRecvHlsEventError(OrvaError errInfo)
{
    emit sigEventError(errInfo);
}

void MultiCorePlayer::sltCurrentUpdateTsUrl(QString url)
{
    if (!url.isEmpty())
        m_currentTsUrl = url;
}

void MultiCorePlayer::sltRecvHlsCurrentSegNo(int currentSegNo)
{
    QObject *s = sender();
    if (!s) {
        qDebug() << "[StreamCore]" << __func__ << "Single sender error:player pointer is null";
        return;
    }
    if (s != m_players.current() && s != m_players.other()) {
        qDebug() << "[StreamCore]" << __func__ << "Single sender error:player pointer is error";
        return;
    }
    if (hlsRunning())
        emit m_hlsThread->sigUpdateCurrentSegmentNo(currentSegNo);
}

void MultiCorePlayer::sltVodPtsErrEnt(QString strErr)
{
    if (sender() != m_players.current() || !m_players.current()) {
        qDebug() << "[StreamCore]" << __func__ << "Receive pts error event, and receive single player pointer error";
        return;
    }
    emit sigVodPtsErrEnt(strErr, m_currentTsUrl);
    qDebug() << "[StreamCore]" << __func__ << "Vod pts error event, error:" << strErr;
}

void MultiCorePlayer::sltRecvHlsChangeBitrateFailed(int)
{
}

void MultiCorePlayer::sltRecvHlsSeekSuccess()
{
}

void MultiCorePlayer::sltCheckIfM3u8UpdateOk()
{
}
