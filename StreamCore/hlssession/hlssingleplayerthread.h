#pragma once

#include "Common/base/orvaerror.h"
#include "StreamCore/hlscache/hlsvariantlist.h"
#include "StreamCore/streamcore_global.h"

#include <QList>
#include <QSharedPointer>
#include <QString>
#include <QStringList>
#include <QThread>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>

class HlsTask;
class QTimer;

// The thread the engine's HLS sessions run on. The engine sends its requests as this object's
// signals and receives the results as signals, queued into its own thread; here a session runs
// in the in-process cache (HlsVariantList). The blocking requests (create, seek, change) wait in
// a queue of at most one task per kind that a 100 ms timer drains; a second timer refreshes a
// live session's playlist at the pace of its target duration.
//
// The object lives on its own thread. It is started by start() (HlsProxyThread does so at the
// end of its constructor), and run() connects the requests to virtual slots, so that a proxy
// session (HlsProxyThread) takes them with its own.
class STREAMCORE_EXPORT HlsSinglePlayerThread : public QThread
{
    Q_OBJECT
    friend class HlsSessionProbe;

public:
    static constexpr int kTaskIntervalMs = 100;
    static constexpr int kDefaultRefreshMs = 2000;

    HlsSinglePlayerThread();
    ~HlsSinglePlayerThread() override;

    // Waits until run() has made the session object and wired the requests; false on time-out.
    bool waitUntilReady(int timeoutMs = 10000);
    // Ends the thread: the connections whose sender is this object go, the session's blocking
    // work is cut short, and the loop quits; waits for the end (every blocking call is bounded).
    bool quitThread();

    void setBeginTime(qint64 ms);
    void setSessionKey(const QString &key);
    QString getSessionKey();
    QString getPlayerUrl();

    // State getters: empty values while the thread does not run or has no session object.
    QString getLocalM3u8FilePath();
    qint64 getVodDuration() const;
    qint64 getVodStartPos();
    qint64 getM3u8UpdateTime() const;
    HlsBitrateList getBitrateList();
    int getCurrentBitrateIndex();
    bool isPlayingVod();

signals:
    void sigHlsCreateSuccess(QString strSessionKey, QString strPlayAddress);
    void sigHlsCreateFailed(OrvaError errStr);
    void sigHlsSeekSuccess();
    void sigHlsSeekFailed(OrvaError errStr);
    void sigHlsSeekReady();
    void sigHlsChangeBitrateSuccess(int index, int changedSegmentNo);
    void sigChangeBitrateFailed();
    void sigHlsError(OrvaError errInfo);
    // The session's stream is one the cache does not carry: the engine plays it from its address.
    void sigHlsNotCarried(const QString &strSessionKey);
    void sigCachedPositionChanged(int64_t pos);
    void sigHlsChangeBitrateErr(OrvaError errInfo);
    void sigHlsServerError(QString playUrl, int defaultBitrate);
    void sigHlsEventError(OrvaError errInfo);
    void sigAddSeekTask(qint64 pos);
    void sigAddChangeBitrateTask(int index);
    void sigStartHlsPlay(QStringList playerUrl, int defaultBitrate, int mediaType);
    void sigStopHlsPlay();
    void sigUpdateCurrentSegmentNo(int currentSegNo);
    void sigStartDownload(bool isStartDownload);
    void sigNotifySegmentNoToFFmpeg(int segNo);
    void sigCurrentUpdateTsUrl(QString url);
    void sigBufferProgress(int progress);
    void sigTogglePause(bool bPause);

public slots:
    void sltHlsChangeBitrateSuccess(int index, int changedSegmentNo);
    void sltRecvUpdateSegNoFailed(OrvaError errInfo);
    void sltRecvDownloadFailed(OrvaError errInfo);
    virtual void sltAddSeekTask(qint64 pos);
    virtual void sltAddChangeBitrateTask(int index);
    virtual void sltStartHlsPlay(QStringList playerUrl, int defaultBitrate, int mediaType);
    virtual void sltStopHlsPlay();
    virtual void sltUpdateCurrentSegmentNo(int currentSegNo);
    void sltStartDownload(bool isStartDownload);
    void sltTogglePause(bool bPause);

protected:
    void run() override;

    void addNewTask(QSharedPointer<HlsTask> task);
    void addCreateTask(const QStringList &urls, int defaultBitrate);
    void processTask();
    void createHlsPlayer(const QStringList &urls, int defaultBitrate);
    void seekHlsPlayer(qint64 pos);
    void changeBitrateHlsPlayer(int index);
    // One tick of the live refresh; the refresh timer calls it.
    void refreshLiveSession();

    // For the subclass: the base fields it writes.
    void setPlayMediaType(int type);
    int playMediaTypeValue() const { return playMediaType.load(); }
    void setCurrentPlayerUrl(const QString &url);
    qint64 getBeginTime();

    // Seams for tests, used on this object's thread.
    QStringList queuedTaskTexts();
    QTimer *refreshTimerObject() const { return refreshTimer; }
    HlsVariantList *sessionObject() const { return variantList; }

    // Guards the queue, beginTime, currentPlayerUrl, sessionKey, the variantList pointer and
    // the subclass's session fields. Never held while a task or a request runs.
    mutable std::mutex dataMutex;

private:
    qint64 beginTime = 0;
    std::atomic<int> playMediaType{-1};
    QList<QSharedPointer<HlsTask>> taskQueue;
    QString currentPlayerUrl;
    QString sessionKey;
    HlsVariantList *variantList = nullptr;
    QTimer *taskTimer = nullptr;
    QTimer *refreshTimer = nullptr;

    std::mutex readyMutex;
    std::condition_variable readyChanged;
    bool ready = false;
};
