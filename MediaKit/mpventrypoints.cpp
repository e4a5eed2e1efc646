// The libmpv calls of the media layer, passed on to the library MpvLibrary opened, so that the
// rest of the layer calls libmpv as if it were linked. mpvlocal.map keeps these out of MediaKit's
// exports: nothing outside the layer may find them.
//
// Every call but mpv_create comes after a successful mpv_create: it takes the handle, or an
// event or error code of one. So only mpv_create checks that the library is there.

#include "MediaKit/mpvlibrary.h"

#include <mpv/render_gl.h>

using mediakit::MpvLibrary;

namespace {

const MpvLibrary::EntryPoints &mpv()
{
    return MpvLibrary::process().entryPoints();
}

} // namespace

extern "C" {

mpv_handle *mpv_create(void)
{
    return MpvLibrary::process().isLoaded() ? mpv().mpv_create() : nullptr;
}

int mpv_initialize(mpv_handle *ctx)
{
    return mpv().mpv_initialize(ctx);
}

void mpv_terminate_destroy(mpv_handle *ctx)
{
    mpv().mpv_terminate_destroy(ctx);
}

int mpv_set_option(mpv_handle *ctx, const char *name, mpv_format format, void *data)
{
    return mpv().mpv_set_option(ctx, name, format, data);
}

int mpv_set_property(mpv_handle *ctx, const char *name, mpv_format format, void *data)
{
    return mpv().mpv_set_property(ctx, name, format, data);
}

int mpv_set_property_async(mpv_handle *ctx, uint64_t reply_userdata, const char *name, mpv_format format, void *data)
{
    return mpv().mpv_set_property_async(ctx, reply_userdata, name, format, data);
}

int mpv_get_property_async(mpv_handle *ctx, uint64_t reply_userdata, const char *name, mpv_format format)
{
    return mpv().mpv_get_property_async(ctx, reply_userdata, name, format);
}

int mpv_command_node_async(mpv_handle *ctx, uint64_t reply_userdata, mpv_node *args)
{
    return mpv().mpv_command_node_async(ctx, reply_userdata, args);
}

int mpv_observe_property(mpv_handle *ctx, uint64_t reply_userdata, const char *name, mpv_format format)
{
    return mpv().mpv_observe_property(ctx, reply_userdata, name, format);
}

int mpv_request_log_messages(mpv_handle *ctx, const char *min_level)
{
    return mpv().mpv_request_log_messages(ctx, min_level);
}

void mpv_set_wakeup_callback(mpv_handle *ctx, void (*cb)(void *d), void *d)
{
    mpv().mpv_set_wakeup_callback(ctx, cb, d);
}

mpv_event *mpv_wait_event(mpv_handle *ctx, double timeout)
{
    return mpv().mpv_wait_event(ctx, timeout);
}

const char *mpv_error_string(int error)
{
    return mpv().mpv_error_string(error);
}

const char *mpv_event_name(mpv_event_id event)
{
    return mpv().mpv_event_name(event);
}

int mpv_render_context_create(mpv_render_context **res, mpv_handle *ctx, mpv_render_param *params)
{
    return mpv().mpv_render_context_create(res, ctx, params);
}

void mpv_render_context_free(mpv_render_context *ctx)
{
    mpv().mpv_render_context_free(ctx);
}

void mpv_render_context_set_update_callback(mpv_render_context *ctx, mpv_render_update_fn callback,
                                            void *callback_ctx)
{
    mpv().mpv_render_context_set_update_callback(ctx, callback, callback_ctx);
}

uint64_t mpv_render_context_update(mpv_render_context *ctx)
{
    return mpv().mpv_render_context_update(ctx);
}

int mpv_render_context_render(mpv_render_context *ctx, mpv_render_param *params)
{
    return mpv().mpv_render_context_render(ctx, params);
}

int mpv_render_context_get_info(mpv_render_context *ctx, mpv_render_param param)
{
    return mpv().mpv_render_context_get_info(ctx, param);
}

} // extern "C"
