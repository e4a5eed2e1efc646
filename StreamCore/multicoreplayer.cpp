#include "StreamCore/multicoreplayer.h"

#include "Common/config/bitrateconfig.h"
#include "Common/config/comserverconfig.h"
#include "Common/toolkit/comtool.h"
#include "Common/trace/playtrace.h"
#include "MediaKit/videoitem.h"
#include "StreamCore/hlscache/diskspace.h"
#include "StreamCore/hlssession/hlsproxythread.h"
#include "StreamCore/settings.h"

#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QRegularExpression>
#include <QWidget>

namespace {
constexpr qint64 kVodMaxBitrate = 200000000;
}

MultiCorePlayer::MultiCorePlayer(QObject *parent)
    : IStreamCore(parent)
    , m_hlsThread(std::make_unique<HlsProxyThread>())
{
}

MultiCorePlayer::~MultiCorePlayer()
{
    m_hlsThread->quitThread();
    m_curMedia.reset();
    delete m_renderWidget;
    Settings::FreeInstance();
    qDebug() << "StreamCore Destruct" << "[~MultiCorePlayer]";
    // The cores are children: they end before the session thread object goes.
    for (int i = 0; i < m_players.capacity(); ++i) {
        delete m_players.at(i);
        m_players.at(i) = nullptr;
    }
}

void MultiCorePlayer::setCoreBackendFactory(SinglePlayer::BackendFactory factory)
{
    m_backendFactory = std::move(factory);
}

void MultiCorePlayer::setCoreOrderTimeout(int64_t ms)
{
    m_coreOrderTimeout = ms;
}

void MultiCorePlayer::setFreeSpaceProbe(FreeSpaceProbe probe)
{
    m_freeSpace = std::move(probe);
}

void MultiCorePlayer::setClock(Clock clock)
{
    m_clock = std::move(clock);
}

qint64 MultiCorePlayer::nowMs() const
{
    return m_clock ? m_clock() : QDateTime::currentMSecsSinceEpoch();
}

void MultiCorePlayer::init(const OrvaMediaPlayerSettings &settings)
{
    Settings::instance()->setOrvaMediaPlayerSettings(settings);
    m_coresReady = initPlayer();
    using T = HlsSinglePlayerThread;
    T *h = m_hlsThread.get();
    const auto q = Qt::QueuedConnection;
    connect(h, &T::sigHlsCreateSuccess, this, &MultiCorePlayer::sltRecvHlsCreateSuccess, q);
    connect(h, &T::sigHlsCreateFailed, this, &MultiCorePlayer::sltRecvHlsCreateFailed, q);
    connect(h, &T::sigHlsNotCarried, this, &MultiCorePlayer::sltRecvHlsNotCarried, q);
    connect(h, &T::sigHlsChangeBitrateSuccess, this, &MultiCorePlayer::sltRecvHlsChangeBitrateSuccess, q);
    connect(h, &T::sigChangeBitrateFailed, this, &MultiCorePlayer::sigChangeBitrateFailed, q);
    connect(h, &T::sigHlsChangeBitrateErr, this, &MultiCorePlayer::sltHlsChangeBitrateErr, q);
    connect(h, &T::sigCachedPositionChanged, this, &MultiCorePlayer::sigCachedPositionChanged, q);
    connect(h, &T::sigHlsSeekReady, this, &MultiCorePlayer::sltRecvHlsSeekReady, q);
    connect(h, &T::sigHlsSeekFailed, this, &MultiCorePlayer::sltRecvHlsSeekFailed, q);
    connect(h, &T::sigHlsError, this, &MultiCorePlayer::sltRecvHlsError, q);
    connect(h, &T::sigHlsEventError, this, &MultiCorePlayer::sltRecvHlsEventError, q);
    connect(h, &T::sigCurrentUpdateTsUrl, this, &MultiCorePlayer::sltCurrentUpdateTsUrl, q);
    connect(this, &MultiCorePlayer::sigBufferProgress, h, &T::sigBufferProgress);
}

bool MultiCorePlayer::initPlayer()
{
    for (int i = 0; i < 2; ++i) {
        auto *core = new SinglePlayer(i, this);
        if (m_backendFactory)
            core->setBackendFactory(m_backendFactory);
        core->setOrderTimeout(m_coreOrderTimeout);
        m_players.at(i) = core;
        // The core makes its player in Init and answers true all the same: no player is a
        // failed core.
        if (!core->Init() || !core->backend()) {
            ComTool::handleOutOfMemory();
            return false;
        }
        const auto q = Qt::QueuedConnection;
        connect(core, &SinglePlayer::sigOpen, this, &MultiCorePlayer::sltRecvOpening);
        connect(core, &SinglePlayer::sigError, this, &MultiCorePlayer::sltRecvError, q);
        connect(core, &SinglePlayer::sigPlay, this, &MultiCorePlayer::sltRecvPlay);
        connect(core, &SinglePlayer::sigPause, this, &MultiCorePlayer::sltRecvPause);
        connect(core, &SinglePlayer::sigStop, this, &MultiCorePlayer::sltRecvStopped);
        connect(core, &SinglePlayer::sigEnd, this, &MultiCorePlayer::sltRecvEnd, q);
        connect(core, &SinglePlayer::sigPositionChanged, this, &MultiCorePlayer::sltRecvPositionChanged);
        connect(core, &SinglePlayer::sigBufferProgress, this, &MultiCorePlayer::sltRecvBufferProgressChanged);
        connect(core, &SinglePlayer::sigSeekFinished, this, &MultiCorePlayer::sltRecvSeekFinished);
        connect(core, &SinglePlayer::sigChangeBitrateSuccess, this, &MultiCorePlayer::sltRecvChangeBitrateSuccess);
        connect(core, &SinglePlayer::sigCurrentSegNo, this, &MultiCorePlayer::sltRecvHlsCurrentSegNo);
        connect(core, &SinglePlayer::sigVodPtsErrEnt, this, &MultiCorePlayer::sltVodPtsErrEnt);
        connect(m_hlsThread.get(), &HlsSinglePlayerThread::sigNotifySegmentNoToFFmpeg, core,
                &SinglePlayer::sigNotifySegmentNoToFFmpeg);
        core->start(QThread::InheritPriority);
    }
    return m_players.at(0)->isRunning() && m_players.at(1)->isRunning();
}

void MultiCorePlayer::send(SinglePlayer *core, Order::Type type)
{
    Order order;
    order.type = type;
    send(core, order);
}

void MultiCorePlayer::send(SinglePlayer *core, Order &order)
{
    if (core)
        core->sendOrder(order);
}

void MultiCorePlayer::failWith(int type, const QString &message)
{
    emit sigError(OrvaError(static_cast<ORVA_ERR>(type), message));
}

quint64 MultiCorePlayer::getDiskFreeSpace() const
{
    if (m_freeSpace)
        return m_freeSpace();
    const qint64 free = freeBytesAt(QDir::currentPath());
    return free > 0 ? quint64(free) : 0;
}

bool MultiCorePlayer::isUseHlsCache(const std::shared_ptr<OrvaMedia> &media) const
{
    if (!media || media->noHlsCache != 0)
        return false;
    switch (media->type) {
    case OrvaMedia::Type_Live:
    case OrvaMedia::Type_TimeShift:
        return m_liveCacheEnable;
    case OrvaMedia::Type_LookBack:
    case OrvaMedia::Type_LookBackSeek:
    case OrvaMedia::Type_Vod:
        return m_vodCacheEnable;
    default:
        return false;
    }
}

void MultiCorePlayer::play(std::shared_ptr<OrvaMedia> media)
{
    if (!media)
        return;
    if (playtrace::on())
        playtrace::mark("engine play", std::to_string(int(media->type)).c_str());
    // Refused before anything changes: the current play is left to its owner.
    if (media->slices.isEmpty()) {
        qWarning() << "[StreamCore]" << __func__ << "a media without slices is not played";
        failWith(kErrPlayNext, QStringLiteral("media has no play address"));
        return;
    }
    if (!m_coresReady) {
        failWith(kErrPlayNext, QStringLiteral("player cores are not available"));
        return;
    }
    if (!m_renderer)
        qWarning() << "[StreamCore]" << __func__ << "opening with no video renderer set: the media has no picture";
    clear();
    m_hlsSeeking = false;
    m_currentTsUrl.clear();

    const quint64 free = getDiskFreeSpace();
    const bool enoughSpace = free >= kVodCacheMinFreeBytes;
    const bool vodSetting = ComServerConfig::instance()->get_vod_cache_enable();
    const bool liveSetting = ComServerConfig::instance()->get_live_cache_enable();
    m_vodCacheEnable = vodSetting && enoughSpace;
    m_liveCacheEnable = liveSetting;
    auto flag = [](bool b) { return b ? QStringLiteral("true") : QStringLiteral("false"); };
    qDebug().noquote() << "[StreamCore]" << __func__ << "Live cache enable:" << flag(m_liveCacheEnable) << ", server config:" << flag(liveSetting);
    qDebug().noquote() << "[StreamCore]" << __func__ << "Vod cache enable:" << flag(m_vodCacheEnable) << ", server config:" << flag(vodSetting)
             << ",hasEnoughSpace:" << flag(enoughSpace);

    m_nextMedia.reset();
    m_curMedia = media;
    if (!isUseHlsCache(media)) {
        Order order;
        media->sliceIndex = 0;
        media->state = 0;
        if (!setOrderTypeOfOpenmedia(order, media))
            return;
        emit sigMediaChanged(media);
        send(m_players.current(), order);
        return;
    }
    emit sigCachedPositionChanged(0);
    // The session's address replaces what plays now; a core still busy with the old medium
    // would leave the new one held in the other core with nothing to hand it over.
    stopOnly();
    startHlsSession(media);
}

void MultiCorePlayer::startHlsSession(const std::shared_ptr<OrvaMedia> &media)
{
    playtrace::mark("engine starts the hls session");
    const QStringList urls = GetPlayAddressList(media);
    m_hlsThread->setBeginTime(qint64(media->startPosition));
    m_hlsThread->setSessionKey(media->sessionKey);
    m_hlsCreating = true;
    m_hlsMedia = media;
    emit m_hlsThread->sigStartHlsPlay(urls, media->maxBitrate, int(media->type));
}

bool MultiCorePlayer::setOrderTypeOfOpenmedia(Order &order, const std::shared_ptr<OrvaMedia> &media)
{
    if (!media || media->slices.isEmpty())
        return false;
    order.type = Order::Type_OpenMedia;
    order.startPosition = media->startPosition;
    order.isVod = media->type == OrvaMedia::Type_Vod;
    order.isLocalFile = media->isLocalFile;
    if (!order.setUrl(media->slices.first().url)) {
        qWarning() << "[StreamCore]" << __func__ << "the address does not fit the open order";
        failWith(kErrPlayNext, QStringLiteral("play address too long"));
        return false;
    }
    if (media->maxBitrate > 0) {
        order.maxBitrate = media->maxBitrate;
    } else if (media->type == OrvaMedia::Type_Ad) {
        const int i = media->sliceIndex;
        const QString key = i >= 0 && i < media->slices.size() ? media->slices.at(i).bitrate : QString();
        order.maxBitrate = BitrateConfig::instance()->GetBitrateRange(key).maxBitrate;
    } else if (media->type == OrvaMedia::Type_Vod) {
        order.maxBitrate = kVodMaxBitrate;
    } else {
        order.maxBitrate = -1;
    }
    order.speed = media->type == OrvaMedia::Type_Vod ? m_speed : 1.0;
    return true;
}

bool MultiCorePlayer::sliceOrder(Order &order, const std::shared_ptr<OrvaMedia> &media, int index, qint64 startMs)
{
    if (!media || index < 0 || index >= media->slices.size() || !setOrderTypeOfOpenmedia(order, media))
        return false;
    if (!order.setUrl(media->slices.at(index).url)) {
        failWith(kErrPlayNext, QStringLiteral("play address too long"));
        return false;
    }
    order.startPosition = startMs;
    return true;
}

QStringList MultiCorePlayer::GetPlayAddressList(const std::shared_ptr<OrvaMedia> &media) const
{
    QStringList list;
    if (!media || media->slices.isEmpty())
        return list;
    QString param;
    const OrvaMedia::Type t = media->type;
    if (t == OrvaMedia::Type_Live || t == OrvaMedia::Type_TimeShift || t == OrvaMedia::Type_LookBack) {
        const QString key = m_vip ? QStringLiteral("VIP") : m_loginStatus ? QStringLiteral("LOGIN") : QStringLiteral("NLOGIN");
        param = BitrateConfig::instance()->getLiveCdnBitrateParam(key);
    }
    auto withParam = [&param](QString a) {
        if (!param.isEmpty())
            a += (a.contains(QLatin1Char('?')) ? QLatin1Char('&') : QLatin1Char('?')) + param;
        return a;
    };
    const OrvaMediaSlice &first = media->slices.first();
    if (!first.hlsUrl.isEmpty())
        list << withParam(first.hlsUrl);
    if (!first.url.isEmpty())
        list << withParam(first.url);
    return list;
}

QString MultiCorePlayer::getContentIdFromUrl(const QString &url)
{
    if (url.isEmpty())
        return QString();
    static const QRegularExpression re(QStringLiteral("[?&][Cc][Oo][Nn][Tt][Ee][Nn][Tt][Ii][Dd]="));
    const QRegularExpressionMatch m = re.match(url);
    if (!m.hasMatch())
        return QString();
    const QString rest = url.mid(m.capturedStart() + 11);
    return rest.section(QLatin1Char('&'), 0, 0);
}

void MultiCorePlayer::clear()
{
    m_mediaQueue.clear();
    m_hlsBitrateInfos.clear();
    emit m_hlsThread->sigStopHlsPlay();
    m_hlsCreating = false;
    m_hlsMedia.reset();
    mediakit::setStopShowBackground(false);
    m_waitStartDownload = false;
}

void MultiCorePlayer::stopOnly()
{
    m_preloadSliceIndex = 0;
    send(m_players.current(), Order::Type_Stop);
}

void MultiCorePlayer::stop()
{
    stopOnly();
    clear();
}

void MultiCorePlayer::togglePause(bool pause)
{
    if (!m_curMedia)
        return;
    if (m_curMedia->type == OrvaMedia::Type_Live && isUseHlsCache(m_curMedia))
        emit m_hlsThread->sigTogglePause(pause);
    send(m_players.current(), pause ? Order::Type_Pause : Order::Type_Play);
}

void MultiCorePlayer::seek(qint64 pos)
{
    if (!m_curMedia || pos < 0)
        return;
    const OrvaMedia::Type t = m_curMedia->type;
    if (t != OrvaMedia::Type_Vod && t != OrvaMedia::Type_LookBack)
        return;
    if (m_curMedia->noHlsCache == 0 && m_vodCacheEnable) {
        if (!hlsRunning() || !m_hlsThread->isPlayingVod() || m_hlsSeeking)
            return;
        if (m_hlsThread->getVodDuration() <= quint64(pos)) {
            emit m_hlsThread->sigStopHlsPlay();
            stopOnly();
            emit sigEnd();
            return;
        }
        emit sigBufferProgress(0);
        m_hlsSeeking = true;
        stopOnly();
        emit m_hlsThread->sigAddSeekTask(pos);
        return;
    }
    const int count = m_curMedia->slices.size();
    if (count == 1) {
        Order order;
        order.type = Order::Type_Seek;
        order.seekPosition = pos;
        send(m_players.current(), order);
        togglePause(false);
        return;
    }
    if (count == 0)
        return;
    int target = 0;
    qint64 offset = 0;
    qint64 end = 0;
    for (int i = 0; i < count; ++i) {
        const qint64 before = end;
        end += qint64(m_curMedia->slices.at(i).duration) * 1000;
        if (end > pos) {
            target = i;
            offset = pos - before;
            break;
        }
    }
    if (target == m_curMedia->sliceIndex) {
        Order order;
        order.type = Order::Type_Seek;
        order.seekPosition = offset;
        send(m_players.current(), order);
        togglePause(false);
        return;
    }
    const std::shared_ptr<OrvaMedia> media = m_curMedia;
    stop();
    media->sliceIndex = target;
    Order order;
    if (!sliceOrder(order, media, target, offset))
        return;
    send(m_players.current(), order);
    if (target + 1 < count) {
        m_preloadSliceIndex = target + 1;
        openSliceAhead(media, target + 1);
    }
}

void MultiCorePlayer::setMute(bool mute)
{
    m_mute = mute;
    Order order;
    order.type = Order::Type_SetMute;
    order.mute = mute;
    send(m_players.current(), order);
}

void MultiCorePlayer::setVolume(int volume)
{
    m_volume = volume;
    Order order;
    order.type = Order::Type_SetVolume;
    order.volume = volume;
    send(m_players.current(), order);
}

void MultiCorePlayer::setAspectRatio(AspectRatioMode mode, double ratio)
{
    if (!m_renderer || int(mode) < 0 || int(mode) > 4)
        return;
    using V = mediakit::VideoItem;
    switch (mode) {
    case AspectRatio_Fill:
        m_renderer->setOutAspectRatioMode(V::RendererAspectRatio);
        break;
    case AspectRatio_Video:
        m_renderer->setOutAspectRatioMode(V::VideoAspectRatio);
        break;
    case AspectRatio_Custom:
        m_renderer->setOutAspectRatioMode(V::CustomAspectRation);
        m_renderer->setOutAspectRatio(ratio);
        break;
    case AspectRatio_4_3:
        m_renderer->setOutAspectRatioMode(V::CustomAspectRation);
        m_renderer->setOutAspectRatio(4.0 / 3.0);
        break;
    case AspectRatio_16_9:
        m_renderer->setOutAspectRatioMode(V::CustomAspectRation);
        m_renderer->setOutAspectRatio(16.0 / 9.0);
        break;
    }
}

void MultiCorePlayer::setVideoRender(QObject *render)
{
    m_renderer = qobject_cast<mediakit::VideoItem *>(render);
    for (int i = 0; i < m_players.capacity(); ++i) {
        if (m_players.at(i))
            m_players.at(i)->addRenderer(m_renderer.data());
    }
}

void MultiCorePlayer::changeBitrate(int index)
{
    qDebug() << "[StreamCore]" << __func__ << "Bitrate index:" << index;
    if (hlsRunning() && isUseHlsCache(m_curMedia)) {
        qDebug() << "[StreamCore]" << __func__ << "Change bitrate use cache mode";
        emit m_hlsThread->sigAddChangeBitrateTask(index);
        return;
    }
    Order order;
    order.type = Order::Type_ChangeBitrate;
    order.bitrateIndex = index;
    send(m_players.current(), order);
}

void MultiCorePlayer::setSpeed(const QString &speed)
{
    const double value = speedOf(speed);
    // A text that starts with no positive number leaves the speed as it was, as the core does.
    if (value > 0)
        m_speed = value;
    Order order;
    order.type = Order::Type_SetSpeed;
    order.speedText = speed;
    send(m_players.current(), order);
}

void MultiCorePlayer::slotLoginStatusChanged(bool nStatus, bool bVip)
{
    m_loginStatus = nStatus;
    m_vip = bVip;
}

bool MultiCorePlayer::hlsRunning() const
{
    return m_hlsThread && m_hlsThread->isRunning();
}

bool MultiCorePlayer::isMute()
{
    return m_mute;
}

int MultiCorePlayer::getVolume()
{
    return m_volume;
}

QWidget *MultiCorePlayer::getRenderWidget()
{
    return m_renderWidget;
}

QList<OrvaMediaBitrateInfo> MultiCorePlayer::getBitrateInfos()
{
    if (isUseHlsCache(m_curMedia))
        return hlsRunning() ? m_hlsBitrateInfos : QList<OrvaMediaBitrateInfo>();
    return m_players.current() ? m_players.current()->getBitrateInfos() : QList<OrvaMediaBitrateInfo>();
}

int MultiCorePlayer::getCurrentBitrateInfoIndex()
{
    if (isUseHlsCache(m_curMedia))
        return hlsRunning() ? m_hlsThread->getCurrentBitrateIndex() : 0;
    return m_players.current() ? m_players.current()->getCurrentBitrateInfoIndex() : 0;
}

qint64 MultiCorePlayer::getDuration() const
{
    if (!m_curMedia)
        return 0;
    if (isUseHlsCache(m_curMedia))
        return hlsRunning() ? qint64(m_hlsThread->getVodDuration()) : 0;
    const OrvaMedia::Type t = m_curMedia->type;
    if (t == OrvaMedia::Type_LookBack || t == OrvaMedia::Type_LookBackSeek)
        return m_players.current() ? m_players.current()->getDuration() : 0;
    if (t == OrvaMedia::Type_Vod)
        return m_curMedia->duration;
    return 0;
}

qint64 MultiCorePlayer::getPosition() const
{
    if (!m_curMedia || !m_players.current())
        return 0;
    const OrvaMedia::Type t = m_curMedia->type;
    if (t != OrvaMedia::Type_Ad && t != OrvaMedia::Type_Vod)
        return 0;
    qint64 pos = m_players.current()->getPostion();
    if (m_curMedia->slices.size() >= 2 && m_curMedia->sliceIndex >= 1)
        pos += sliceSumMs(m_curMedia, m_curMedia->sliceIndex);
    return pos;
}

qint64 MultiCorePlayer::sliceSumMs(const std::shared_ptr<OrvaMedia> &media, int count) const
{
    qint64 sum = 0;
    if (!media)
        return 0;
    const int n = count < 0 ? media->slices.size() : qMin(count, media->slices.size());
    for (int i = 0; i < n; ++i)
        sum += qint64(media->slices.at(i).duration) * 1000;
    return sum;
}

bool MultiCorePlayer::lengthIsThePlayers(const OrvaMedia &media) const
{
    return media.type == OrvaMedia::Type_Vod && media.slices.size() == 1
           && !(media.noHlsCache == 0 && m_vodCacheEnable);
}

MultiCorePlayer::Sender MultiCorePlayer::whichCore(const char *slot) const
{
    QObject *s = sender();
    if (!s) {
        qWarning() << "[StreamCore]" << slot << "invalid sender() " << s;
        return Sender::None;
    }
    if (s == m_players.current())
        return Sender::Current;
    if (s == m_players.other())
        return Sender::Other;
    return Sender::None;
}

IStreamCore *createStreamCore()
{
    return new MultiCorePlayer();
}
