#include "videoitemrenderer.h"

#include "mpvcore.h"
#include "rendersink.h"

#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions>
#include <QQuickWindow>
#include <mpv/render_gl.h>

namespace mediakit {

namespace {

void *procAddress(void *, const char *name)
{
    QOpenGLContext *context = QOpenGLContext::currentContext();
    return context ? reinterpret_cast<void *>(context->getProcAddress(QByteArray(name))) : nullptr;
}

void onMpvUpdate(void *ctx)
{
    static_cast<RenderSink *>(ctx)->requestUpdate();
}

} // namespace

VideoItemRenderer::VideoItemRenderer(std::shared_ptr<RenderSink> sink) : m_sink(std::move(sink)) {}

VideoItemRenderer::~VideoItemRenderer()
{
    // On the render thread with the context current: the render context goes before the
    // libmpv instance it belongs to (this may be its last owner).
    bind(nullptr);
}

QOpenGLFramebufferObject *VideoItemRenderer::createFramebufferObject(const QSize &size)
{
    m_needClear = true;
    return new QOpenGLFramebufferObject(size);
}

void VideoItemRenderer::synchronize(QQuickFramebufferObject *item)
{
    auto *video = static_cast<VideoItem *>(item);
    m_next = video->snapshot();
    m_window = video->window();
}

void VideoItemRenderer::bind(const std::shared_ptr<MpvCore> &core)
{
    if (m_context) {
        mpv_render_context_set_update_callback(m_context, nullptr, nullptr);
        mpv_render_context_free(m_context);
        m_context = nullptr;
    }
    if (m_core) {
        m_core->releaseRender(this);
        m_core.reset();
    }
    if (!core || !core->claimRender(this))
        return;
    mpv_opengl_init_params gl{procAddress, nullptr};
    mpv_render_param params[] = {
        {MPV_RENDER_PARAM_API_TYPE, const_cast<char *>(MPV_RENDER_API_TYPE_OPENGL)},
        {MPV_RENDER_PARAM_OPENGL_INIT_PARAMS, &gl},
        {MPV_RENDER_PARAM_INVALID, nullptr},
    };
    if (mpv_render_context_create(&m_context, core->handle(), params) < 0) {
        m_context = nullptr;
        core->releaseRender(this);
        return;
    }
    m_core = core;
    mpv_render_context_set_update_callback(m_context, onMpvUpdate, m_sink.get());
    m_sink->contextAttached();
}

void VideoItemRenderer::clear()
{
    QOpenGLFunctions *f = QOpenGLContext::currentContext()->functions();
    const QColor &c = m_next.background;
    f->glClearColor(c.redF(), c.greenF(), c.blueF(), c.alphaF());
    f->glClear(GL_COLOR_BUFFER_BIT);
    m_needClear = false;
}

void VideoItemRenderer::render()
{
    if (m_next.core != m_core || (m_next.core && !m_context))
        bind(m_next.core);
    if (!m_context || m_next.showBackground) {
        clear();
        return;
    }
    const uint64_t flags = mpv_render_context_update(m_context);
    if (!m_next.hasVideo) {
        // Nothing to show yet, or the player stopped and keeps its last picture.
        if (m_needClear)
            clear();
        return;
    }
    QOpenGLFramebufferObject *fbo = framebufferObject();
    mpv_opengl_fbo target{static_cast<int>(fbo->handle()), fbo->width(), fbo->height(), 0};
    int flipY = 0;
    mpv_render_param params[] = {
        {MPV_RENDER_PARAM_OPENGL_FBO, &target},
        {MPV_RENDER_PARAM_FLIP_Y, &flipY},
        {MPV_RENDER_PARAM_INVALID, nullptr},
    };
    mpv_render_context_render(m_context, params);
    m_needClear = false;
    if (m_window)
        m_window->resetOpenGLState();
    if (flags & MPV_RENDER_UPDATE_FRAME)
        m_sink->frameRendered();
}

} // namespace mediakit
