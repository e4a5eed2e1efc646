#pragma once

#include "MediaKit/videoitem.h"

#include <QList>
#include <QRectF>
#include <QSGRenderNode>
#include <QSize>
#include <memory>

struct mpv_render_context;
class QOpenGLFramebufferObject;
class QQuickWindow;

namespace mediakit {

// Draws a VideoItem on the scene graph's render thread. It holds a libmpv render context for
// every player given to the item and draws the one shown into a framebuffer object of the
// item's size before the scene is drawn; the others' frames are drawn into a small scratch
// buffer so that their players keep going. In the scene the framebuffer is copied into the
// window where the item lies: on a software renderer a blit costs a fraction of drawing it as
// a textured quad, and with the framebuffer's pixels and rows kept as a window holds its own,
// next to nothing. A copy takes no opacity, rotation or clip other than a rectangle's: the
// picture is shown opaque and upright.
class VideoItemRenderer : public QSGRenderNode
{
public:
    explicit VideoItemRenderer(std::shared_ptr<RenderSink> sink);
    ~VideoItemRenderer() override;

    // With the GUI thread waiting: what to draw, and at which size.
    void synchronize(VideoItem *item);

    void preprocess() override;
    void render(const RenderState *state) override;
    StateFlags changedStates() const override;
    RenderingFlags flags() const override;
    QRectF rect() const override { return m_rect; }

private:
    struct Context {
        std::shared_ptr<MpvCore> core;
        mpv_render_context *context = nullptr;
    };
    // Draws libmpv's picture into the framebuffer when the item asked for it.
    void drawVideo();
    void ensureFramebuffer();
    // Frees the contexts of players no longer given and makes those of new ones.
    void updateContexts();
    mpv_render_context *contextFor(const std::shared_ptr<MpvCore> &core) const;
    void release(Context &c);
    void clear();

    std::shared_ptr<RenderSink> m_sink;
    VideoItem::Snapshot m_next;
    QQuickWindow *m_window = nullptr;
    QList<Context> m_contexts;
    std::unique_ptr<QOpenGLFramebufferObject> m_fbo;
    std::unique_ptr<QOpenGLFramebufferObject> m_scratch;
    QSize m_size;
    QRectF m_rect;
    bool m_drawPending = false;
    bool m_needClear = true;
};

} // namespace mediakit
