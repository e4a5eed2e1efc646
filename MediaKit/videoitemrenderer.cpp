#include "MediaKit/videoitemrenderer.h"

#include "Common/trace/playtrace.h"
#include "MediaKit/mpvcore.h"
#include "MediaKit/rendersink.h"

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

void draw(mpv_render_context *context, QOpenGLFramebufferObject *fbo)
{
    mpv_opengl_fbo target{static_cast<int>(fbo->handle()), fbo->width(), fbo->height(), 0};
    int flipY = 0;
    mpv_render_param params[] = {
        {MPV_RENDER_PARAM_OPENGL_FBO, &target},
        {MPV_RENDER_PARAM_FLIP_Y, &flipY},
        {MPV_RENDER_PARAM_INVALID, nullptr},
    };
    mpv_render_context_render(context, params);
}

} // namespace

VideoItemRenderer::VideoItemRenderer(std::shared_ptr<RenderSink> sink) : m_sink(std::move(sink))
{
    playtrace::mark("video renderer");
}

VideoItemRenderer::~VideoItemRenderer()
{
    // On the render thread with the context current: each render context goes before the
    // libmpv instance it belongs to (this may be that instance's last owner).
    for (Context &c : m_contexts)
        release(c);
}

QOpenGLFramebufferObject *VideoItemRenderer::createFramebufferObject(const QSize &size)
{
    playtrace::mark("video framebuffer");
    m_needClear = true;
    return new QOpenGLFramebufferObject(size);
}

void VideoItemRenderer::synchronize(QQuickFramebufferObject *item)
{
    auto *video = static_cast<VideoItem *>(item);
    m_next = video->snapshot();
    m_window = video->window();
}

void VideoItemRenderer::release(Context &c)
{
    if (c.context) {
        mpv_render_context_set_update_callback(c.context, nullptr, nullptr);
        mpv_render_context_free(c.context);
        c.context = nullptr;
    }
    if (c.core) {
        c.core->releaseRender(this);
        c.core.reset();
    }
}

void VideoItemRenderer::updateContexts()
{
    QList<std::shared_ptr<MpvCore>> wanted = m_next.otherCores;
    if (m_next.core)
        wanted.prepend(m_next.core);
    for (int i = m_contexts.size() - 1; i >= 0; --i) {
        if (!wanted.contains(m_contexts.at(i).core)) {
            release(m_contexts[i]);
            m_contexts.removeAt(i);
        }
    }
    bool attached = false;
    for (const std::shared_ptr<MpvCore> &core : qAsConst(wanted)) {
        if (contextFor(core) || !core->claimRender(this))
            continue;
        mpv_opengl_init_params gl{procAddress, nullptr};
        mpv_render_param params[] = {
            {MPV_RENDER_PARAM_API_TYPE, const_cast<char *>(MPV_RENDER_API_TYPE_OPENGL)},
            {MPV_RENDER_PARAM_OPENGL_INIT_PARAMS, &gl},
            {MPV_RENDER_PARAM_INVALID, nullptr},
        };
        Context c;
        playtrace::mark("render context begins");
        const int created = mpv_render_context_create(&c.context, core->handle(), params);
        playtrace::mark("render context ends");
        if (created < 0) {
            core->releaseRender(this);
            continue;
        }
        c.core = core;
        mpv_render_context_set_update_callback(c.context, onMpvUpdate, m_sink.get());
        m_contexts.append(c);
        attached = true;
    }
    if (attached)
        m_sink->contextAttached();
}

mpv_render_context *VideoItemRenderer::contextFor(const std::shared_ptr<MpvCore> &core) const
{
    for (const Context &c : m_contexts) {
        if (c.core == core)
            return c.context;
    }
    return nullptr;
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
    updateContexts();

    // The players not shown: take their new frames so that they do not wait for us.
    bool drewElsewhere = false;
    for (const Context &c : qAsConst(m_contexts)) {
        if (c.core == m_next.core || !(mpv_render_context_update(c.context) & MPV_RENDER_UPDATE_FRAME))
            continue;
        if (!m_scratch)
            m_scratch = std::make_unique<QOpenGLFramebufferObject>(QSize(16, 16));
        draw(c.context, m_scratch.get());
        drewElsewhere = true;
    }
    if (drewElsewhere) {
        framebufferObject()->bind();
        if (m_window)
            m_window->resetOpenGLState();
        framebufferObject()->bind();
    }

    mpv_render_context *shown = m_next.core ? contextFor(m_next.core) : nullptr;
    if (!shown || m_next.showBackground) {
        clear();
        return;
    }
    // Never hold libmpv waiting: it counts on its first frame being drawn before it plays on.
    const uint64_t flags = mpv_render_context_update(shown);
    if (m_next.keepPicture) {
        if (m_needClear)
            clear();
        return;
    }
    // A new picture of the video, not a redraw of the last one or of the background.
    bool newFrame = false;
    if (flags & MPV_RENDER_UPDATE_FRAME) {
        mpv_render_frame_info info{};
        mpv_render_param query{MPV_RENDER_PARAM_NEXT_FRAME_INFO, &info};
        newFrame = mpv_render_context_get_info(shown, query) >= 0 && (info.flags & MPV_RENDER_FRAME_INFO_PRESENT)
                   && !(info.flags & MPV_RENDER_FRAME_INFO_REDRAW);
    }
    draw(shown, framebufferObject());
    m_needClear = false;
    if (m_window)
        m_window->resetOpenGLState();
    if (newFrame) {
        playtrace::mark("frame drawn");
        m_sink->frameRendered();
    }
}

} // namespace mediakit
