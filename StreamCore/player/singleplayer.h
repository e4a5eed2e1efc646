#pragma once

#include "Common/base/orvaerror.h"
#include "StreamCore/orvamedia.h"
#include "StreamCore/player/order.h"
#include "StreamCore/player/orderqueue.h"
#include "StreamCore/streamcore_global.h"

#include "MediaKit/mediatypes.h"
#include "MediaKit/playererror.h"

#include <QList>
#include <QString>
#include <QThread>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

class PlayerBackend;
namespace mediakit {
class VideoItem;
}

// One playback core: a thread that runs its orders one at a time on its own media player and
// reports what the player does. The object and its player live on the engine's thread, where
// the player's signals arrive; the core's thread executes the orders and waits for the
// player to confirm each, within the order's timeout.
// Members defined beyond singleplayer.cpp: singleplayerevents.cpp (the player's reports, on the
// engine's thread: order confirmations and the core's signals).
class STREAMCORE_EXPORT SinglePlayer : public QThread
{
    Q_OBJECT
public:
    using BackendFactory = std::function<PlayerBackend *(QObject *parent)>;
    // Milliseconds since local midnight.
    using Clock = std::function<int64_t()>;

    explicit SinglePlayer(int playerId, QObject *parent = nullptr);
    ~SinglePlayer() override;

    // Before Init: what makes the player (a MediaKit player unless set).
    void setBackendFactory(BackendFactory factory);
    // Before start: the clock of the order times.
    void setClock(Clock clock);
    // How long an order waits for the player (10000 ms unless set).
    void setOrderTimeout(int64_t ms);

    bool Init();
    bool initPlayer();

    // Queues `order` for this core: a Stop empties the queue and aborts the order under way;
    // any other order replaces the queued orders of its type.
    void sendOrder(Order &order);

    int playerId() const { return m_playerId; }
    QList<OrvaMediaBitrateInfo> getBitrateInfos() const;
    int getCurrentBitrateInfoIndex() const;
    OrderQueue *getOrderQueue() const { return m_queue.get(); }
    OrvaError getErrorInfo() const;
    void setErrorInfo(const OrvaError &error);
    qint64 getDuration() const;
    qint64 getPostion() const;
    bool isMute() const;
    int getVolume() const;
    bool isPaused() const;
    bool isPlaying() const;
    QString getAddress() const;
    // A media was handed to the player and has not ended, failed or been stopped (a stop still
    // queued counts), or an open order is queued.
    bool hasMedia() const;
    // Applies a positive decimal speed text; anything else leaves the speed alone. Ends an
    // executing set-speed order.
    void setSpeed(const QString &speed);
    void setChangeBitrateEndSegNo(int index, int segNo);
    bool addRenderer(mediakit::VideoItem *renderer);

    // A copy of the order under way or last run.
    Order currentOrder() const;
    PlayerBackend *backend() const { return m_player; }

signals:
    void sigOpen();
    void sigError(OrvaError error, QString sessionKey);
    void sigPlay();
    void sigPause();
    void sigStop();
    void sigEnd(QString sessionKey);
    void sigPositionChanged(qint64 pos);
    void sigBufferProgress(int progress);
    void sigSeekFinished();
    void sigChangeBitrateSuccess(int index);
    void sigCaptureSaved(const QString &path);
    void sigCaptureFailed();
    void sigCurrentSegNo(int curSegNo);
    void sigVodPtsErrEnt(QString strErr);
    void sigNotifySegmentNoToFFmpeg(int segNo);

public slots:
    void sltNotifySegmentNoToFFmpeg(int segNo);
    void sltRecvStateChanged(mediakit::MediaStatus status);
    void sltRecvOpening();
    void sltRecvError(const mediakit::PlayerError &error);
    void sltRecvStopped();
    void sltRecvEnd();
    void sltRecvPaused(bool is_paused);
    void sltRecvPositionChanged(qint64 pos);
    void sltRecvSeekFinished(qint64 pos);
    void sltRecvBufferProgressChanged(double buffer);
    void sltRecvSpeedChanged(double speed);
    void sltRecvVolumeChanged(double volume);
    void sltRecvMuteChanged(bool mute);
    void sltRecvCurSegNo(int curSegNo);

protected:
    void run() override;

private:
    int64_t now() const;
    void log(const QString &text) const;

    // Core thread.
    void waitCurrentOrder();
    // Takes the next order and makes it the executing current order in one step.
    bool takeNextOrder(Order &next);
    void handleOrder(const Order &order);
    void play(const QString &url, int64_t startPosition, int64_t maxBitrate, const Order &order);
    void togglePause(bool pause);
    void seek(int64_t pos);
    void setMute(bool mute);
    void setVolume(int volume);
    void stopPlayer();

    // Ending the current order; each takes the lock itself and ends only an executing order.
    void finishCurrent();
    void ignoreCurrent(const QString &reason);
    void abortCurrent(const QString &reason);
    // With the lock held: ends the current order with `status`.
    void endCurrentLocked(Order::Status status, const QString &reason = QString());
    void afterEnd(const Order &ended, const QString &tag);

    void resetPositionLocked();
    // Ends an executing open that loaded its media paused; false when there is none.
    bool finishPausedOpen();
    bool openUnannounced() const;
    // sigPause or sigPlay, as the core was last asked to be.
    void reportPauseState();

    const int m_playerId;
    PlayerBackend *m_player = nullptr;
    std::unique_ptr<OrderQueue> m_queue;
    BackendFactory m_factory;
    Clock m_clock;
    std::atomic<int64_t> m_orderTimeout{Order::kDefaultTimeout};
    std::atomic<bool> m_running{true};
    std::atomic<bool> m_useHlsCache{false};
    bool m_logOn = false;
    QString m_logPrefix;

    // Shared by the core's thread and the engine's thread; never held while calling the player,
    // emitting or waiting.
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    Order m_current;
    QString m_url;
    QString m_sessionKey;
    OrvaError m_errorInfo;
    QList<OrvaMediaBitrateInfo> m_bitrateInfos;
    bool m_hasMedia = false;
    bool m_openUnannounced = false; // the media opened last has not been announced by sigOpen
    bool m_paused = false;
    int64_t m_reportedBase = 0;
    int64_t m_lastRaw = 0;
    int64_t m_rawBase = 0;
    int64_t m_lastReported = 0;
};
