#pragma once

#include "Common/base/orvaerror.h"
#include "OrvaPlayer/orvaplayer_global.h"
#include "OrvaPlayer/statisticseventrecords.h"
#include "PlayMetrics/convivaplayerinsightevent.h"
#include "StreamCore/orvamedia.h"

#include <QJsonObject>
#include <QObject>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

class IPlayMetrics;
class PlayerManager;
class QThread;
class StatisticsSource;
class StatisticsWorker;

// The player's statistics events. The player manager and its strategy raise them on the GUI
// thread; they are queued, in emission order, to the statistics thread, where the back-ends
// receive them. Every argument is a copy.
class ORVAPLAYER_EXPORT StatisticsManager : public QObject
{
    Q_OBJECT

public:
    using ErrorLog = std::function<void(const QString &)>;

    // With the analytics back-end.
    StatisticsManager();
    // With this back-end (taken over; null: no back-end at all).
    explicit StatisticsManager(IPlayMetrics *analytics);
    // Ends the statistics thread, waiting at most the stop bound: a back-end call still running
    // then finishes on its own and everything it uses is freed after it.
    ~StatisticsManager() override;

    // Kept only when it is a manager with an engine wrapper; a null one leaves the old value.
    void setPlayerManager(PlayerManager *manager);
    // From now on events find no manager; the manager calls it before it takes itself apart.
    void detachPlayerManager();
    bool hasPlayerManager() const;
    // A play that failed before the engine was involved.
    void setPlayFailedBeforePlayer(const OrvaError &error);
    // Queued like the other events, so the back-ends are only ever called on their thread.
    void sendNoCopyrightEvent(const ConvivaPlayerinsightEvent &event);
    // A copy of the media a play starts with goes to the statistics thread (in order with the
    // other events); sigOnMediaChangeOnStarting tells this thread's listeners.
    void mediaChangeOnStarting(const OrvaMedia &media);
    // Calls the back-end on the caller's thread: only for the statistics thread's own use.
    static void sendVdnRequireFailedEvent(const OrvaError &error, IPlayMetrics *backEnd);

    QThread *statisticsThread() const { return m_thread; }

    // Test seams: the destructor's wait bound (3 s by default) and where the error log lines go
    // (ComLog::uploadLog by default); both apply to managers made afterwards.
    static void setStopTimeoutMs(int ms);
    static void setErrorLog(ErrorLog log);

signals:
    void sigOnLoading(QString data = QString());
    void sigOnLoaded();
    void sigOnPlay();
    void sigOnPause();
    void sigOnSeeking(uint64_t pos);
    void sigOnSeekFinished();
    void sigOnBuffering(uint32_t percent);
    void sigOnStopping();
    void sigOnStopped();
    void sigOnEnd();
    void sigOnError(OrvaError errorInfo, bool isDestroySession = true);
    void sigOnPositionChanged(uint64_t pos);
    void sigOnDurationChanged(uint64_t duration);
    void sigOnBitrateChanged(uint64_t bitrate);
    void sigOnEncodedFramerateChanged(uint32_t frame);
    void sigSendNoCopyrightEvent(ConvivaPlayerinsightEvent attribute);
    void sigSendEvent(OrvaError errInfo);
    void sigSendVdnRequireFailedEvent(const OrvaError &errInfo);
    void sigOnMediaChangeOnStarting(std::shared_ptr<OrvaMedia> media);
    void sigOnAdEnd();
    void sigOnAdStart();
    void sigOnChangeBitrateType(QString bitType);
    void sigOnSoftwareStart();
    void sigPlayerinsightEvent(OrvaError errInfo);
    void sigUpdateData();
    void sigClickEvent(const QString &data);
    void sigSetFullScreen(bool b);
    void sigPlayerAction(QJsonObject action);

    // The statistics thread takes the next starting media from the source.
    void sigStartingMediaPosted();

private:
    void connectWorker();

    std::shared_ptr<StatisticsSource> m_source;
    StatisticsWorker *m_worker = nullptr; // lives and dies on the statistics thread
    QThread *m_thread = nullptr;
    int m_stopTimeoutMs;
};
