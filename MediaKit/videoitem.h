#pragma once

#include "MediaKit/mediakit_global.h"

#include <QColor>
#include <QList>
#include <QPointer>
#include <QQuickItem>
#include <memory>

namespace mediakit {

class MediaPlayer;
class MpvCore;
class RenderSink;

// A Qt Quick item that shows a player's picture through libmpv's OpenGL render API, drawn into
// a framebuffer object of the item's size by its VideoItemRenderer. Registered for QML as
// VideoOutput2.
//
// The picture follows `fillMode` (stretched, fitted with the background around it, or cropped
// to fill) or the aspect-ratio mode set from C++. An item may be given several players (the
// engine gives its two cores the same renderer): it shows the one playing, and stays with it
// until it stops playing and another one plays.
class MEDIAKIT_EXPORT VideoItem : public QQuickItem
{
    Q_OBJECT
    Q_PROPERTY(QObject *source READ source WRITE setSource NOTIFY sourceChanged)
    Q_PROPERTY(FillMode fillMode READ fillMode WRITE setFillMode NOTIFY fillModeChanged)
    Q_PROPERTY(QColor backgroundColor READ backgroundColor WRITE setBackgroundColor NOTIFY backgroundColorChanged)
    Q_PROPERTY(int orientation READ orientation WRITE setOrientation NOTIFY orientationChanged)
    Q_PROPERTY(int frameCount READ frameCount NOTIFY frameRendered)
public:
    enum FillMode {
        Stretch = Qt::IgnoreAspectRatio,
        PreserveAspectFit = Qt::KeepAspectRatio,
        PreserveAspectCrop = Qt::KeepAspectRatioByExpanding
    };
    Q_ENUM(FillMode)
    // The ratio the picture is shown with: the item's own, the video's, or one given.
    enum OutAspectRatioMode { RendererAspectRatio = 0, VideoAspectRatio = 1, CustomAspectRation = 2 };
    Q_ENUM(OutAspectRatioMode)

    explicit VideoItem(QQuickItem *parent = nullptr);
    ~VideoItem() override;

    QObject *source() const;
    // Shows `source` (a MediaPlayer) alone; null shows nothing.
    void setSource(QObject *source);
    FillMode fillMode() const { return m_fillMode; }
    void setFillMode(FillMode mode);
    QColor backgroundColor() const { return m_background; }
    void setBackgroundColor(const QColor &color);
    int orientation() const { return m_orientation; }
    void setOrientation(int degrees);
    Q_INVOKABLE void setOutAspectRatioMode(OutAspectRatioMode mode);
    OutAspectRatioMode outAspectRatioMode() const { return m_aspectMode; }
    Q_INVOKABLE void setOutAspectRatio(qreal ratio);
    qreal outAspectRatio() const { return m_aspectRatio; }
    // Video frames drawn so far.
    int frameCount() const { return m_frameCount; }
    // The player whose picture is shown now.
    MediaPlayer *activePlayer() const;

    // Called by MediaPlayer::addVideoRenderer / removeVideoRenderer and its destructor.
    void attachPlayer(MediaPlayer *player);
    void detachPlayer(MediaPlayer *player);
    // Called by MediaPlayer when it made its libmpv instance after it was given to the item.
    void playerCoreMade(MediaPlayer *player);

    // What the renderer draws, read on the render thread while the GUI thread waits.
    struct Snapshot {
        std::shared_ptr<MpvCore> core;                // the player shown
        QList<std::shared_ptr<MpvCore>> otherCores;   // the other players given to the item
        QColor background;
        bool showBackground = true; // draw the background only
        bool keepPicture = false;   // draw nothing: the last picture stays
    };
    Snapshot snapshot() const;
    std::shared_ptr<RenderSink> sink() const { return m_sink; }

signals:
    void sourceChanged();
    void fillModeChanged();
    void backgroundColorChanged();
    void orientationChanged();
    void frameRendered();

protected:
    QSGNode *updatePaintNode(QSGNode *old, UpdatePaintNodeData *data) override;

private:
    friend class RenderSink;
    void chooseActive();
    void applyDisplayOptions();
    // Asks for a new frame. The render thread reads what the snapshot holds while the GUI thread
    // waits in Qt's sync, where the thread sanitizer cannot see it: each request hands the GUI
    // thread's writes over to the snapshot.
    void redraw();
    // Queued to the GUI thread by libmpv's threads (RenderSink).
    void onFrameWanted();
    // Queued to the GUI thread by the render thread (RenderSink).
    void onFrameRendered();
    void onContextAttached();

    QList<QPointer<MediaPlayer>> m_players;
    QPointer<MediaPlayer> m_active;
    QPointer<MediaPlayer> m_source;
    std::shared_ptr<RenderSink> m_sink;
    FillMode m_fillMode = PreserveAspectFit;
    OutAspectRatioMode m_aspectMode = VideoAspectRatio;
    qreal m_aspectRatio = 0;
    QColor m_background = Qt::black;
    int m_orientation = 0;
    int m_frameCount = 0;
    bool m_destroying = false;
};

} // namespace mediakit
