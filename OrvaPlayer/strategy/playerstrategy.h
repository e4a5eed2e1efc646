#pragma once

#include "Common/base/orvaerror.h"
#include "OrvaPlayer/orvaplayer_global.h"
#include "OrvaPlayer/strategy/medialivevdninfo.h"
#include "PlayMetrics/mediaplayerdata.h"
#include "StreamCore/orvamedia.h"

#include <QString>
#include <functional>
#include <map>
#include <memory>

class PlayerManager;

// Turns one play request into the engine's media (adverts, then the programme), chooses the
// bitrate and retries failed stream sessions within the server's limits. Lives on the
// manager's thread and calls back into it directly.
// Members defined beyond playerstrategy.cpp: playerstrategyretry.cpp (`clearRetryCount`,
// `nextMediaErrorPlayRetry`, `loadingRetry`, `playingRetry`, ...).
class ORVAPLAYER_EXPORT PlayerStrategy
{
public:
    struct RetryStrategy {
        QString m_currentBitrateType = QStringLiteral("AD");
        int m_loadingRetryCount = 0;
        int m_playingRetryCount = 0;
        int m_vodRetryCount = 0;
        int m_maxLiveVsRetryCount = 3;
        int m_maxLiveVpRetryCount = 3;
    };

    PlayerStrategy();
    virtual ~PlayerStrategy();

    void setPlayerManager(PlayerManager *manager);
    const MediaPlayerData *getMediaPlayerData() const { return &m_mediaData; }
    // Changes the play data while the statistics thread cannot copy it.
    void editMediaPlayerData(const std::function<void(MediaPlayerData &)> &edit);

    void setMediaPlayerDataWithoutVdnInfo(const MediaPlayerData &data);
    void setMediaPlayerData();
    void setIsLiveSingleBitrateMedia(bool single) { m_isLiveSingleBitrateMedia = single; }
    bool getIsLiveSingleBitrateMedia() const { return m_isLiveSingleBitrateMedia; }
    void setMediaType(MediaVideoType type);
    void initBitrateList();
    QString getCurrentBitrateType() const { return m_retry.m_currentBitrateType; }
    int bitrateType2Index(const QString &key) const;
    QString index2BitrateType(int index) const;
    bool hasBitrate(const QString &key) const;
    void resetRetryStrategy(const QString &key);
    void changeBitrate(const QString &key);
    void lookBackSeek(qint64 pos);
    bool updateMediaLiveVdnInfo(const MediaLiveVdnInfo &info);
    bool updateMediaLiveVdnInfo(const std::shared_ptr<MediaLiveVdnInfo> &info);

    // Retries and failures.
    void clearRetryCount();
    void nextMediaErrorPlayRetry(std::shared_ptr<OrvaMedia> media);
    bool isVodPlayretryCountMax() const { return m_retry.m_vodRetryCount > 4; }
    bool isVpfReTrying() const { return m_isVpfReTrying; }
    void setIsNextMediaError(bool error) { m_isNextMediaError = error; }
    void playSuccess() { m_isVpfReTrying = false; }
    void clearLastPlayFailedState() {}

private:
    void handleLiveMediaData();
    void playLiveMedia();
    void handleLookBackMediaData();
    void playLookBackMedia();
    void handleVodMediaData();
    void playVodMedia();
    void playVideoFromChangeBitrate();
    void playLiveSingleBitrateMeida(const QString &key);
    void looBackSeekPlay(const QString &address);
    // Plays now, or after the advert or the failed media ahead of it.
    void playOrAppend(const std::shared_ptr<OrvaMedia> &media, bool append);
    std::shared_ptr<OrvaMedia> programmeMedia(OrvaMedia::Type type, const QString &address) const;
    int rangeCeiling(const QString &key) const;
    // The ceiling that makes the engine open a live class: the bandwidth of its variant when the
    // stream offers it, else the class's range.
    int liveCeiling(const QString &key) const;

    void loadingRetry(const OrvaError &error);
    void playingRetry(const OrvaError &error);
    void vodPlayRetryProcess(const OrvaError &error);
    void reportError(const OrvaError &error);
    void failWith(const QString &message);
    void fail(const OrvaError &error);

    MediaPlayerData m_mediaData;
    PlayerManager *m_playerManager = nullptr;
    RetryStrategy m_retry;
    std::map<QString, int> m_bitrateIndexMap;
    // Live: the bandwidth of the variant each class of m_bitrateIndexMap names.
    std::map<QString, int> m_liveBandwidths;
    bool m_isLiveSingleBitrateMedia = false;
    bool m_isVpfReTrying = false;
    bool m_isNextMediaError = false;
};
