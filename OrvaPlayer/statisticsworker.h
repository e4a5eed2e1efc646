#pragma once

#include "Common/base/orvaerror.h"
#include "PlayMetrics/convivaplayerinsightevent.h"
#include "StreamCore/orvamedia.h"

#include <QJsonObject>
#include <QObject>
#include <QString>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

class IPlayMetrics;
class IPlaySessionManager;
class PlayerManager;
struct PlayerStatisticsSnapshot;

// Where the statistics thread reads the play from. The manager's side detaches it before the
// player manager goes, so a late event finds no manager instead of a dangling one.
class StatisticsSource
{
public:
    void attach(PlayerManager *manager);
    void detach() { attach(nullptr); }
    bool attached() const;
    // False, out untouched, without a manager.
    bool snapshot(PlayerStatisticsSnapshot &out) const;
    // The media a play starts with, handed from the GUI thread to the statistics thread under
    // this lock: what Qt's queue carries is ordered where the thread sanitizer cannot see it.
    void postStartingMedia(std::shared_ptr<OrvaMedia> media);
    std::shared_ptr<OrvaMedia> takeStartingMedia();

private:
    mutable std::mutex m_mutex;
    PlayerManager *m_manager = nullptr;
    std::deque<std::shared_ptr<OrvaMedia>> m_startingMedia;
};

// The receiving end of the statistics events, living on the statistics thread: decides from
// the play's state whether an event counts and calls the back-ends. It owns the back-ends, so
// a call still running when the manager goes keeps everything it uses.
class StatisticsWorker : public QObject
{
    Q_OBJECT

public:
    using ErrorLog = std::function<void(const QString &)>;

    StatisticsWorker(std::shared_ptr<StatisticsSource> source, IPlayMetrics *analytics, IPlaySessionManager *store,
                     ErrorLog errorLog);
    ~StatisticsWorker() override;

public slots:
    void sltOnLoading(QString data);
    void sltOnLoaded();
    void sltOnPlay();
    void sltOnPause();
    void sltOnSeeking(uint64_t pos);
    void sltOnSeekFinished();
    void sltOnBuffering(uint32_t percent);
    void sltOnStopping();
    void sltOnStopped();
    void sltOnEnd();
    void sltOnError(OrvaError error, bool isDestroySession);
    void sltOnPositionChanged(uint64_t pos);
    void sltOnDurationChanged(uint64_t duration);
    void sltOnBitrateChanged(uint64_t bitrate);
    void sltOnEncodedFramerateChanged(uint32_t frame);
    void sltSendNoCopyrightEvent(ConvivaPlayerinsightEvent attribute);
    void sltSendEvent(OrvaError errInfo);
    void sltSendVdnRequireFailedEvent(const OrvaError &errInfo);
    void sltOnMediaChangeOnStarting(std::shared_ptr<OrvaMedia> media);
    // The next media posted to the source, for sltOnMediaChangeOnStarting.
    void sltTakeStartingMedia();
    void sltOnAdEnd();
    void sltOnAdStart();
    void sltOnChangeBitrateType(QString bitType);
    void sltOnSoftwareStart();
    void sltUpdateData();
    void sltClickEvent(const QString &data);
    void sltSetFullScreen(bool b);
    void sltPlayerAction(QJsonObject action);
    // Frees the back-ends here, on their own thread, then ends the thread.
    void finish();

private:
    template <typename Call>
    void forEach(Call call);
    // The snapshot when a programme (not an advert) is current.
    bool programmeSnapshot(PlayerStatisticsSnapshot &out) const;
    bool hasCurrentMedia() const;
    void updateSession(const std::shared_ptr<OrvaMedia> &media, const PlayerStatisticsSnapshot &snapshot);
    void releaseBackEnds();

    std::shared_ptr<StatisticsSource> m_source;
    std::vector<IPlayMetrics *> m_statistics;
    IPlayMetrics *m_rizAzeriroros = nullptr;
    IPlaySessionManager *m_store = nullptr;
    ErrorLog m_errorLog;
    bool m_loaded = false;
};
