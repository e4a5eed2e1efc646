#pragma once

#include "MediaKit/mediakit_global.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <memory>
#include <mpv/client.h>
#include <mpv/render.h>

namespace loader {
class LocalLibrary;
}

namespace mediakit {

// Every libmpv call the media layer makes.
#define MEDIAKIT_MPV_ENTRY_POINTS(X)                                                                                   \
    X(mpv_client_api_version)                                                                                          \
    X(mpv_create)                                                                                                      \
    X(mpv_initialize)                                                                                                  \
    X(mpv_terminate_destroy)                                                                                           \
    X(mpv_set_option)                                                                                                  \
    X(mpv_set_property)                                                                                                \
    X(mpv_set_property_async)                                                                                          \
    X(mpv_get_property_async)                                                                                          \
    X(mpv_command_node_async)                                                                                          \
    X(mpv_observe_property)                                                                                            \
    X(mpv_request_log_messages)                                                                                        \
    X(mpv_set_wakeup_callback)                                                                                         \
    X(mpv_wait_event)                                                                                                  \
    X(mpv_error_string)                                                                                                \
    X(mpv_event_name)                                                                                                  \
    X(mpv_render_context_create)                                                                                       \
    X(mpv_render_context_free)                                                                                         \
    X(mpv_render_context_set_update_callback)                                                                          \
    X(mpv_render_context_update)                                                                                       \
    X(mpv_render_context_render)                                                                                       \
    X(mpv_render_context_get_info)

// libmpv, opened at run time instead of linked (see process()). Its codecs, filters and
// outputs are some two hundred shared objects: linked, the loader maps and binds them all before
// the first window, and every later symbol lookup of the process (GL drivers, Qt plug-ins, the
// HLS proxy's own process, which plays nothing) searches them too. Opened locally, they stay out
// of the process's global scope.
class MEDIAKIT_EXPORT MpvLibrary
{
public:
    struct EntryPoints
    {
#define MEDIAKIT_MPV_MEMBER(name) decltype(&::name) name = nullptr;
        MEDIAKIT_MPV_ENTRY_POINTS(MEDIAKIT_MPV_MEMBER)
#undef MEDIAKIT_MPV_MEMBER
    };

    // Opens `fileName` (a shared object name the loader finds, or a path) and takes every entry
    // point from it; a library without one of them, or of another client API generation than the
    // headers, is refused.
    explicit MpvLibrary(const QByteArray &fileName);
    ~MpvLibrary();
    MpvLibrary(const MpvLibrary &) = delete;
    MpvLibrary &operator=(const MpvLibrary &) = delete;

    bool isLoaded() const;
    // Why the library could not be used; empty when it was loaded.
    QString errorString() const { return m_error; }
    // Every pointer is set when the library was loaded, and none otherwise.
    const EntryPoints &entryPoints() const { return m_entryPoints; }

    // The libmpv of the client API generation the headers describe ("libmpv.so.2").
    static QByteArray defaultFileName();
    // The process's libmpv, opened by the first caller on any thread (preloadPlayerLibrary()
    // opens it ahead of the players); callers that come while it opens wait for that opening.
    // Kept open until the process ends.
    static const MpvLibrary &process();
    // The opening of process() ended, opened or not: process() returns at once.
    static bool processOpened();

private:
    std::unique_ptr<loader::LocalLibrary> m_library;
    QString m_error;
    EntryPoints m_entryPoints;
};

// Tells when the opening of the process's libmpv ended.
class MEDIAKIT_EXPORT MpvOpening : public QObject
{
    Q_OBJECT
public:
    static MpvOpening *instance();

signals:
    // Once, on the thread that opened the library: receivers must be queued, since a direct
    // one that called MpvLibrary::process() would wait for the opening it is part of.
    void ended();

private:
    MpvOpening() = default;
};

} // namespace mediakit
