#include "MediaKit/videoitem.h"

#include "Common/base/threadhandover.h"
#include "MediaKit/mediaplayer.h"
#include "MediaKit/mpvcore.h"
#include "MediaKit/rendersink.h"
#include "MediaKit/videoitemrenderer.h"

#include <QCoreApplication>
#include <QQuickWindow>
#include <QSGRendererInterface>

namespace mediakit {

namespace {

bool isRunning(const MediaPlayer *player)
{
    return player && player->madeCore() && isOpenStatus(player->mediaStatus()) && !player->isPaused();
}

} // namespace

VideoItem::VideoItem(QQuickItem *parent)
    : QQuickItem(parent)
    , m_sink(std::make_shared<RenderSink>(this))
{
    setFlag(ItemHasContents, true);
}

VideoItem::~VideoItem()
{
    m_destroying = true;
    m_sink->detach();
    const QList<QPointer<MediaPlayer>> players = m_players;
    m_players.clear();
    m_active = nullptr;
    for (const QPointer<MediaPlayer> &player : players) {
        if (player)
            player->removeVideoRenderer(this);
    }
}

QSGNode *VideoItem::updatePaintNode(QSGNode *old, UpdatePaintNodeData *)
{
    auto *renderer = static_cast<VideoItemRenderer *>(old);
    // Once made, the renderer stays while the item is tiny: its render contexts go only when
    // the item leaves the scene or the scene graph goes.
    if (!renderer) {
        const QSGRendererInterface *api = window()->rendererInterface();
        if (width() <= 0 || height() <= 0 || !api || api->graphicsApi() != QSGRendererInterface::OpenGL)
            return nullptr;
        renderer = new VideoItemRenderer(m_sink);
    }
    renderer->synchronize(this);
    // A changed node is what makes the render loop draw the frame instead of skipping it.
    renderer->markDirty(QSGNode::DirtyMaterial);
    return renderer;
}

MediaPlayer *VideoItem::activePlayer() const
{
    return m_active;
}

QObject *VideoItem::source() const
{
    return m_source;
}

void VideoItem::setSource(QObject *source)
{
    auto *player = qobject_cast<MediaPlayer *>(source);
    if (player == m_source && (player || !source))
        return;
    const QList<QPointer<MediaPlayer>> previous = m_players;
    for (const QPointer<MediaPlayer> &p : previous) {
        if (p)
            p->removeVideoRenderer(this);
    }
    m_players.clear();
    m_source = player;
    if (player)
        player->addVideoRenderer(this);
    chooseActive();
    emit sourceChanged();
}

void VideoItem::attachPlayer(MediaPlayer *player)
{
    for (const QPointer<MediaPlayer> &p : qAsConst(m_players)) {
        if (p == player)
            return;
    }
    m_players.append(player);
    connect(player, &MediaPlayer::mediaStatusChanged, this, &VideoItem::chooseActive);
    connect(player, &MediaPlayer::paused, this, &VideoItem::chooseActive);
    connect(player, &MediaPlayer::started, this, [this] { redraw(); });
    chooseActive();
}

void VideoItem::detachPlayer(MediaPlayer *player)
{
    if (m_destroying)
        return;
    for (int i = m_players.size() - 1; i >= 0; --i) {
        if (!m_players.at(i) || m_players.at(i) == player)
            m_players.removeAt(i);
    }
    if (player)
        disconnect(player, nullptr, this, nullptr);
    if (m_source == player)
        m_source = nullptr;
    if (m_active == player)
        m_active = nullptr;
    chooseActive();
}

void VideoItem::playerCoreMade(MediaPlayer *player)
{
    if (player == m_active)
        applyDisplayOptions();
    redraw();
}

void VideoItem::chooseActive()
{
    for (int i = m_players.size() - 1; i >= 0; --i) {
        if (!m_players.at(i))
            m_players.removeAt(i);
    }
    MediaPlayer *chosen = m_active;
    if (chosen && !m_players.contains(chosen))
        chosen = nullptr;
    // Stay with the player shown while it plays; move to another only when it does not.
    if (!isRunning(chosen)) {
        for (const QPointer<MediaPlayer> &p : qAsConst(m_players)) {
            if (isRunning(p)) {
                chosen = p;
                break;
            }
        }
    }
    if (!chosen && !m_players.isEmpty())
        chosen = m_players.constFirst();
    if (chosen != m_active) {
        m_active = chosen;
        applyDisplayOptions();
    }
    redraw();
}

void VideoItem::setFillMode(FillMode mode)
{
    if (mode == m_fillMode)
        return;
    m_fillMode = mode;
    // The fill mode decides the aspect ratio too: stretching ignores the video's.
    if (mode == Stretch)
        m_aspectMode = RendererAspectRatio;
    else if (m_aspectMode == RendererAspectRatio)
        m_aspectMode = VideoAspectRatio;
    applyDisplayOptions();
    redraw();
    emit fillModeChanged();
}

void VideoItem::setBackgroundColor(const QColor &color)
{
    if (color == m_background)
        return;
    m_background = color;
    applyDisplayOptions();
    redraw();
    emit backgroundColorChanged();
}

void VideoItem::setOrientation(int degrees)
{
    const int normalised = ((degrees % 360) + 360) % 360;
    if (normalised == m_orientation || normalised % 90 != 0)
        return;
    m_orientation = normalised;
    applyDisplayOptions();
    redraw();
    emit orientationChanged();
}

void VideoItem::setOutAspectRatioMode(OutAspectRatioMode mode)
{
    m_aspectMode = mode;
    if (mode == RendererAspectRatio && m_fillMode != Stretch) {
        m_fillMode = Stretch;
        emit fillModeChanged();
    } else if (mode != RendererAspectRatio && m_fillMode == Stretch) {
        m_fillMode = PreserveAspectFit;
        emit fillModeChanged();
    }
    applyDisplayOptions();
    redraw();
}

void VideoItem::setOutAspectRatio(qreal ratio)
{
    m_aspectRatio = ratio;
    applyDisplayOptions();
    redraw();
}

void VideoItem::applyDisplayOptions()
{
    const std::shared_ptr<MpvCore> core = m_active ? m_active->madeCore() : nullptr;
    if (!core)
        return;
    const bool keepAspect = m_fillMode != Stretch && m_aspectMode != RendererAspectRatio;
    core->setAsync("keepaspect", keepAspect);
    core->setAsync("panscan", m_fillMode == PreserveAspectCrop ? 1.0 : 0.0);
    core->setAsync("video-aspect-override", m_aspectMode == CustomAspectRation && m_aspectRatio > 0
                                                ? QVariant(double(m_aspectRatio))
                                                : QVariant(QStringLiteral("no")));
    core->setAsync("background", m_background.name(QColor::HexArgb));
    core->setAsync("video-rotate", qlonglong(m_orientation));
}

void VideoItem::redraw()
{
    handOver(this);
    update();
}

VideoItem::Snapshot VideoItem::snapshot() const
{
    takeOver(this);
    Snapshot s;
    s.background = m_background;
    // Every player gets a render context, so that the one opened ahead has its picture ready
    // when it is shown.
    for (const QPointer<MediaPlayer> &p : m_players) {
        if (p && p != m_active) {
            if (std::shared_ptr<MpvCore> core = p->madeCore())
                s.otherCores.append(std::move(core));
        }
    }
    s.core = m_active ? m_active->madeCore() : nullptr;
    if (!s.core)
        return s;
    // While a media is open libmpv decides what to draw (the picture, or the background while
    // none has come); once it stopped the picture stays unless the background was asked for.
    const bool open = isOpenStatus(m_active->mediaStatus());
    s.showBackground = !open && stopShowBackground();
    s.keepPicture = !open && !stopShowBackground();
    return s;
}

void VideoItem::onFrameWanted()
{
    update();
    // Qt holds an update back up to 5 ms on X11, to gather more with it: every frame of the
    // video, the first of a play too, reached the screen that much later. The window's update
    // is asked for at once instead; the held one then finds nothing left to draw. Asking the
    // whole program for updates at once would make Qt Quick's animations, and its timers with
    // them, run fast on a display without vertical sync.
    if (QQuickWindow *shown = window())
        QCoreApplication::postEvent(shown, new QEvent(QEvent::UpdateRequest));
}

void VideoItem::onFrameRendered()
{
    ++m_frameCount;
    emit frameRendered();
}

void VideoItem::onContextAttached()
{
    for (const QPointer<MediaPlayer> &p : qAsConst(m_players)) {
        if (p)
            p->renderContextAttached();
    }
}

} // namespace mediakit
