#pragma once

#include "Common/base/common_global.h"

#include <QByteArray>
#include <QString>
#include <curl/curl.h>
#include <memory>

namespace loader {
class LocalLibrary;
}

// Every libcurl call the program makes.
#define ORVA_CURL_ENTRY_POINTS(X)                                                                                      \
    X(curl_global_init)                                                                                                \
    X(curl_global_cleanup)                                                                                             \
    X(curl_easy_init)                                                                                                  \
    X(curl_easy_cleanup)                                                                                               \
    X(curl_easy_setopt)                                                                                                \
    X(curl_easy_perform)                                                                                               \
    X(curl_easy_getinfo)                                                                                               \
    X(curl_easy_strerror)                                                                                              \
    X(curl_easy_send)                                                                                                  \
    X(curl_easy_recv)                                                                                                  \
    X(curl_multi_init)                                                                                                 \
    X(curl_multi_cleanup)                                                                                              \
    X(curl_multi_setopt)                                                                                               \
    X(curl_multi_add_handle)                                                                                           \
    X(curl_multi_remove_handle)                                                                                        \
    X(curl_multi_socket_action)                                                                                        \
    X(curl_multi_info_read)                                                                                            \
    X(curl_slist_append)                                                                                               \
    X(curl_slist_free_all)                                                                                             \
    X(curl_url)                                                                                                        \
    X(curl_url_cleanup)                                                                                                \
    X(curl_url_set)                                                                                                    \
    X(curl_url_get)                                                                                                    \
    X(curl_free)

// libcurl, opened at run time instead of linked. Linked, it and the TLS, SSH, LDAP and RTMP
// libraries it needs were loaded and set up before main: some 20 ms of every start, before
// anything of the window. Opened by the first transfer, on the thread that makes it, they load
// while the window builds.
class ORVACOMMON_EXPORT CurlLibrary
{
public:
    struct EntryPoints
    {
#define ORVA_CURL_MEMBER(name) decltype(&::name) name = nullptr;
        ORVA_CURL_ENTRY_POINTS(ORVA_CURL_MEMBER)
#undef ORVA_CURL_MEMBER
    };

    // Opens `fileName` (a shared object name the loader finds, or a path), takes every entry
    // point from it and sets libcurl up; a library without one of them is refused.
    explicit CurlLibrary(const QByteArray &fileName);
    ~CurlLibrary();
    CurlLibrary(const CurlLibrary &) = delete;
    CurlLibrary &operator=(const CurlLibrary &) = delete;

    bool isLoaded() const
    {
        return m_loaded;
    }
    // Why the library could not be used; empty when it was loaded.
    QString errorString() const
    {
        return m_error;
    }
    // Every pointer is set when the library was loaded, and none otherwise.
    const EntryPoints &entryPoints() const
    {
        return m_entryPoints;
    }

    // libcurl's name since its binary interface last changed (7.16).
    static QByteArray defaultFileName()
    {
        return QByteArrayLiteral("libcurl.so.4");
    }
    // The process's libcurl, opened by the first caller on any thread; callers that come while
    // it opens wait for that opening. Kept open and set up until the process ends: other threads
    // may be in a transfer while it exits.
    static const CurlLibrary &process();

private:
    std::unique_ptr<loader::LocalLibrary> m_library;
    bool m_loaded = false;
    QString m_error;
    EntryPoints m_entryPoints;
};
