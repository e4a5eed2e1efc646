#pragma once

#include "Common/base/orvaerror.h"
#include "StreamCore/hlscache/hlsdownloadcontroller.h"
#include "StreamCore/hlscache/hlsvariant.h"
#include "StreamCore/hlscache/m3u8filereadwrite.h"
#include "StreamCore/streamcore_global.h"

#include <QElapsedTimer>
#include <QFile>
#include <QObject>
#include <QPair>
#include <QString>
#include <QVector>
#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

using HlsBitrateList = QVector<QPair<int, QByteArray>>;

// The session of the in-process HLS cache. It reads the origin's playlists, chooses the variant
// to start with, downloads segments ahead of the player into "<userdata>/cache/" and keeps the
// local playlist one segment ahead of the player's reports. Lives on the HLS session thread;
// the getters may be called from the engine's thread and return copies.
//
// hlsvariantlist.cpp: creation, clearing and folders; hlsvariantlistparse.cpp: the playlist
// reader; hlsvariantlistschedule.cpp: reports, downloads, live refresh and getters;
// hlsvariantlistswitch.cpp: seek and variant change.
class STREAMCORE_EXPORT HlsVariantList : public QObject
{
    Q_OBJECT
public:
    enum ChangeBitrateState { ChangeBitratePending = 0, ChangeBitrateDone = 1 };

    static constexpr qint64 kDefaultAutoBitrate = 1600000;
    static constexpr int kDefaultRetryMs = 500;
    static constexpr int kDefaultStallLogMs = 40000;
    static constexpr int kAheadSegments = 5;

    HlsVariantList();
    ~HlsVariantList() override;

    // 0 the session runs; -1 failed (see getErrorInfo()); -2 stopped while being created; -3 a
    // stream the cache does not carry (its master names audio renditions of their own), to be
    // played from its address.
    // `defaultBitrate` in bits per second; 0 or less asks for automatic choice.
    int create(const QString &url, qint64 defaultBitrate, int mediaType);
    void clear();

    bool isValid() const { return m_valid.load(); }
    void setHlsValid(bool valid) { m_valid.store(valid); }
    void setBeginTime(qint64 ms);
    void setSessionKey(const QString &key);

    // Reads one playlist and merges it into the variants: -1 for the address given to the
    // session (a master adds variants), else the variant the media playlist belongs to.
    bool parseM3u8(const QString &url, int variantIndex);
    // The reading half of parseM3u8, on a playlist already fetched from `url`.
    bool readPlaylist(const QString &url, const std::string &body, int variantIndex);

    // Running session.
    void updateCurrentSegmentNo(int currentSegNo);
    void addSegmentToDownload(std::vector<HlsSegmentPtr> &segments, int from, int variantIndex);
    static void liveDownloadFinishedCallback(void *context, HlsSegmentPtr segment);
    bool liveUpdateVariants();
    // Whether the last live refresh could not read the playlist (it still returns true then).
    bool lastLiveReadFailed() const { return m_live_read_failed.load(); }
    // Whether the last live refresh found new segments.
    bool lastLiveReadGrew() const { return m_live_read_grew.load(); }
    bool updateVariant(int variantIndex);
    // A segment is its address and, for a byte range, where the range begins.
    static bool hasSegment(const HlsVariant &variant, const QByteArray &url, int &segmentId, qint64 byteOffset = 0);

    // Seek and variant change.
    bool seek(qint64 pos);
    bool changeBitrateTask(int index, ChangeBitrateState &state);
    bool changeToNewBitrate(int index);
    bool changePlayingSegNo(int index);
    int segmentDownloadSpeed2Index(const HlsSegmentPtr &segment);
    void saveAutoChangeBitrate(int bandwidth);

    // Getters, safe from any thread.
    bool isLive() const;
    HlsBitrateList getBitrateList() const;
    int getCurrentBitrateIndex() const;
    qint64 getDuration() const;
    qint64 getTargetDuration() const;
    OrvaError getErrorInfo() const;
    qint64 getVodStartPos() const;
    QString getLocalM3u8FilePath() const;
    qint64 getM3u8UpdateTime() const;
    void setStartDownload(bool start);
    bool isAutoBitrateOn() const;
    int currentSegmentNo() const { return m_current_seg_no.load(); }

    // Timings the design fixes, settable so that tests need not sleep them out.
    void setRetryDelayMs(int ms);
    void setLiveStallLogMs(int ms);
    HlsDownloadController *downloadController() const { return m_download_controller.get(); }

    // A copy of a variant's record (its segments still shared), for the session thread.
    int variantCount() const;
    HlsVariant variant(int index) const;

signals:
    void sigChangeBitrateSuccess(int index, int changedSegmentNo);
    void sigChangeBitrateFailed();
    void sigCachedPositionChanged(int64_t pos);
    void sigSeekFailed(OrvaError error);
    void sigSeekSuccess();
    void sigSeekReady();
    void sigTaskDownloadFailed(OrvaError error);
    void sigUpdateSegNoFailed(OrvaError errInfo);
    void sigHlsChangeBitrateErr(OrvaError errInfo);
    void sigNotifySegmentNoToFFmpeg(int segNo);
    void sigCurrentUpdateTsUrl(QString url);

private:
    bool initCachePath();
    bool createDiskPath();
    void liveDownloadFinishedCallback_p(const HlsSegmentPtr &segment);
    void chooseAutomatically(const HlsSegmentPtr &segment);
    void completePendingChange();
    void setErrorByStatus(bool secondPlaylist);
    qint64 readAutoBitrate();
    bool validVariant(int index) const { return index >= 0 && index < int(m_variants.size()); }
    HlsVariant *currentVariant() const;
    // How many of a live window's last segments the play starts with.
    size_t liveStartKeep(const HlsVariant &variant) const;

    std::atomic<bool> m_valid{false};
    std::atomic<bool> m_is_live{false};
    std::vector<std::unique_ptr<HlsVariant>> m_variants;
    std::atomic<int> m_cur_variant_no{0};
    HlsBitrateList m_bitrate_list;
    std::atomic<qint64> m_vod_duration{0};
    bool m_auto_bitrate_on = false;
    bool m_start_download = false;
    OrvaError m_error;
    QString m_cache_path;
    std::shared_ptr<HlsDownloadController> m_download_controller;
    QFile m_default_bitrate_file;
    qint64 m_auto_start_bitrate = kDefaultAutoBitrate;
    M3u8FileReadWrite m_m3u8_writer;
    std::vector<HlsSegmentPtr> m_playlist_window;
    std::atomic<int> m_update_playing_seg_no{0};
    bool m_auto_change_pending = false;
    int m_targetVariantNo = -1;
    mutable std::recursive_mutex m_mutex;
    bool m_manual_change_pending = false;
    bool m_seeked = false;
    qint64 m_seek_start_pos = 0;
    int m_live_stall_log_ms = kDefaultStallLogMs;
    QElapsedTimer m_live_update_timer;
    qint64 m_begin_time = 0;
    int m_media_type = -1;
    QString m_session_key;
    std::atomic<int> m_current_seg_no{0};
    std::atomic<int> m_last_seg_no{0};
    int m_retry_ms = kDefaultRetryMs;
    // Advanced by clear(), so a retry armed for an earlier session does nothing.
    std::atomic<quint64> m_generation{0};
    std::atomic<bool> m_live_read_failed{false};
    std::atomic<bool> m_live_read_grew{false};
    // Whether the last parseM3u8 got a playlist at all (false also tells "nothing new").
    bool m_playlist_read = false;
    bool m_not_carried = false; // the master read names what the cache does not carry
    // The master's EXT-X-START, for variants whose own playlists name none.
    bool m_has_master_start = false;
    double m_master_start = 0; // seconds
};
