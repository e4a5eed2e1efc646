#include "MediaKit/videoitemrenderer.h"

#include "Common/trace/playtrace.h"
#include "MediaKit/mpvcore.h"
#include "MediaKit/rendersink.h"

#include <QOpenGLContext>
#include <QOpenGLExtraFunctions>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions>
#include <QQuickWindow>
#include <cmath>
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

// libmpv's own way up for a framebuffer object: its first row is the picture's top, as a
// window's framebuffer holds its rows in memory.
void draw(mpv_render_context *context, QOpenGLFramebufferObject *fbo)
{
    mpv_opengl_fbo target{static_cast<int>(fbo->handle()), fbo->width(), fbo->height(), 0};
    mpv_render_param params[] = {
        {MPV_RENDER_PARAM_OPENGL_FBO, &target},
        {MPV_RENDER_PARAM_INVALID, nullptr},
    };
    mpv_render_context_render(context, params);
}

// Keeps the framebuffer's pixels in the byte order of a window's (BGRA). With that and the rows
// in the window's order, a software renderer copies the picture into the window row by row
// instead of drawing it through a shader, which costs as much as libmpv's drawing of it.
void storeInWindowByteOrder(QOpenGLFramebufferObject &fbo)
{
    QOpenGLContext *context = QOpenGLContext::currentContext();
    if (context->isOpenGLES())
        return;
    QOpenGLFunctions *f = context->functions();
    f->glBindTexture(GL_TEXTURE_2D, fbo.texture());
    f->glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, fbo.width(), fbo.height(), 0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
    f->glBindTexture(GL_TEXTURE_2D, 0);
}

} // namespace

VideoItemRenderer::VideoItemRenderer(std::shared_ptr<RenderSink> sink) : m_sink(std::move(sink))
{
    setFlag(UsePreprocess, true);
    playtrace::mark("video renderer");
}

VideoItemRenderer::~VideoItemRenderer()
{
    // On the render thread with the context current: each render context goes before the
    // libmpv instance it belongs to (this may be that instance's last owner).
    for (Context &c : m_contexts)
        release(c);
}

void VideoItemRenderer::synchronize(VideoItem *item)
{
    m_next = item->snapshot();
    m_window = item->window();
    const qreal ratio = m_window ? m_window->effectiveDevicePixelRatio() : 1.0;
    m_size = QSize(qMax(1, qRound(item->width() * ratio)), qMax(1, qRound(item->height() * ratio)));
    m_rect = QRectF(0, 0, item->width(), item->height());
    m_drawPending = true;
}

void VideoItemRenderer::preprocess()
{
    if (!m_drawPending)
        return;
    m_drawPending = false;
    ensureFramebuffer();
    drawVideo();
}

void VideoItemRenderer::ensureFramebuffer()
{
    if (m_fbo && m_fbo->size() == m_size)
        return;
    playtrace::mark("video framebuffer");
    m_fbo = std::make_unique<QOpenGLFramebufferObject>(m_size);
    storeInWindowByteOrder(*m_fbo);
    m_needClear = true;
}

void VideoItemRenderer::render(const RenderState *state)
{
    if (!m_fbo)
        return;
    QOpenGLExtraFunctions *f = QOpenGLContext::currentContext()->extraFunctions();
    // Where the item lies in the target, in its pixels: the scene's own transform, then the
    // viewport the scene set for the whole target.
    GLint viewport[4] = {0, 0, 0, 0};
    f->glGetIntegerv(GL_VIEWPORT, viewport);
    const QMatrix4x4 toTarget = *state->projectionMatrix() * *matrix();
    const QPointF topLeft = toTarget.map(m_rect.topLeft());
    const QPointF bottomRight = toTarget.map(m_rect.bottomRight());
    auto pixel = [](qreal ndc, GLint origin, GLint extent) { return qRound(origin + (ndc + 1) / 2 * extent); };
    const int left = pixel(topLeft.x(), viewport[0], viewport[2]);
    const int right = pixel(bottomRight.x(), viewport[0], viewport[2]);
    const int top = pixel(topLeft.y(), viewport[1], viewport[3]);
    const int bottom = pixel(bottomRight.y(), viewport[1], viewport[3]);
    const bool oneToOne = right - left == m_fbo->width() && std::abs(top - bottom) == m_fbo->height();
    f->glBindFramebuffer(GL_READ_FRAMEBUFFER, m_fbo->handle());
    // The framebuffer's first row, the picture's top, goes to the item's top.
    f->glBlitFramebuffer(0, 0, m_fbo->width(), m_fbo->height(), left, top, right, bottom, GL_COLOR_BUFFER_BIT,
                         oneToOne ? GL_NEAREST : GL_LINEAR);
}

QSGRenderNode::StateFlags VideoItemRenderer::changedStates() const
{
    // The blit binds the framebuffer read from; the scene binds its target again.
    return RenderTargetState;
}

QSGRenderNode::RenderingFlags VideoItemRenderer::flags() const
{
    return BoundedRectRendering | OpaqueRendering;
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

void VideoItemRenderer::drawVideo()
{
    updateContexts();

    mpv_render_context *shown = m_next.core ? contextFor(m_next.core) : nullptr;
    const bool showVideo = shown && !m_next.showBackground && !m_next.keepPicture;
    // Every frame not drawn into the picture is taken all the same: libmpv waits for each one,
    // up to 200 ms, a stopped player's last one before it closes its output too.
    bool drewElsewhere = false;
    for (const Context &c : qAsConst(m_contexts)) {
        if ((showVideo && c.context == shown) || !(mpv_render_context_update(c.context) & MPV_RENDER_UPDATE_FRAME))
            continue;
        if (!m_scratch)
            m_scratch = std::make_unique<QOpenGLFramebufferObject>(QSize(16, 16));
        draw(c.context, m_scratch.get());
        drewElsewhere = true;
    }
    if (drewElsewhere && m_window)
        m_window->resetOpenGLState();
    m_fbo->bind();

    if (!showVideo) {
        // The background, or the last picture as it stands.
        if (!shown || m_next.showBackground || m_needClear)
            clear();
        return;
    }
    // Never hold libmpv waiting: it counts on its first frame being drawn before it plays on.
    const uint64_t flags = mpv_render_context_update(shown);
    // A new picture of the video, not a redraw of the last one or of the background.
    bool newFrame = false;
    if (flags & MPV_RENDER_UPDATE_FRAME) {
        mpv_render_frame_info info{};
        mpv_render_param query{MPV_RENDER_PARAM_NEXT_FRAME_INFO, &info};
        newFrame = mpv_render_context_get_info(shown, query) >= 0 && (info.flags & MPV_RENDER_FRAME_INFO_PRESENT)
                   && !(info.flags & MPV_RENDER_FRAME_INFO_REDRAW);
    }
    draw(shown, m_fbo.get());
    m_needClear = false;
    if (m_window)
        m_window->resetOpenGLState();
    if (newFrame) {
        playtrace::mark("frame drawn");
        m_sink->frameRendered();
    }
}

} // namespace mediakit
