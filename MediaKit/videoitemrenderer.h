#pragma once

#include "MediaKit/videoitem.h"

#include <QList>
#include <QQuickFramebufferObject>
#include <memory>

struct mpv_render_context;
class QOpenGLFramebufferObject;
class QQuickWindow;

namespace mediakit {

// Draws a VideoItem on the scene graph's render thread. It holds a libmpv render context for
// every player given to the item and draws the one shown into the item's framebuffer object;
// the others' frames are drawn into a small scratch buffer so that their players keep going.
class VideoItemRenderer : public QQuickFramebufferObject::Renderer
{
public:
    explicit VideoItemRenderer(std::shared_ptr<RenderSink> sink);
    ~VideoItemRenderer() override;

    QOpenGLFramebufferObject *createFramebufferObject(const QSize &size) override;
    void synchronize(QQuickFramebufferObject *item) override;
    void render() override;

private:
    struct Context {
        std::shared_ptr<MpvCore> core;
        mpv_render_context *context = nullptr;
    };
    // Frees the contexts of players no longer given and makes those of new ones.
    void updateContexts();
    mpv_render_context *contextFor(const std::shared_ptr<MpvCore> &core) const;
    void release(Context &c);
    void clear();

    std::shared_ptr<RenderSink> m_sink;
    VideoItem::Snapshot m_next;
    QQuickWindow *m_window = nullptr;
    QList<Context> m_contexts;
    std::unique_ptr<QOpenGLFramebufferObject> m_scratch;
    bool m_needClear = true;
};

} // namespace mediakit
