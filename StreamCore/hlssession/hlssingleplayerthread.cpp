#include "StreamCore/hlssession/hlssingleplayerthread.h"

#include "Common/base/comfile.h"
#include "Common/trace/playtrace.h"
#include "StreamCore/hlssession/hlstask.h"

#include <QDebug>
#include <mutex>
#include <QTimer>
#include <chrono>

HlsSinglePlayerThread::HlsSinglePlayerThread()
{
    qRegisterMetaType<int64_t>("int64_t");
    qRegisterMetaType<OrvaError>("OrvaError");
    moveToThread(this);
}

// quitThread() has ended the thread; the session object and the timers went with run().
HlsSinglePlayerThread::~HlsSinglePlayerThread() = default;

bool HlsSinglePlayerThread::waitUntilReady(int timeoutMs)
{
    std::unique_lock<std::mutex> lock(readyMutex);
    return readyChanged.wait_for(lock, std::chrono::milliseconds(timeoutMs), [this] { return ready; });
}

void HlsSinglePlayerThread::run()
{
    HlsVariantList *list = new HlsVariantList;
    {
        std::lock_guard<std::mutex> lock(dataMutex);
        variantList = list;
    }
    connect(list, &HlsVariantList::sigChangeBitrateSuccess, this, &HlsSinglePlayerThread::sltHlsChangeBitrateSuccess);
    connect(list, &HlsVariantList::sigChangeBitrateFailed, this, &HlsSinglePlayerThread::sigChangeBitrateFailed);
    connect(list, &HlsVariantList::sigCachedPositionChanged, this, &HlsSinglePlayerThread::sigCachedPositionChanged);
    connect(list, &HlsVariantList::sigSeekFailed, this, &HlsSinglePlayerThread::sigHlsSeekFailed);
    connect(list, &HlsVariantList::sigSeekSuccess, this, &HlsSinglePlayerThread::sigHlsSeekSuccess);
    connect(list, &HlsVariantList::sigSeekReady, this, &HlsSinglePlayerThread::sigHlsSeekReady);
    connect(list, &HlsVariantList::sigTaskDownloadFailed, this, &HlsSinglePlayerThread::sltRecvDownloadFailed);
    connect(list, &HlsVariantList::sigUpdateSegNoFailed, this, &HlsSinglePlayerThread::sltRecvUpdateSegNoFailed);
    connect(list, &HlsVariantList::sigNotifySegmentNoToFFmpeg, this, &HlsSinglePlayerThread::sigNotifySegmentNoToFFmpeg);
    connect(list, &HlsVariantList::sigHlsChangeBitrateErr, this, &HlsSinglePlayerThread::sigHlsChangeBitrateErr);
    connect(list, &HlsVariantList::sigCurrentUpdateTsUrl, this, &HlsSinglePlayerThread::sigCurrentUpdateTsUrl);

    // The requests' slots are virtual: a proxy session takes them with its own.
    using T = HlsSinglePlayerThread;
    connect(this, &T::sigAddSeekTask, this, &T::sltAddSeekTask);
    connect(this, &T::sigAddChangeBitrateTask, this, &T::sltAddChangeBitrateTask);
    connect(this, &T::sigStartHlsPlay, this, &T::sltStartHlsPlay);
    connect(this, &T::sigStopHlsPlay, this, &T::sltStopHlsPlay);
    connect(this, &T::sigUpdateCurrentSegmentNo, this, &T::sltUpdateCurrentSegmentNo);
    connect(this, &T::sigStartDownload, this, &T::sltStartDownload);
    connect(this, &T::sigTogglePause, this, &T::sltTogglePause);

    if (!taskTimer)
        taskTimer = new QTimer(this);
    taskTimer->stop();
    taskTimer->setInterval(kTaskIntervalMs);
    connect(taskTimer, &QTimer::timeout, this, &HlsSinglePlayerThread::processTask, Qt::DirectConnection);
    if (!refreshTimer)
        refreshTimer = new QTimer(this);
    refreshTimer->stop();
    // Precise: a coarse timer may stretch a long target duration by 5 %, and the live edge moves on.
    refreshTimer->setTimerType(Qt::PreciseTimer);
    refreshTimer->setInterval(kDefaultRefreshMs);
    connect(refreshTimer, &QTimer::timeout, this, &HlsSinglePlayerThread::refreshLiveSession, Qt::DirectConnection);
    taskTimer->start();
    {
        std::lock_guard<std::mutex> lock(readyMutex);
        ready = true;
    }
    readyChanged.notify_all();

    exec();

    disconnect(list, nullptr, nullptr, nullptr);
    {
        std::lock_guard<std::mutex> lock(dataMutex);
        variantList = nullptr;
        taskQueue.clear();
    }
    // Its destructor clears the session: the running download is aborted, the queue dropped.
    delete list;
    refreshTimer->stop();
    delete refreshTimer;
    refreshTimer = nullptr;
    taskTimer->stop();
    delete taskTimer;
    taskTimer = nullptr;
    // The thread's last lock: quitThread() takes it after wait(), which orders nothing the
    // thread sanitizer can see.
    std::lock_guard<std::mutex> handOff(dataMutex);
}

bool HlsSinglePlayerThread::quitThread()
{
    disconnect(this, nullptr, nullptr, nullptr);
    if (!isRunning())
        return false;
    {
        // A creation running now stops at its next step instead of trying further addresses.
        std::lock_guard<std::mutex> lock(dataMutex);
        if (variantList)
            variantList->setHlsValid(false);
        taskQueue.clear();
    }
    quit();
    // No forced termination: every blocking call of the thread has its own time limit.
    const bool ended = wait();
    std::lock_guard<std::mutex> handOff(dataMutex);
    return ended;
}

void HlsSinglePlayerThread::setBeginTime(qint64 ms)
{
    std::lock_guard<std::mutex> lock(dataMutex);
    beginTime = ms < 0 ? 0 : ms;
}

qint64 HlsSinglePlayerThread::getBeginTime()
{
    std::lock_guard<std::mutex> lock(dataMutex);
    return beginTime;
}

void HlsSinglePlayerThread::setSessionKey(const QString &key)
{
    std::lock_guard<std::mutex> lock(dataMutex);
    sessionKey = key;
}

QString HlsSinglePlayerThread::getSessionKey()
{
    std::lock_guard<std::mutex> lock(dataMutex);
    return sessionKey;
}

QString HlsSinglePlayerThread::getPlayerUrl()
{
    std::lock_guard<std::mutex> lock(dataMutex);
    return currentPlayerUrl;
}

void HlsSinglePlayerThread::setCurrentPlayerUrl(const QString &url)
{
    std::lock_guard<std::mutex> lock(dataMutex);
    currentPlayerUrl = url;
}

void HlsSinglePlayerThread::setPlayMediaType(int type)
{
    playMediaType.store(type);
}

QString HlsSinglePlayerThread::getLocalM3u8FilePath()
{
    std::lock_guard<std::mutex> lock(dataMutex);
    return isRunning() && variantList ? variantList->getLocalM3u8FilePath() : QString();
}

qint64 HlsSinglePlayerThread::getVodDuration() const
{
    std::lock_guard<std::mutex> lock(dataMutex);
    if (!isRunning() || !variantList || variantList->isLive())
        return 0;
    return variantList->getDuration();
}

qint64 HlsSinglePlayerThread::getVodStartPos()
{
    std::lock_guard<std::mutex> lock(dataMutex);
    return isRunning() && variantList ? variantList->getVodStartPos() : 0;
}

qint64 HlsSinglePlayerThread::getM3u8UpdateTime() const
{
    std::lock_guard<std::mutex> lock(dataMutex);
    return isRunning() && variantList ? variantList->getM3u8UpdateTime() : 0;
}

HlsBitrateList HlsSinglePlayerThread::getBitrateList()
{
    std::lock_guard<std::mutex> lock(dataMutex);
    return isRunning() && variantList ? variantList->getBitrateList() : HlsBitrateList();
}

int HlsSinglePlayerThread::getCurrentBitrateIndex()
{
    std::lock_guard<std::mutex> lock(dataMutex);
    return isRunning() && variantList ? variantList->getCurrentBitrateIndex() : 0;
}

bool HlsSinglePlayerThread::isPlayingVod()
{
    std::lock_guard<std::mutex> lock(dataMutex);
    return isRunning() && variantList ? !variantList->isLive() : false;
}

void HlsSinglePlayerThread::addNewTask(QSharedPointer<HlsTask> task)
{
    if (!task)
        return;
    std::lock_guard<std::mutex> lock(dataMutex);
    for (int i = taskQueue.size() - 1; i >= 0; --i) {
        if (taskQueue.at(i)->taskType == task->taskType)
            taskQueue.removeAt(i);
    }
    taskQueue.append(task);
}

void HlsSinglePlayerThread::addCreateTask(const QStringList &urls, int defaultBitrate)
{
    class QCreateTask : public HlsTask
    {
    public:
        QCreateTask(HlsSinglePlayerThread *owner, const QStringList &urls, int defaultBitrate)
            : HlsTask(Create, owner)
            , urls(urls)
            , defaultBitrate(defaultBitrate)
        {
        }
        void taskrun() override
        {
            if (owner)
                owner->createHlsPlayer(urls, defaultBitrate);
        }
        QString text() const override { return QStringLiteral("create %1").arg(urls.join(QLatin1Char(' '))); }

        const QStringList urls;
        const int defaultBitrate;
    };
    addNewTask(QSharedPointer<HlsTask>(new QCreateTask(this, urls, defaultBitrate)));
}

void HlsSinglePlayerThread::sltAddSeekTask(qint64 pos)
{
    class QSeekTask : public HlsTask
    {
    public:
        QSeekTask(HlsSinglePlayerThread *owner, qint64 pos)
            : HlsTask(Seek, owner)
            , pos(pos)
        {
        }
        void taskrun() override { owner->seekHlsPlayer(pos); }
        QString text() const override { return QStringLiteral("seek %1").arg(pos); }

        const qint64 pos;
    };
    if (isRunning())
        addNewTask(QSharedPointer<HlsTask>(new QSeekTask(this, pos)));
}

void HlsSinglePlayerThread::sltAddChangeBitrateTask(int index)
{
    class QChangeBitrate : public HlsTask
    {
    public:
        QChangeBitrate(HlsSinglePlayerThread *owner, int index)
            : HlsTask(ChangeBitrate, owner)
            , index(index)
        {
        }
        void taskrun() override { owner->changeBitrateHlsPlayer(index); }
        QString text() const override { return QStringLiteral("change %1").arg(index); }

        const int index;
    };
    if (isRunning())
        addNewTask(QSharedPointer<HlsTask>(new QChangeBitrate(this, index)));
}

QStringList HlsSinglePlayerThread::queuedTaskTexts()
{
    std::lock_guard<std::mutex> lock(dataMutex);
    QStringList texts;
    for (const QSharedPointer<HlsTask> &task : taskQueue)
        texts.append(task->text());
    return texts;
}

void HlsSinglePlayerThread::processTask()
{
    for (;;) {
        QSharedPointer<HlsTask> task;
        {
            std::lock_guard<std::mutex> lock(dataMutex);
            if (taskQueue.isEmpty())
                return;
            task = taskQueue.takeFirst();
        }
        task->taskrun();
    }
}

void HlsSinglePlayerThread::sltStartHlsPlay(QStringList playerUrl, int defaultBitrate, int mediaType)
{
    playtrace::mark("hls cache start request");
    HlsSinglePlayerThread::sltStopHlsPlay();
    playMediaType.store(mediaType);
    if (!playerUrl.isEmpty()) {
        setCurrentPlayerUrl(playerUrl.first());
        addCreateTask(playerUrl, defaultBitrate);
        // Drained once the requests already queued are handled instead of at the next tick, which
        // held every first segment up to 100 ms; a start queued right behind still replaces it.
        QMetaObject::invokeMethod(this, &HlsSinglePlayerThread::processTask, Qt::QueuedConnection);
    }
    if (refreshTimer)
        refreshTimer->start();
}

void HlsSinglePlayerThread::sltStopHlsPlay()
{
    if (variantList)
        variantList->setHlsValid(false);
    {
        std::lock_guard<std::mutex> lock(dataMutex);
        taskQueue.clear();
        currentPlayerUrl.clear();
    }
    if (variantList)
        variantList->clear();
    if (refreshTimer)
        refreshTimer->stop();
}

void HlsSinglePlayerThread::createHlsPlayer(const QStringList &urls, int defaultBitrate)
{
    if (!variantList)
        return;
    playtrace::mark("hls cache creates");
    QString key;
    {
        std::lock_guard<std::mutex> lock(dataMutex);
        variantList->setBeginTime(beginTime);
        variantList->setSessionKey(sessionKey);
        key = sessionKey;
    }
    int result = -1;
    for (int i = 0; i < urls.size(); ++i) {
        result = variantList->create(urls.at(i), defaultBitrate, playMediaType.load());
        if (result == 0) {
            setCurrentPlayerUrl(urls.at(i));
            ComFile::writePlaySessionMessage(key, {{QStringLiteral("playUrl"), urls.at(i)}});
            playtrace::mark("hls cache created");
            emit sigHlsCreateSuccess(key, QString());
            return;
        }
        // A stop or quit while this creation ran: nothing more is tried or reported.
        if (result == -2)
            return;
        if (result == -3) {
            emit sigHlsNotCarried(key);
            return;
        }
        if (result == -1 && i + 1 < urls.size())
            emit sigHlsEventError(variantList->getErrorInfo());
    }
    if (!urls.isEmpty() && result == -1)
        emit sigHlsError(variantList->getErrorInfo());
}

void HlsSinglePlayerThread::seekHlsPlayer(qint64 pos)
{
    if (variantList && variantList->seek(pos))
        return;
    emit sigHlsSeekFailed(OrvaError(ORVA_ERR_CDN_HLS_SEEK, QStringLiteral("Hls seek error : failed to find the seek position")));
}

void HlsSinglePlayerThread::changeBitrateHlsPlayer(int index)
{
    HlsVariantList::ChangeBitrateState state = HlsVariantList::ChangeBitratePending;
    if (variantList && variantList->changeBitrateTask(index, state)) {
        if (state == HlsVariantList::ChangeBitrateDone)
            emit sigHlsChangeBitrateSuccess(index, -1);
        qDebug() << "[OrvaPlayer]" << __func__ << "Start change bitrate, index:" << index;
        return;
    }
    qDebug() << "[OrvaPlayer]" << __func__ << "Change bitrate failed";
    emit sigChangeBitrateFailed();
}

void HlsSinglePlayerThread::refreshLiveSession()
{
    if (!variantList || !refreshTimer || !variantList->isValid() || !variantList->isLive())
        return;
    // A playlist that could not be read is asked for again soon, not a whole target later.
    const bool refreshed = variantList->liveUpdateVariants() && !variantList->lastLiveReadFailed();
    // A playlist that had not changed is asked for again after half its target duration, as
    // RFC 8216 has it: a whole one let a player at the live edge run dry before the next segment
    // was known.
    const int target = int(variantList->getTargetDuration());
    const int interval = !refreshed ? kDefaultRefreshMs : variantList->lastLiveReadGrew() ? target : target / 2;
    if (refreshTimer->interval() != interval)
        refreshTimer->setInterval(interval);
}

void HlsSinglePlayerThread::sltRecvDownloadFailed(OrvaError errInfo)
{
    if (errInfo.getErrMsg().isEmpty())
        errInfo = OrvaError(QStringLiteral("Hls download failed"));
    emit sigHlsError(errInfo);
}

void HlsSinglePlayerThread::sltRecvUpdateSegNoFailed(OrvaError errInfo)
{
    emit sigHlsError(errInfo);
}

void HlsSinglePlayerThread::sltHlsChangeBitrateSuccess(int index, int changedSegmentNo)
{
    emit sigHlsChangeBitrateSuccess(index, changedSegmentNo);
}

void HlsSinglePlayerThread::sltUpdateCurrentSegmentNo(int currentSegNo)
{
    if (isRunning() && variantList)
        variantList->updateCurrentSegmentNo(currentSegNo);
}

void HlsSinglePlayerThread::sltStartDownload(bool isStartDownload)
{
    if (isRunning() && variantList)
        variantList->setStartDownload(isStartDownload);
}

void HlsSinglePlayerThread::sltTogglePause(bool bPause)
{
    // A pause leaves downloading and refreshing running; a resume starts a full period.
    if (!bPause && refreshTimer)
        refreshTimer->start();
}
