/*
 * Decides what follows when a queued programme fails: the server's limits are read, then live
 * failures go to a playing or loading budget, look-back and time-shift failures end the play, and
 * VOD gets one more try. A retry calls handleLiveMediaData or playVodMedia again, while a spent
 * budget ends in fail, which hands the error to the manager. The counters in m_retry carry over
 * from one failure to the next.
 */
#include "OrvaPlayer/strategy/playerstrategy.h"

#include "Common/config/comserverconfig.h"
#include "OrvaPlayer/playermanager.h"
#include "OrvaPlayer/statisticsmanager.h"

#include <QDebug>

namespace {

// The one VOD retry has been made once the count reaches this.
constexpr int kVodRetryDone = 5;

} // namespace

void PlayerStrategy::clearRetryCount()
{
    m_retry.m_loadingRetryCount = 0;
    m_retry.m_playingRetryCount = 0;
    m_retry.m_vodRetryCount = 0;
}

void PlayerStrategy::nextMediaErrorPlayRetry(std::shared_ptr<OrvaMedia> media)
{
    // A null media returns before the flag below is set, so it changes nothing.
    if (!media)
        return;
    // A live retry queues behind the failed media instead of replacing the queue.
    m_isNextMediaError = true;
    if (!m_playerManager)
        return;
    // This is the media playing now, not the failed one. During an advert nothing is retried,
    // though m_isNextMediaError stays set.
    const std::shared_ptr<OrvaMedia> current = m_playerManager->getCurrentMedia();
    if (!current || current->type == OrvaMedia::Type_Ad)
        return;
    // Read again at each failure, so a changed limit applies to retries already counted.
    m_retry.m_maxLiveVpRetryCount = ComServerConfig::instance()->get_live_vp_retry_count();
    m_retry.m_maxLiveVsRetryCount = ComServerConfig::instance()->get_live_vs_retry_count();
    switch (m_mediaData.mediaVideoType) {
    case MediaVideoType_Live: {
        const OrvaError error(QStringLiteral("next media play retry failed"));
        if (m_playerManager->isOpened())
            playingRetry(error);
        else
            loadingRetry(error);
        break;
    }
    case MediaVideoType_LookBack:
    case MediaVideoType_TimeShift:
        failWith(QStringLiteral("Medaia play failed"));
        break;
    case MediaVideoType_Vod:
        vodPlayRetryProcess(OrvaError(QStringLiteral(" next media play retry failed")));
        break;
    }
}

void PlayerStrategy::loadingRetry(const OrvaError &error)
{
    // With no bitrate classes there is nothing to retry with, so the play ends without a report
    // from here.
    if (m_mediaData.bitrateTypeList.isEmpty()) {
        fail(error);
        return;
    }
    reportError(error);
    // With a limit of 3, failures one to three restart the stream and the fourth fails. Counting
    // comes before the restart, so a failure raised inside it already sees this attempt.
    if (m_retry.m_loadingRetryCount < m_retry.m_maxLiveVsRetryCount) {
        ++m_retry.m_loadingRetryCount;
        handleLiveMediaData();
    } else {
        fail(error);
    }
}

void PlayerStrategy::playingRetry(const OrvaError &error)
{
    qDebug() << "[OrvaPlayer]" << __FUNCTION__ << " line: " << __LINE__ << "Playing failed and retry";
    if (m_retry.m_playingRetryCount < m_retry.m_maxLiveVpRetryCount) {
        qDebug() << "[OrvaPlayer]" << __FUNCTION__ << " line: " << __LINE__ << "Playing retry, live_vp_retry_count = "
                 << m_retry.m_playingRetryCount << "m_max_live_vp_retry_count = " << m_retry.m_maxLiveVpRetryCount;
        handleLiveMediaData();
    } else {
        fail(error);
    }
    reportError(error);
    // isOpened is read after the restart: if the manager is no longer opened, the whole playing
    // budget is used up at once.
    if (!m_playerManager->isOpened())
        m_retry.m_playingRetryCount = m_retry.m_maxLiveVpRetryCount;
    else
        ++m_retry.m_playingRetryCount;
}

void PlayerStrategy::vodPlayRetryProcess(const OrvaError &error)
{
    // Local files are never retried. The count jumps from 0 to 5, which also makes
    // isVodPlayretryCountMax true.
    if (!m_mediaData.isLocalVideo && m_retry.m_vodRetryCount < kVodRetryDone) {
        qDebug() << "[OrvaPlayer]" << __FUNCTION__ << " line: " << __LINE__ << "Play hls failed and retry";
        m_retry.m_vodRetryCount = kVodRetryDone;
        // The setting holds back only this first error; the final one below is reported
        // regardless.
        if (!ComServerConfig::instance()->vod_vsf_only_last_error())
            reportError(error);
        playVodMedia();
        return;
    }
    reportError(error);
    fail(error);
}

void PlayerStrategy::reportError(const OrvaError &error)
{
    if (m_playerManager && m_playerManager->statisticsManager())
        emit m_playerManager->statisticsManager()->sigOnError(error, true);
}

void PlayerStrategy::failWith(const QString &message)
{
    fail(OrvaError(message));
}

void PlayerStrategy::fail(const OrvaError &error)
{
    // Cleared before the manager is told, so code reached from playFailed sees no retry in
    // progress.
    m_isVpfReTrying = false;
    if (m_playerManager)
        m_playerManager->playFailed(error);
}
