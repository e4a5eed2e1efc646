#include "StreamCore/hlscache/hlsvariantlist.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

bool HlsVariantList::seek(qint64 pos)
{
    qDebug() << "[OrvaPlayer]" << __func__ << "Pos:" << pos;
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    if (!m_valid || m_is_live) {
        qDebug() << "[OrvaPlayer]" << __func__ << "no on-demand session";
        return false;
    }
    HlsVariant *variant = currentVariant();
    if (!variant) {
        qDebug() << "[OrvaPlayer]" << "m_cur_variant_no out of range, m_cur_variant_no is" << m_cur_variant_no.load();
        return false;
    }
    m_download_controller->clearAllTasks();

    int index = -1;
    for (size_t i = 0; i < variant->segments.size(); ++i) {
        if (pos < variant->segments[i]->endPos()) {
            index = int(i);
            break;
        }
    }
    qDebug() << "[OrvaPlayer]" << "Seek seg:" << index;
    if (index < 0)
        return false;

    HlsSegment &segment = *variant->segments[size_t(index)];
    const QString path = QString::fromUtf8(segment.localPath);
    if (!path.isEmpty() && QFileInfo::exists(path) && QFileInfo(path).size() == 0) {
        QFile::remove(path);
        qDebug() << "[OrvaPlayer]" << "Remove ts file, filename = " << path;
        segment.downloaded = false;
        segment.downloadState = HlsSegment::NotQueued;
    }
    m_seeked = true;
    m_seek_start_pos = segment.startPos;
    m_last_seg_no = -1;
    m_current_seg_no = 0;
    m_update_playing_seg_no = index;

    if (segment.downloadState == HlsSegment::Downloaded) {
        for (size_t i = size_t(index) + 1; i < variant->segments.size(); ++i) {
            if (variant->segments[i]->downloadState != HlsSegment::Downloaded) {
                emit sigCachedPositionChanged(variant->segments[i]->startPos);
                break;
            }
        }
    }
    // The player opens the playlist anew; until that open has begun, a report may still be the
    // earlier open's, and the new open must find the seek's segment listed first all the same.
    m_start_download = false;
    m_playlist_window.clear();
    updateCurrentSegmentNo(int(segment.segId));
    emit sigSeekReady();
    return true;
}

bool HlsVariantList::changeBitrateTask(int index, ChangeBitrateState &state)
{
    if (!m_valid)
        return false;
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    if (index < 0) {
        if (!m_is_live)
            return false;
        m_auto_bitrate_on = true;
        state = ChangeBitrateDone;
        return true;
    }

    const int target = index >= int(m_variants.size()) ? int(m_variants.size()) - 1 : index;
    m_auto_change_pending = false;
    if (target == m_cur_variant_no) {
        state = m_manual_change_pending ? ChangeBitratePending : ChangeBitrateDone;
        m_auto_bitrate_on = false;
        return true;
    }
    if (!m_valid || !validVariant(target)) {
        OrvaError error(QStringLiteral("check variant is invalid"));
        qDebug() << "[OrvaPlayer]" << "changeBitrateTask" << QStringLiteral("Bitrate index = %1").arg(target);
        emit sigHlsChangeBitrateErr(error);
        return false;
    }

    m_manual_change_pending = true;
    m_targetVariantNo = target;
    if (m_is_live) {
        m_variants[size_t(target)]->segments.clear();
        m_variants[size_t(target)]->mediaSequence = 0;
    }
    const HlsVariant *current = currentVariant();
    const int p = m_update_playing_seg_no;
    if (current && p >= 0 && p < int(current->segments.size())) {
        if (!changeToNewBitrate(target)) {
            m_manual_change_pending = false;
            m_targetVariantNo = -1;
            return false;
        }
        const HlsVariant &now = *m_variants[size_t(target)];
        const int q = m_update_playing_seg_no;
        if (q >= 0 && q < int(now.segments.size())) {
            emit sigChangeBitrateSuccess(target, int(now.segments[size_t(q)]->segId));
            m_auto_bitrate_on = false;
            return true;
        }
        OrvaError error(QStringLiteral("check variant is invalid"));
        qDebug() << "[OrvaPlayer]" << QStringLiteral("m_targetVariantNo = %1,m_update_playing_seg_no=%2").arg(target).arg(q);
        emit sigHlsChangeBitrateErr(error);
        return false;
    }
    // The window has used up the current list: the live refresh completes the change.
    m_auto_bitrate_on = false;
    return true;
}

bool HlsVariantList::changeToNewBitrate(int index)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    if (m_live_update_timer.isValid())
        m_live_update_timer.restart();
    qDebug() << "[OrvaPlayer]" << __func__ << "index" << index;
    if (!validVariant(index))
        return false;
    if (!m_is_live) {
        // Variants of a programme are cut alike, so the play index carries over unchanged.
        if (m_variants[size_t(index)]->segments.empty())
            updateVariant(index);
    } else if (!updateVariant(index) || !changePlayingSegNo(index)) {
        return false;
    }
    m_download_controller->clearAllTasks();
    m_cur_variant_no = index;
    updateCurrentSegmentNo(m_current_seg_no);
    return true;
}

bool HlsVariantList::changePlayingSegNo(int index)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    const HlsVariant *current = currentVariant();
    const int p = m_update_playing_seg_no;
    if (!validVariant(index) || !current || p < 0 || p >= int(current->segments.size()))
        return false;
    const HlsVariant &target = *m_variants[size_t(index)];
    if (target.segments.empty())
        return false;
    const qint64 id = current->segments[size_t(p)]->segId;
    for (size_t i = 0; i < target.segments.size(); ++i) {
        if (target.segments[i]->segId == id) {
            m_update_playing_seg_no = int(i);
            return true;
        }
    }
    qDebug() << "[OrvaPlayer]" << "Change bitrate, not find update segment id =" << id;
    return false;
}

int HlsVariantList::segmentDownloadSpeed2Index(const HlsSegmentPtr &segment)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    if (!segment)
        return -1;
    const int v = segment->variantIndex;
    const int count = int(m_variants.size());
    if (v < 0 || v >= count)
        return 0;
    // A download too quick to time tells nothing about the link: it is no reason to step down.
    if (segment->downloadSpeed < 0)
        return -1;
    const double speed = double(segment->downloadSpeed);
    const auto need = [this](int j) { return double(m_variants[size_t(j)]->bandwidth) * 0.125 * 1.5; };

    if (need(v) > speed) {
        for (int j = v - 1; j >= 1; --j) {
            if (speed > need(j))
                return j;
        }
        return 0;
    }
    if (speed > need(v) && v != count - 1) {
        for (int j = count - 1; j > v; --j) {
            if (speed > need(j)) {
                const auto &own = m_variants[size_t(v)]->segments;
                // The live download is behind the newest segment: no step up now.
                if (own.empty() || own.back()->downloadState != HlsSegment::Downloaded)
                    return -1;
                return j;
            }
        }
        return v;
    }
    return v;
}

void HlsVariantList::chooseAutomatically(const HlsSegmentPtr &segment)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    if (!m_auto_bitrate_on || !segment || m_manual_change_pending || m_auto_change_pending)
        return;
    const int target = segmentDownloadSpeed2Index(segment);
    if (!validVariant(target) || target == m_cur_variant_no)
        return;
    qDebug() << "[OrvaPlayer]" << "ChangeBitrate:Auto curVariantNo=" << m_cur_variant_no.load()
             << ", targetVariantNo=" << target;
    m_auto_change_pending = true;
    m_targetVariantNo = target;
    m_variants[size_t(target)]->segments.clear();
    m_variants[size_t(target)]->mediaSequence = 0;
    const HlsVariant *current = currentVariant();
    const int p = m_update_playing_seg_no;
    if (current && p >= 0 && p < int(current->segments.size()) && !changeToNewBitrate(target)) {
        m_auto_change_pending = false;
        m_targetVariantNo = -1;
    }
}

void HlsVariantList::completePendingChange()
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    const int target = m_targetVariantNo;
    if (!validVariant(target))
        return;
    if (m_manual_change_pending && m_variants[size_t(target)]->segments.empty()) {
        if (!changeToNewBitrate(target)) {
            m_manual_change_pending = false;
            m_targetVariantNo = -1;
            emit sigChangeBitrateFailed();
            return;
        }
        const HlsVariant &now = *m_variants[size_t(target)];
        const int q = m_update_playing_seg_no;
        if (q >= 0 && q < int(now.segments.size()))
            emit sigChangeBitrateSuccess(target, int(now.segments[size_t(q)]->segId));
    } else if (m_auto_change_pending && m_variants[size_t(target)]->segments.empty()) {
        if (!changeToNewBitrate(target)) {
            m_auto_change_pending = false;
            m_targetVariantNo = -1;
            emit sigChangeBitrateFailed();
        }
    }
}

void HlsVariantList::saveAutoChangeBitrate(int bandwidth)
{
    // Written whole and renamed, so the next start never reads half a number.
    QSaveFile file(m_default_bitrate_file.fileName());
    if (!file.open(QIODevice::WriteOnly))
        return;
    file.write(QByteArray::number(bandwidth) + '\n');
    file.commit();
}
