#pragma once

#include "videoitem.h"

#include <QQuickFramebufferObject>
#include <memory>

struct mpv_render_context;
class QQuickWindow;

namespace mediakit {

// Draws a VideoItem on the scene graph's render thread: one libmpv render context for the
// player the item shows, drawing into the item's framebuffer object.
class VideoItemRenderer : public QQuickFramebufferObject::Renderer
{
public:
    explicit VideoItemRenderer(std::shared_ptr<RenderSink> sink);
    ~VideoItemRenderer() override;

    QOpenGLFramebufferObject *createFramebufferObject(const QSize &size) override;
    void synchronize(QQuickFramebufferObject *item) override;
    void render() override;

private:
    void bind(const std::shared_ptr<MpvCore> &core);
    void clear();

    std::shared_ptr<RenderSink> m_sink;
    VideoItem::Snapshot m_next;
    QQuickWindow *m_window = nullptr;
    std::shared_ptr<MpvCore> m_core;
    mpv_render_context *m_context = nullptr;
    bool m_needClear = true;
};

} // namespace mediakit
