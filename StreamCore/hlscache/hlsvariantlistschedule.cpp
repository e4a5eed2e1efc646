#include "StreamCore/hlscache/hlsvariantlist.h"

#include "StreamCore/hlscache/hlscachefilename.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

void HlsVariantList::updateCurrentSegmentNo(int currentSegNo)
{
    std::unique_lock<std::recursive_mutex> lock(m_mutex);
    HlsVariant *variant = currentVariant();
    if (!variant) {
        qDebug() << "[OrvaPlayer]" << __func__ << "no current variant";
        return;
    }
    std::vector<HlsSegmentPtr> &segments = variant->segments;
    const int p = m_update_playing_seg_no;
    qDebug() << "[OrvaPlayer]" << __func__ << "currentSegNo = " << currentSegNo << ",lastSegNo = "
             << m_last_seg_no.load() << ",m_update_playing_seg_no = " << p << ",segments.size = "
             << segments.size();

    // Played live files go two segments behind the play point; the one playing stays.
    if (m_is_live && p >= 3) {
        for (int i = p - 2, done = 0; i >= 1 && done < 5 && m_is_live; --i, ++done) {
            if (i >= int(segments.size()))
                continue;
            HlsSegment &segment = *segments[size_t(i)];
            const QString path = QString::fromUtf8(segment.localPath);
            if (path.isEmpty() || !QFile::exists(path))
                continue;
            if (QFile::remove(path))
                qDebug() << "[OrvaPlayer]" << "Remove ts file, filename = " << path;
            else
                qDebug() << "[OrvaPlayer]" << "Remove ts file error, and filename = " << path;
            segment.downloadState = HlsSegment::Deleted;
            segment.downloaded = false;
        }
    }

    if (currentSegNo < m_current_seg_no || currentSegNo <= m_last_seg_no)
        return;
    if (segments.empty()) {
        qDebug() << "[OrvaPlayer]" << __func__ << "segment list is empty";
        return;
    }
    if (currentSegNo > segments.back()->segId) {
        qDebug() << "[OrvaPlayer]" << "*********currentSegNo:" << currentSegNo << " seg_id:" << segments.back()->segId;
        // An on-demand list never grows: the number is a late one of the session played before,
        // and a retry would list the next segment before this session's player asked for it.
        if (!m_is_live)
            return;
        // The player runs ahead of the last refresh: ask again once the list may have grown.
        const quint64 generation = m_generation;
        QTimer::singleShot(m_retry_ms, this, [this, generation] {
            if (generation == m_generation)
                updateCurrentSegmentNo(m_current_seg_no + 1);
        });
        return;
    }
    if (currentSegNo < 0)
        return;

    if (m_manual_change_pending) {
        m_manual_change_pending = false;
    } else if (m_auto_change_pending) {
        m_auto_change_pending = false;
        if (m_is_live && m_auto_bitrate_on)
            saveAutoChangeBitrate(currentVariant()->bandwidth);
    }

    variant = currentVariant();
    if (variant && p >= 0 && p < int(variant->segments.size()) && variant->segments[size_t(p)]->segId <= currentSegNo) {
        const HlsSegmentPtr next = variant->segments[size_t(p)];
        // After a seek the window grows from the seek's segment until the player's new open has
        // begun: a report before that may be of the earlier open, which read this far already.
        // Such a report counts for no more than the segment it listed: after a seek far back,
        // its number would pass over every report of the new open.
        const bool beforeNewOpen = m_seeked && !m_start_download;
        if (beforeNewOpen)
            m_playlist_window.push_back(next);
        else
            m_playlist_window.assign(1, next);
        const bool ended = next == variant->segments.back() && !m_is_live;
        m_m3u8_writer.updateM3u8File(m_playlist_window, variant->targetDuration / 1000, ended);
        ++m_update_playing_seg_no;
        const int reported = beforeNewOpen ? int(next->segId) : currentSegNo;
        m_current_seg_no = reported;
        m_last_seg_no = reported;
        addSegmentToDownload(variant->segments, m_update_playing_seg_no, m_cur_variant_no);
    } else {
        qDebug() << "[OrvaPlayer]" << "m_cur_variant_no = " << m_cur_variant_no.load()
                 << " m_variants.size() = " << m_variants.size();
    }
}

void HlsVariantList::addSegmentToDownload(std::vector<HlsSegmentPtr> &segments, int from, int variantIndex)
{
    if (from == 0)
        return;
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    const QByteArray folder = validVariant(variantIndex) ? m_variants[size_t(variantIndex)]->cacheFolder : QByteArray();
    for (int i = from; i >= 0 && i < int(segments.size()) && i < from + kAheadSegments; ++i) {
        const HlsSegmentPtr &segment = segments[size_t(i)];
        if (i == from)
            m_download_controller->delTaskLessSegid(segment->segId);
        if (segment->downloadState == HlsSegment::Downloaded || segment->downloadState == HlsSegment::Deleted)
            continue;
        segment->localPath =
            hlsCacheFilePath(folder, segment->remoteUrl, segment->byteOffset, segment->rangeLength, segment->repeat);
        // A segment without a safe file name plays from its origin address.
        if (segment->localPath.isEmpty())
            continue;
        m_download_controller->append(segment);
    }
    emit m_download_controller->sigStartDownload();
}

void HlsVariantList::liveDownloadFinishedCallback(void *context, HlsSegmentPtr segment)
{
    auto *self = static_cast<HlsVariantList *>(context);
    if (!self) {
        qDebug() << "[OrvaPlayer]" << __func__ << "no context";
        return;
    }
    if (self->m_current_seg_no != self->m_last_seg_no)
        qDebug() << "[OrvaPlayer]" << __func__ << "current" << self->m_current_seg_no.load() << "last"
                 << self->m_last_seg_no.load();
    self->liveDownloadFinishedCallback_p(segment);
    qDebug() << "[OrvaPlayer]" << "liveDownloadFinishedCallback()";
}

void HlsVariantList::liveDownloadFinishedCallback_p(const HlsSegmentPtr &segment)
{
    std::unique_lock<std::recursive_mutex> lock(m_mutex);
    if (!m_valid) {
        qDebug() << "[OrvaPlayer]" << __func__ << "session not valid";
        return;
    }
    if (!m_is_live) {
        if (!m_manual_change_pending && !m_auto_change_pending && segment) {
            emit sigCachedPositionChanged(segment->endPos());
            if (HlsVariant *variant = currentVariant()) {
                for (int i = m_update_playing_seg_no; i >= 0 && i < int(variant->segments.size())
                     && variant->segments[size_t(i)]->downloadState == HlsSegment::Downloaded; ++i)
                    emit sigCachedPositionChanged(variant->segments[size_t(i)]->endPos());
            }
        }
    } else {
        chooseAutomatically(segment);
    }
    updateCurrentSegmentNo(m_current_seg_no);
    qDebug() << "[OrvaPlayer]" << "liveDownloadFinishedCallback_p()";
}

bool HlsVariantList::liveUpdateVariants()
{
    qDebug() << "[OrvaPlayer]" << __func__;
    m_live_read_failed = false;
    m_live_read_grew = false;
    if (!m_valid) {
        qDebug() << "[OrvaPlayer]" << __func__ << "session not valid";
        return false;
    }
    {
        std::lock_guard<std::recursive_mutex> lock(m_mutex);
        if (!validVariant(m_cur_variant_no))
            return false;
    }
    if (updateVariant(m_cur_variant_no)) {
        m_live_read_grew = true;
        std::lock_guard<std::recursive_mutex> lock(m_mutex);
        if (m_live_update_timer.isValid())
            m_live_update_timer.restart();
        completePendingChange();
    }
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    if (m_live_update_timer.isValid() && m_live_update_timer.elapsed() > m_live_stall_log_ms)
        qDebug() << "[OrvaPlayer]" << __func__ << "live playlist has not grown for" << m_live_update_timer.elapsed() << "ms";
    if (!m_live_update_timer.isValid())
        m_live_update_timer.start();
    return true;
}

bool HlsVariantList::updateVariant(int variantIndex)
{
    if (!m_valid)
        return false;
    QByteArray address;
    size_t count = 0;
    {
        std::lock_guard<std::recursive_mutex> lock(m_mutex);
        if (!validVariant(variantIndex))
            return false;
        address = m_variants[size_t(variantIndex)]->playlistUrl;
        count = m_variants[size_t(variantIndex)]->segments.size();
    }
    if (!parseM3u8(QString::fromUtf8(address), variantIndex)) {
        std::lock_guard<std::recursive_mutex> lock(m_mutex);
        m_live_read_failed = !m_playlist_read;
        return false;
    }
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    return validVariant(variantIndex) && m_variants[size_t(variantIndex)]->segments.size() != count;
}

bool HlsVariantList::isLive() const
{
    return m_valid && m_is_live;
}

HlsBitrateList HlsVariantList::getBitrateList() const
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    return m_bitrate_list;
}

int HlsVariantList::getCurrentBitrateIndex() const
{
    if (!m_valid)
        return 0;
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    const int index = m_cur_variant_no;
    return index >= 0 && !m_variants.empty() ? index : 0;
}

qint64 HlsVariantList::getDuration() const
{
    if (!m_valid || m_is_live)
        return 0;
    return m_vod_duration;
}

qint64 HlsVariantList::getTargetDuration() const
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    const HlsVariant *variant = currentVariant();
    if (!variant || variant->targetDuration < 1000)
        return 2000;
    return variant->targetDuration;
}

OrvaError HlsVariantList::getErrorInfo() const
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    return m_error;
}

qint64 HlsVariantList::getVodStartPos() const
{
    if (!m_valid || m_is_live)
        return 0;
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    return m_seeked ? m_seek_start_pos : m_begin_time;
}

QString HlsVariantList::getLocalM3u8FilePath() const
{
    return m_m3u8_writer.strM3u8FilePath();
}

qint64 HlsVariantList::getM3u8UpdateTime() const
{
    return m_m3u8_writer.getM3u8UpdateTime();
}

void HlsVariantList::setStartDownload(bool start)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    if (!m_start_download)
        m_start_download = start;
}

bool HlsVariantList::isAutoBitrateOn() const
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    return m_auto_bitrate_on;
}

int HlsVariantList::variantCount() const
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    return int(m_variants.size());
}

HlsVariant HlsVariantList::variant(int index) const
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    return validVariant(index) ? *m_variants[size_t(index)] : HlsVariant();
}
