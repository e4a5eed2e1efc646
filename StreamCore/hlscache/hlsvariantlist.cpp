#include "StreamCore/hlscache/hlsvariantlist.h"

#include "Common/config/comconfig.h"
#include "Common/playlist/playlistsyntax.h"
#include "StreamCore/hlscache/hlscachefilename.h"

#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace {
QString tableText(ORVA_ERR type)
{
    return OrvaError(type, QString()).getErrMsg();
}

bool compare_bandwidth(const std::unique_ptr<HlsVariant> &a, const std::unique_ptr<HlsVariant> &b)
{
    return a->bandwidth < b->bandwidth;
}
} // namespace

HlsVariantList::HlsVariantList()
    : QObject(nullptr)
    , m_download_controller(std::make_shared<HlsDownloadController>())
    , m_default_bitrate_file(ComConfig::instance()->getUserDataDir() + QStringLiteral("default_bitrate"))
{
    // Queued connections and spies need the cached-position signal's argument type by name.
    qRegisterMetaType<int64_t>("int64_t");
    qRegisterMetaType<OrvaError>("OrvaError");
    connect(m_download_controller.get(), &HlsDownloadController::sigTaskDownloadFailed, this,
            &HlsVariantList::sigTaskDownloadFailed);
    connect(&m_m3u8_writer, &M3u8FileReadWrite::sigNotifySegmentNoToFFmpeg, this,
            &HlsVariantList::sigNotifySegmentNoToFFmpeg);
    connect(&m_m3u8_writer, &M3u8FileReadWrite::sigCurrentUpdateTsUrl, this,
            &HlsVariantList::sigCurrentUpdateTsUrl);
}

HlsVariantList::~HlsVariantList()
{
    clear();
}

void HlsVariantList::setBeginTime(qint64 ms)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    m_begin_time = ms;
}

void HlsVariantList::setSessionKey(const QString &key)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    m_session_key = key;
}

void HlsVariantList::setRetryDelayMs(int ms)
{
    m_retry_ms = ms > 0 ? ms : kDefaultRetryMs;
}

void HlsVariantList::setLiveStallLogMs(int ms)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    m_live_stall_log_ms = ms > 0 ? ms : kDefaultStallLogMs;
}

size_t HlsVariantList::liveStartKeep(const HlsVariant &variant) const
{
    const bool asked = variant.hasStart || m_has_master_start;
    if (!asked || variant.segments.empty())
        return 2;
    std::vector<double> durations;
    durations.reserve(variant.segments.size());
    for (const HlsSegmentPtr &segment : variant.segments)
        durations.push_back(double(segment->duration) / 1000.0);
    const double offset = variant.hasStart ? variant.startOffset : m_master_start;
    return variant.segments.size() - playlistsyntax::startSegment(offset, durations);
}

HlsVariant *HlsVariantList::currentVariant() const
{
    const int index = m_cur_variant_no.load();
    return validVariant(index) ? m_variants[size_t(index)].get() : nullptr;
}

void HlsVariantList::clear()
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    m_valid = false;
    ++m_generation;
    m_variants.clear();
    m_has_master_start = false;
    m_is_live = false;
    m_download_controller->clearAllTasks();
    m_auto_bitrate_on = false;
    m_download_controller->setDownloadFinishedCallback(nullptr, nullptr);
    initCachePath();
    m_start_download = false;
    m_cur_variant_no = 0;
    m_current_seg_no = 0;
    m_last_seg_no = 0;
    m_update_playing_seg_no = 0;
    m_auto_change_pending = false;
    m_manual_change_pending = false;
    m_targetVariantNo = -1;
    m_playlist_window.clear();
    m_seeked = false;
    m_seek_start_pos = 0;
    m_live_update_timer.invalidate();
    m_error.clear();
    qDebug() << "[OrvaPlayer]" << __func__ << " line: " << __LINE__ << "clear()";
}

bool HlsVariantList::initCachePath()
{
    if (m_cache_path.isEmpty())
        m_cache_path = ComConfig::instance()->getUserDataDir() + QStringLiteral("cache/");
    // Only the cache folder itself is emptied: a link in its place or inside it is removed,
    // never followed, and no parent folder is touched.
    const QString folder = QDir::cleanPath(m_cache_path);
    const QFileInfo info(folder);
    // A play's start clears it up to four times on the way to the player; an empty folder is
    // left as it is, since remaking it each time held the first frame back.
    if (!info.isSymLink() && info.isDir()
        && QDir(folder).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System))
        return true;
    if (info.isSymLink())
        QFile::remove(folder);
    else if (info.isDir())
        QDir(folder).removeRecursively();
    if (!QDir().mkpath(folder) || !QFileInfo(folder).isDir()) {
        qDebug() << "[OrvaPlayer]" << __func__ << "cannot make the cache folder" << folder;
        m_cache_path.clear();
        return false;
    }
    return true;
}

bool HlsVariantList::createDiskPath()
{
    if (m_cache_path.isEmpty())
        return false;
    const QString session = m_cache_path + QString::number(QDateTime::currentMSecsSinceEpoch()) + QLatin1Char('/');
    if (!QDir().mkpath(session))
        return false;
    for (const auto &variant : m_variants) {
        const QString folder = session + QString::number(variant->bandwidth) + QLatin1Char('/');
        if (!QDir().mkpath(folder))
            return false;
        variant->cacheFolder = folder.toUtf8();
        for (const HlsSegmentPtr &segment : variant->segments)
            segment->localPath = hlsCacheFilePath(variant->cacheFolder, segment->remoteUrl, segment->byteOffset,
                                                  segment->rangeLength, segment->repeat);
    }
    return true;
}

qint64 HlsVariantList::readAutoBitrate()
{
    qint64 bitrate = 0;
    if (m_default_bitrate_file.open(QIODevice::ReadOnly)) {
        const QByteArray line = m_default_bitrate_file.readLine().trimmed();
        m_default_bitrate_file.close();
        int digits = 0;
        while (digits < line.size() && line.at(digits) >= '0' && line.at(digits) <= '9')
            ++digits;
        bitrate = line.left(digits).toLongLong();
        qDebug() << "[OrvaPlayer]" << "Get autoBitrate from file(default_bitrate)" << bitrate;
    }
    return bitrate > 0 ? bitrate : m_auto_start_bitrate;
}

void HlsVariantList::setErrorByStatus(bool secondPlaylist)
{
    const int s = m_error.getHttpStatus();
    if (s >= 1 && s <= 93) {
        m_error.setErrType(ORVA_ERR_CDN_REQUEST);
        return;
    }
    ORVA_ERR type;
    if (s >= 400 && s <= 499)
        type = secondPlaylist ? ORVA_ERR_CDN_SECOND_M3U8_4XX : ORVA_ERR_CDN_MAIN_M3U8_4XX;
    else if (s >= 500 && s <= 599)
        type = secondPlaylist ? ORVA_ERR_CDN_SECOND_M3U8_5XX : ORVA_ERR_CDN_MAIN_M3U8_5XX;
    else
        type = secondPlaylist ? ORVA_ERR_CDN_SECOND_M3U8_PARSE : ORVA_ERR_CDN_MAIN_M3U8_PARSE;
    m_error.setError(type, tableText(type));
}

int HlsVariantList::create(const QString &url, qint64 defaultBitrate, int mediaType)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    m_media_type = mediaType;
    m_download_controller->setSessionKey(m_session_key);
    clear();
    m_valid = true;
    m_auto_bitrate_on = false;
    m_not_carried = false;

    // Never fall back to the process's working folder: without our own folder there is no cache.
    if (m_cache_path.isEmpty()) {
        m_error.setError(ORVA_ERR_CDN_OPEN_FILE, tableText(ORVA_ERR_CDN_OPEN_FILE));
        return -1;
    }

    const qint64 autoBitrate = readAutoBitrate();
    qDebug() << "[OrvaPlayer]" << __func__ << " line: " << __LINE__ << "Main m3u8 url =" << url;
    if (!parseM3u8(url, -1)) {
        if (!m_valid)
            return -2;
        if (m_not_carried)
            return -3;
        setErrorByStatus(false);
        return -1;
    }

    std::stable_sort(m_variants.begin(), m_variants.end(), compare_bandwidth);
    for (size_t i = 0; i < m_variants.size(); ++i) {
        for (const HlsSegmentPtr &segment : m_variants[i]->segments)
            segment->variantIndex = int(i);
    }
    m_bitrate_list.clear();
    for (const auto &variant : m_variants)
        m_bitrate_list.append(qMakePair(variant->bandwidth, variant->resolution));

    if (mediaType == 2 || mediaType == 3) {
        m_cur_variant_no = int(m_variants.size()) - 1;
    } else {
        // 0 or less asks for automatic choice; the engine passes -1 for it.
        const bool automatic = defaultBitrate <= 0;
        if (automatic)
            m_auto_bitrate_on = true;
        const qint64 reference = automatic ? autoBitrate : defaultBitrate;
        qDebug() << "[OrvaPlayer]" << __func__ << "Cur variant no =" << m_cur_variant_no.load()
                 << (automatic ? ",autoBitrate =" : ",defaul_bitrate =") << reference;
        int chosen = 0;
        for (size_t i = 0; i < m_variants.size(); ++i) {
            if (qint64(m_variants[i]->bandwidth) <= reference)
                chosen = int(i);
        }
        m_cur_variant_no = chosen;
    }
    qDebug() << "[OrvaPlayer]" << "-------------M3U8 LIST-------------";
    for (size_t i = 0; i < m_variants.size(); ++i)
        qDebug() << "[OrvaPlayer]" << i << "bandwidth =" << m_variants[i]->bandwidth << ", url ="
                 << m_variants[i]->playlistUrl;

    HlsVariant *start = currentVariant();
    if (!start) {
        m_error.setError(ORVA_ERR_CDN_MAIN_M3U8_PARSE, tableText(ORVA_ERR_CDN_MAIN_M3U8_PARSE));
        return -1;
    }
    if (start->segments.empty()) {
        if (!parseM3u8(QString::fromUtf8(start->playlistUrl), m_cur_variant_no)) {
            if (!m_valid)
                return -2;
            qDebug() << "[OrvaPlayer]" << "Get segment list error, m_cur_variant_no=" << m_cur_variant_no.load()
                     << ",url=" << start->playlistUrl;
            const int s = m_error.getHttpStatus();
            setErrorByStatus(true);
            m_error.setErrMsg(QStringLiteral("%1 %2, http status=%3,url:%4")
                                  .arg(m_error.getErrCode(), m_error.getErrMsg())
                                  .arg(s)
                                  .arg(url));
            return -1;
        }
    }

    m_is_live = !start->ended;
    m_vod_duration = 0;
    if (!m_is_live && !start->segments.empty())
        m_vod_duration = start->segments.back()->endPos();
    if (m_is_live || start->segments.empty()) {
        // A live window starts two segments from its end, or where its EXT-X-START asks.
        const size_t startKeep = liveStartKeep(*start);
        for (const auto &variant : m_variants) {
            const size_t keep = variant.get() == start ? startKeep : 2;
            if (variant->segments.size() > keep) {
                const size_t removed = variant->segments.size() - keep;
                variant->segments.erase(variant->segments.begin(), variant->segments.begin() + long(removed));
                variant->mediaSequence += int(removed);
            }
        }
    }

    m_download_controller->setDownloadFinishedCallback(&HlsVariantList::liveDownloadFinishedCallback, this);
    if (!createDiskPath()) {
        m_error.setError(ORVA_ERR_CDN_OPEN_FILE, tableText(ORVA_ERR_CDN_OPEN_FILE));
        return -1;
    }

    // Where the playlist asks to be started, unless the viewer's own position is asked for: the
    // player reads no EXT-X-START of the cache's playlist, which starts at that segment.
    const bool asked = start->hasStart || m_has_master_start;
    if (mediaType == 5 && !m_is_live && m_begin_time == 0 && asked && m_vod_duration > 0) {
        const double offset = start->hasStart ? start->startOffset : m_master_start;
        const double from = playlistsyntax::startPosition(offset, double(m_vod_duration) / 1000.0);
        m_begin_time = std::min(qint64(from * 1000.0), m_vod_duration - 1);
    }
    int startIndex = 0;
    if (mediaType == 5 || mediaType == 3) {
        for (size_t i = 0; i < start->segments.size(); ++i) {
            const HlsSegment &segment = *start->segments[i];
            if (segment.startPos <= m_begin_time && segment.endPos() > m_begin_time) {
                m_begin_time = segment.startPos;
                startIndex = int(i);
                break;
            }
        }
    }
    start->startIndex = startIndex;
    m_playlist_window.clear();
    m_last_seg_no = startIndex;
    m_current_seg_no = startIndex;

    if (start->segments.empty()) {
        m_error.setError(ORVA_ERR_CDN_SECOND_M3U8_PARSE, tableText(ORVA_ERR_CDN_SECOND_M3U8_PARSE));
        m_error.setErrMsg(QStringLiteral("ts is empty. %1 %2, url:%3").arg(m_error.getErrCode(), m_error.getErrMsg(), url));
        return -1;
    }

    m_playlist_window.push_back(start->segments[size_t(startIndex)]);
    start->startIndex += 1;
    m_update_playing_seg_no = start->startIndex;
    const bool ended = start->segments.size() == 1 && !m_is_live;
    const int written = m_m3u8_writer.updateM3u8File(m_playlist_window, start->targetDuration / 1000, ended);
    if (written == 0)
        return 0;
    const QString message = written == -1 ? QStringLiteral("open file error") : QStringLiteral("segment list is empty");
    m_error.setError(ORVA_ERR_CDN_M3U8_SEGMENT_UPDATE, message);
    qDebug() << "[OrvaPlayer]" << __func__ << message;
    return -1;
}
