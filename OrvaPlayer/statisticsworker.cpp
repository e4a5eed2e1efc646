/*
 * Passes player events on to the metrics back-ends, on the thread this worker lives in.
 * StatisticsSource is the mutex-guarded bridge to the GUI side: it holds the unowned manager
 * pointer and a queue of starting media. Playback slots take a fresh snapshot through it and
 * decide from its media whether to forward the event, while m_loaded holds play events back until
 * loading is done. Media changes also update the play-session store. finish has to be the last
 * call, as it releases the back-ends and ends the thread's event loop.
 */
#include "OrvaPlayer/statisticsworker.h"

#include "Common/base/comfile.h"
#include "OrvaPlayer/iplaysessionmanager.h"
#include "OrvaPlayer/playermanager.h"
#include "PlayMetrics/iplaymetrics.h"

#include <QDebug>
#include <QThread>

namespace {

// Errors meaning the content is not there (offline, deleted, missing, no rights): events, not
// failures of the play, so the report session stays open.
bool isUnavailableContent(int type)
{
    // A type not listed here counts as a failure of the play and goes to onError in sltOnError.
    switch (type) {
    case ORVA_ERR_META_NO_COPYRIGHT:
    case 1003:
    case 1004:
    case 1005:
    case 1007:
    case 1008:
        return true;
    default:
        return false;
    }
}

QString kindPrefix(int mediaVideoType)
{
    switch (mediaVideoType) {
    case 0:
        return QStringLiteral("[live]");
    case 1:
        return QStringLiteral("[liveback]");
    case 2:
        return QStringLiteral("[vod]");
    case 3:
        return QStringLiteral("[shift]");
    // An unknown kind adds nothing, so the log line starts directly with the error text.
    default:
        return QString();
    }
}

} // namespace

void StatisticsSource::attach(PlayerManager *manager)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_manager = manager;
}

bool StatisticsSource::attached() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_manager != nullptr;
}

bool StatisticsSource::snapshot(PlayerStatisticsSnapshot &out) const
{
    // Held across the copy: the manager cannot be detached (and then destroyed) meanwhile.
    std::lock_guard<std::mutex> lock(m_mutex);
    // On false the output is left untouched, so callers must check the result before reading it.
    if (!m_manager)
        return false;
    out = m_manager->statisticsSnapshot();
    return true;
}

void StatisticsSource::postStartingMedia(std::shared_ptr<OrvaMedia> media)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_startingMedia.push_back(std::move(media));
}

std::shared_ptr<OrvaMedia> StatisticsSource::takeStartingMedia()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // An empty queue gives null, which sltTakeStartingMedia ignores.
    if (m_startingMedia.empty())
        return nullptr;
    // Moved out before pop_front, which destroys the element.
    std::shared_ptr<OrvaMedia> media = std::move(m_startingMedia.front());
    m_startingMedia.pop_front();
    return media;
}

StatisticsWorker::StatisticsWorker(std::shared_ptr<StatisticsSource> source, IPlayMetrics *analytics,
                                   IPlaySessionManager *store, ErrorLog errorLog)
    : m_source(std::move(source))
    , m_rizAzeriroros(analytics)
    , m_store(store)
    , m_errorLog(std::move(errorLog))
{
    // Without a back-end the list stays empty, and each forEach then does nothing.
    if (!analytics)
        return;
    if (store) {
        // The back-end keeps this function with a raw store pointer, so the store has to outlive
        // the back-end. The query fills the map it is given, under the store's own lock.
        analytics->setPlaySessionQueryFunc([store](const std::string &key, std::map<std::string, std::string> &info) {
            return store->GetPlaySessionInfo(key, info);
        });
    }
    m_statistics.push_back(analytics);
}

StatisticsWorker::~StatisticsWorker()
{
    releaseBackEnds();
}

void StatisticsWorker::releaseBackEnds()
{
    for (IPlayMetrics *&metrics : m_statistics)
        destoryIPlayMetrics(metrics);
    // Clearing the list makes a second call harmless: finish releases the back-ends first and the
    // destructor then finds nothing to do.
    m_statistics.clear();
    // It pointed at one of the objects just destroyed.
    m_rizAzeriroros = nullptr;
}

void StatisticsWorker::finish()
{
    // Done before quit, while the event loop is still running on the statistics thread; the
    // finished signal then leads to the deletion of this worker.
    releaseBackEnds();
    thread()->quit();
}

template <typename Call>
void StatisticsWorker::forEach(Call call)
{
    for (IPlayMetrics *metrics : m_statistics)
        if (metrics)
            call(metrics);
}

bool StatisticsWorker::programmeSnapshot(PlayerStatisticsSnapshot &out) const
{
    // True only for a current media that is not an advert, so slots guarded by this stay silent
    // during adverts.
    return m_source->snapshot(out) && out.currentMedia && out.currentMedia->type != OrvaMedia::Type_Ad;
}

bool StatisticsWorker::hasCurrentMedia() const
{
    PlayerStatisticsSnapshot snapshot;
    // Unlike programmeSnapshot this accepts adverts, so stopping one is still reported.
    return m_source->snapshot(snapshot) && snapshot.currentMedia;
}

// --- Play events ---

void StatisticsWorker::sltOnLoading(QString data)
{
    // Play events are held back from here until sltOnLoaded.
    m_loaded = false;
    const std::string key = data.toUtf8().toStdString();
    forEach([&](IPlayMetrics *m) {
        // Only the analytics back-end takes part, and only once it has data.
        if (m != m_rizAzeriroros || !m->data())
            return;
        // The stop goes first so that the back-end sees the previous play end before the next one
        // loads.
        m->onStopped();
        m->onLoading(key);
    });
}

void StatisticsWorker::sltOnLoaded()
{
    forEach([](IPlayMetrics *m) { m->onLoaded(); });
    m_loaded = true;
}

void StatisticsWorker::sltOnPlay()
{
    PlayerStatisticsSnapshot s;
    // With the sequence loading, play, loaded, play, only the second play reaches the back-ends.
    if (m_loaded && programmeSnapshot(s))
        forEach([](IPlayMetrics *m) { m->onPlay(); });
}

void StatisticsWorker::sltOnPause()
{
    PlayerStatisticsSnapshot s;
    if (programmeSnapshot(s))
        forEach([](IPlayMetrics *m) { m->onPause(); });
}

void StatisticsWorker::sltOnSeeking(uint64_t pos)
{
    PlayerStatisticsSnapshot s;
    if (programmeSnapshot(s))
        forEach([pos](IPlayMetrics *m) { m->onSeeking(pos); });
}

void StatisticsWorker::sltOnSeekFinished()
{
    PlayerStatisticsSnapshot s;
    if (programmeSnapshot(s))
        forEach([](IPlayMetrics *m) { m->onSeeked(); });
}

void StatisticsWorker::sltOnBuffering(uint32_t percent)
{
    PlayerStatisticsSnapshot s;
    if (programmeSnapshot(s))
        forEach([percent](IPlayMetrics *m) { m->onBuffering(percent); });
}

void StatisticsWorker::sltOnStopping()
{
    if (hasCurrentMedia())
        forEach([](IPlayMetrics *m) { m->onStopping(); });
}

void StatisticsWorker::sltOnStopped()
{
    // Cleared before the media check, so the flag drops even when there is nothing to report.
    m_loaded = false;
    if (hasCurrentMedia())
        forEach([](IPlayMetrics *m) { m->onStopped(); });
}

void StatisticsWorker::sltOnEnd()
{
    // An advert's end clears the flag too, although it is not forwarded; sltOnAdEnd sets it again.
    m_loaded = false;
    PlayerStatisticsSnapshot s;
    if (programmeSnapshot(s))
        forEach([](IPlayMetrics *m) { m->onEnd(); });
}

void StatisticsWorker::sltOnError(OrvaError error, bool isDestroySession)
{
    Q_UNUSED(isDestroySession)
    m_loaded = false;
    PlayerStatisticsSnapshot s;
    // Play data is enough here: an error is reported even without a current media, or during an
    // advert.
    if (!m_source->snapshot(s) || !s.hasPlayData)
        return;
    // Switching the network off is the user's doing, not a failure of the play.
    if (error.getErrMsg().contains(QLatin1String("Network access is disabled"))) {
        // Goes through the stopping path only, so there is no error report, no log line and no
        // clearing of the statistics data.
        sltOnStopping();
        return;
    }
    // A mediaVideoType of 2 gives "[vod]" in front of the error text.
    const QString prefix = kindPrefix(s.playData.mediaVideoType);
    forEach([&error](IPlayMetrics *m) {
        if (isUnavailableContent(error.getErrType()))
            m->sendEvent(error);
        else
            m->onError(error);
    });
    // Calling an empty std::function would throw. The line is written once per error, however many
    // back-ends there are.
    if (m_errorLog)
        m_errorLog(prefix + error.getConvivaErrMsg());
    ComFile::clearStatisticsData();
}

void StatisticsWorker::sltOnPositionChanged(uint64_t pos)
{
    PlayerStatisticsSnapshot s;
    if (programmeSnapshot(s))
        forEach([pos](IPlayMetrics *m) { m->onPostionChanged(pos); });
}

void StatisticsWorker::sltOnDurationChanged(uint64_t duration)
{
    PlayerStatisticsSnapshot s;
    if (programmeSnapshot(s))
        forEach([duration](IPlayMetrics *m) { m->onDurationChanged(duration); });
}

void StatisticsWorker::sltOnBitrateChanged(uint64_t bitrate)
{
    PlayerStatisticsSnapshot s;
    if (programmeSnapshot(s))
        forEach([bitrate](IPlayMetrics *m) { m->onBitrateChanged(bitrate); });
}

void StatisticsWorker::sltOnEncodedFramerateChanged(uint32_t frame)
{
    PlayerStatisticsSnapshot s;
    if (programmeSnapshot(s))
        forEach([frame](IPlayMetrics *m) { m->onEncodedFramerateChanged(frame); });
}

void StatisticsWorker::sltOnAdStart()
{
    forEach([](IPlayMetrics *m) { m->onAdStart(); });
}

void StatisticsWorker::sltOnAdEnd()
{
    forEach([](IPlayMetrics *m) { m->onAdEnd(); });
    // Reports loaded once more and sets m_loaded, so the programme's next play event gets through
    // after the advert.
    sltOnLoaded();
}

// --- Event reports ---

void StatisticsWorker::sltSendNoCopyrightEvent(ConvivaPlayerinsightEvent attribute)
{
    // The argument is this slot's own copy, so filling in the default name does not affect the
    // sender.
    if (attribute.errorName.empty())
        attribute.errorName = "HLS_NO_COPYRIGHT";
    forEach([&attribute](IPlayMetrics *m) { m->sendNoCopyrightEvent(attribute); });
}

void StatisticsWorker::sltSendEvent(OrvaError errInfo)
{
    forEach([&errInfo](IPlayMetrics *m) { m->sendEvent(errInfo); });
}

void StatisticsWorker::sltSendVdnRequireFailedEvent(const OrvaError &errInfo)
{
    forEach([&errInfo](IPlayMetrics *m) { m->sendVdnRequireFailedEvent(errInfo); });
}

void StatisticsWorker::sltOnChangeBitrateType(QString bitType)
{
    forEach([&bitType](IPlayMetrics *m) { m->onChangeBitrateType(bitType); });
}

void StatisticsWorker::sltOnSoftwareStart()
{
    forEach([](IPlayMetrics *m) { m->onSoftwareStart(); });
}

void StatisticsWorker::sltClickEvent(const QString &data)
{
    forEach([&data](IPlayMetrics *m) { m->onClickEvent(data); });
}

void StatisticsWorker::sltSetFullScreen(bool b)
{
    forEach([b](IPlayMetrics *m) { m->onSetFullScreen(b); });
}

void StatisticsWorker::sltPlayerAction(QJsonObject action)
{
    forEach([&action](IPlayMetrics *m) { m->onPlayerAction(action); });
}

// --- The play-session store ---

void StatisticsWorker::updateSession(const std::shared_ptr<OrvaMedia> &media, const PlayerStatisticsSnapshot &s)
{
    // Adverts stop here, so they never overwrite the programme's details in the store.
    if (!s.hasPlayData || !media || media->type == OrvaMedia::Type_Ad || !m_store)
        return;
    forEach([&](IPlayMetrics *m) {
        // The store is written only when a back-end has data. The result is ignored: an unknown
        // session key simply changes nothing.
        if (m->data())
            m_store->UpdateSessionInfo(s.playData.playSessionKey, s.playData, *media);
    });
}

void StatisticsWorker::sltUpdateData()
{
    PlayerStatisticsSnapshot s;
    if (m_source->snapshot(s))
        updateSession(s.currentMedia, s);
}

void StatisticsWorker::sltTakeStartingMedia()
{
    // Signals and entries pair up in order: after A and B are posted, the first call takes A and
    // the second B.
    if (std::shared_ptr<OrvaMedia> media = m_source->takeStartingMedia())
        sltOnMediaChangeOnStarting(std::move(media));
}

void StatisticsWorker::sltOnMediaChangeOnStarting(std::shared_ptr<OrvaMedia> media)
{
    PlayerStatisticsSnapshot s;
    // The media comes from the queue, but the session key and play data are those current when
    // this slot runs.
    if (m_source->snapshot(s))
        updateSession(media, s);
}
