#pragma once

#include "StreamCore/circle.h"
#include "StreamCore/istreamcore.h"
#include "StreamCore/player/order.h"
#include "StreamCore/player/singleplayer.h"
#include "StreamCore/streamcore_global.h"

#include <QList>
#include <QPointer>
#include <QQueue>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class HlsProxyThread;
namespace mediakit {
class VideoItem;
}

// The engine: plays a queue of media (adverts, then the programme) on two player cores, one
// playing and the other holding what comes next opened ahead and paused, so that a hand-over
// is only a swap and a resume. Media the cache settings allow go through an HLS session, whose
// local playlist a core then opens. Lives on the thread that made it; the cores and the HLS
// session thread run their own.
//
// multicoreplayer.cpp: set-up, the play decision, commands and getters;
// multicoreplayerqueue.cpp: the queue, opening ahead and hand-overs;
// multicoreplayerhls.cpp: the HLS session's reports;
// multicoreplayerevents.cpp: the cores' reports and errors.
class STREAMCORE_EXPORT MultiCorePlayer : public IStreamCore
{
    Q_OBJECT
public:
    static constexpr quint64 kVodCacheMinFreeBytes = 1073741824ULL;
    static constexpr qint64 kAheadMs = 5000;
    static constexpr qint64 kAheadPauseStepMs = 1001;
    static constexpr qint64 kStaleReadMs = 14999;
    static constexpr int kErrPlayNext = 1082;
    static constexpr int kErrHlsSeek = 1037;
    static constexpr int kErrHlsProxy = 1087;
    static constexpr int kErrDownloadTs = 1035;

    using FreeSpaceProbe = std::function<quint64()>;
    // Milliseconds since the epoch.
    using Clock = std::function<qint64()>;

    explicit MultiCorePlayer(QObject *parent = nullptr);
    ~MultiCorePlayer() override;

    // Before init: what makes each core's media player (MediaKit unless set), and how long a
    // core's order waits for it.
    void setCoreBackendFactory(SinglePlayer::BackendFactory factory);
    void setCoreOrderTimeout(int64_t ms);
    // The free-space query of the VOD cache rule and the clock of the stale-playlist rule.
    void setFreeSpaceProbe(FreeSpaceProbe probe);
    void setClock(Clock clock);

    void init(const OrvaMediaPlayerSettings &settings) override;
    // False when a core could not be made or started; the engine then refuses to play.
    bool initialized() const { return m_coresReady; }
    QList<OrvaMediaBitrateInfo> getBitrateInfos() override;
    int getCurrentBitrateInfoIndex() override;

    bool isMute() override;
    int getVolume() override;
    QWidget *getRenderWidget() override;
    qint64 getDuration() const override;
    qint64 getPosition() const override;
    void setVideoRender(QObject *render) override;

    void clear();
    void stopOnly();
    quint64 getDiskFreeSpace() const;
    QStringList GetPlayAddressList(const std::shared_ptr<OrvaMedia> &media) const;
    bool isUseHlsCache(const std::shared_ptr<OrvaMedia> &media) const;
    static QString getContentIdFromUrl(const QString &url);
    // False (and sigError when the address does not fit) when nothing can be opened.
    bool setOrderTypeOfOpenmedia(Order &order, const std::shared_ptr<OrvaMedia> &media);
    void playAppendMedia();
    void updateNextPlayerVolume();

    // Seen by tests.
    SinglePlayer *core(int slot) const { return m_players.at(slot); }
    SinglePlayer *currentCore() const { return m_players.current(); }
    SinglePlayer *otherCore() const { return m_players.other(); }
    HlsProxyThread *hlsThread() const { return m_hlsThread.get(); }
    std::shared_ptr<OrvaMedia> currentMedia() const { return m_curMedia; }
    std::shared_ptr<OrvaMedia> nextMedia() const { return m_nextMedia; }
    int queuedCount() const { return m_mediaQueue.size(); }
    double speed() const { return m_speed; }

signals:
    void sigNotifySegmentNoToFFmpeg(int segNo);

public slots:
    void play(std::shared_ptr<OrvaMedia> media) override;
    void appendMedia(std::shared_ptr<OrvaMedia> media) override;
    void togglePause(bool pause) override;
    void stop() override;
    void seek(qint64 pos) override;
    void setMute(bool mute) override;
    void setVolume(int volume) override;
    void setAspectRatio(AspectRatioMode mode, double ratio = 0.0) override;
    void changeBitrate(int index) override;
    void sltRecvHlsError(OrvaError errInfo);
    void sltVodPtsErrEnt(QString strErr);
    void setSpeed(const QString &speed) override;
    void skipAd() override;
    void sltRecvOpening();
    void sltRecvError(OrvaError error, QString sessionKey);
    void sltRecvStopped();
    void sltRecvEnd(QString sessionKey);
    void sltRecvPlay();
    void sltRecvPause();
    void sltRecvPaused(bool is_paused);
    void sltRecvPositionChanged(qint64 pos);
    void sltRecvSeekFinished();
    void sltRecvBufferProgressChanged(int buffer);
    void sltRecvChangeBitrateSuccess(int index);
    void sltRecvHlsCreateSuccess(QString strSessionKey, QString strPlayAddress);
    void sltRecvHlsCreateFailed(OrvaError error);
    // The session's stream is one the cache does not carry: it plays from its own address.
    void sltRecvHlsNotCarried(const QString &strSessionKey);
    void sltRecvHlsSeekReady();
    void sltRecvHlsChangeBitrateSuccess(int index, int changedSegmentNo);
    void sltRecvHlsChangeBitrateFailed(int index);
    void sltRecvHlsSeekSuccess();
    void sltRecvHlsSeekFailed(OrvaError errStr);
    void sltRecvHlsEventError(OrvaError errInfo);
    void sltCheckIfM3u8UpdateOk();
    void sltRecvHlsCurrentSegNo(int currentSegNo);
    void sltHlsChangeBitrateErr(OrvaError errInfo);
    void sltCurrentUpdateTsUrl(QString url);
    void slotLoginStatusChanged(bool nStatus, bool bVip) override;

private:
    enum class Sender { Current, Other, None };
    // Which core a report came from; anything else is logged and ignored.
    Sender whichCore(const char *slot) const;
    bool initPlayer();
    void send(SinglePlayer *core, Order::Type type);
    void send(SinglePlayer *core, Order &order);
    // The open order of `media` with the address of its slice `index` at `startMs`; false (and
    // sigError) when the address does not fit the order.
    bool sliceOrder(Order &order, const std::shared_ptr<OrvaMedia> &media, int index, qint64 startMs);
    // Opens `order` in the other core and holds it there paused.
    void openAhead(Order &order, const std::shared_ptr<OrvaMedia> &media);
    bool openSliceAhead(const std::shared_ptr<OrvaMedia> &media, int index);
    void openMediaAhead(const std::shared_ptr<OrvaMedia> &media);
    void startHlsSession(const std::shared_ptr<OrvaMedia> &media);
    // The current medium's proxy child ended or hangs: its session starts again (a new child)
    // where the picture was. False when the error is not that, or the medium did so too often.
    bool restartAfterProxyLoss();
    void hlsFailure(const OrvaError &error);
    void failWith(int type, const QString &message);
    qint64 sliceSumMs(const std::shared_ptr<OrvaMedia> &media, int count = -1) const;
    // An on-demand medium of one slice played without the cache: its length is the player's,
    // which its demuxer does not always know at the open (a master read under load).
    bool lengthIsThePlayers(const OrvaMedia &media) const;
    qint64 nowMs() const;
    bool hlsRunning() const;
    std::shared_ptr<OrvaMedia> hlsTarget() const;
    bool buildHlsOrder(Order &order, const std::shared_ptr<OrvaMedia> &target, const QString &address);
    std::shared_ptr<OrvaMedia> takeQueued();
    // `media` becomes current; nothing is held ahead for it yet.
    void becomeCurrent(const std::shared_ptr<OrvaMedia> &media);
    // After a swap: the new current core failed or holds nothing; sigError instead of a stall.
    // `asPlayNext`: the stored error's message goes out as a failed next media (1082).
    bool refuseHandOver(bool asPlayNext = false);

    std::shared_ptr<OrvaMedia> m_curMedia;
    std::shared_ptr<OrvaMedia> m_nextMedia;
    QQueue<std::shared_ptr<OrvaMedia>> m_mediaQueue;
    Circle<SinglePlayer *> m_players{2};
    QWidget *m_renderWidget = nullptr;
    QPointer<mediakit::VideoItem> m_renderer;
    int m_volume = 100;
    bool m_mute = false;
    int m_preloadSliceIndex = 0;
    bool m_hlsSeeking = false;
    bool m_loginStatus = false;
    bool m_vip = false;
    std::unique_ptr<HlsProxyThread> m_hlsThread;
    QList<OrvaMediaBitrateInfo> m_hlsBitrateInfos;
    bool m_vodCacheEnable = true;
    bool m_liveCacheEnable = true;
    bool m_waitStartDownload = false;
    double m_speed = 1.0;
    QString m_currentTsUrl;
    // A session was asked for and has not answered yet: its error is a failed creation.
    bool m_hlsCreating = false;
    // The medium the last session was asked for.
    std::shared_ptr<OrvaMedia> m_hlsMedia;
    // The last position the other core reported.
    qint64 m_nextPosition = 0;
    // The medium whose session lost its proxy child, and how often.
    std::weak_ptr<OrvaMedia> m_proxyLossOf;
    int m_proxyLosses = 0;

    bool m_coresReady = false;
    SinglePlayer::BackendFactory m_backendFactory;
    int64_t m_coreOrderTimeout = Order::kDefaultTimeout;
    FreeSpaceProbe m_freeSpace;
    Clock m_clock;
};
