// The libcurl calls of a library of the program, passed on to the library CurlLibrary opened, so
// that the code calls libcurl as if it were linked. curllocal.map keeps these out of the
// library's exports, so that nothing else in the process (a test linking libcurl itself) binds
// to them instead of to libcurl.
//
// The calls that come first, without a handle of libcurl's (an easy handle, a URL handle, a list
// being started), check that the library is there; every other call takes such a handle.

#include "Common/nettool/curllibrary.h"

#include <cstdarg>

namespace {

const CurlLibrary::EntryPoints &curl()
{
    return CurlLibrary::process().entryPoints();
}

bool loaded()
{
    return CurlLibrary::process().isLoaded();
}

// libcurl reads an option's value by the type its number's range gives, and so does this.
using AnyFunction = void (*)();

} // namespace

extern "C" {

CURL *curl_easy_init(void)
{
    return loaded() ? curl().curl_easy_init() : nullptr;
}

void curl_easy_cleanup(CURL *curl_handle)
{
    curl().curl_easy_cleanup(curl_handle);
}

CURLcode curl_easy_setopt(CURL *curl_handle, CURLoption option, ...)
{
    va_list arguments;
    va_start(arguments, option);
    CURLcode result;
    if (option < CURLOPTTYPE_OBJECTPOINT)
        result = curl().curl_easy_setopt(curl_handle, option, va_arg(arguments, long));
    else if (option < CURLOPTTYPE_FUNCTIONPOINT)
        result = curl().curl_easy_setopt(curl_handle, option, va_arg(arguments, void *));
    else if (option < CURLOPTTYPE_OFF_T)
        result = curl().curl_easy_setopt(curl_handle, option, va_arg(arguments, AnyFunction));
    else if (option < CURLOPTTYPE_BLOB)
        result = curl().curl_easy_setopt(curl_handle, option, va_arg(arguments, curl_off_t));
    else
        result = curl().curl_easy_setopt(curl_handle, option, va_arg(arguments, void *));
    va_end(arguments);
    return result;
}

CURLcode curl_easy_perform(CURL *curl_handle)
{
    return curl().curl_easy_perform(curl_handle);
}

CURLcode curl_easy_getinfo(CURL *curl_handle, CURLINFO info, ...)
{
    // Every information is written through the one pointer that follows.
    va_list arguments;
    va_start(arguments, info);
    const CURLcode result = curl().curl_easy_getinfo(curl_handle, info, va_arg(arguments, void *));
    va_end(arguments);
    return result;
}

const char *curl_easy_strerror(CURLcode code)
{
    return loaded() ? curl().curl_easy_strerror(code) : "libcurl could not be opened";
}

CURLcode curl_easy_send(CURL *curl_handle, const void *buffer, size_t length, size_t *sent)
{
    return curl().curl_easy_send(curl_handle, buffer, length, sent);
}

CURLcode curl_easy_recv(CURL *curl_handle, void *buffer, size_t length, size_t *received)
{
    return curl().curl_easy_recv(curl_handle, buffer, length, received);
}

curl_slist *curl_slist_append(curl_slist *list, const char *text)
{
    return loaded() ? curl().curl_slist_append(list, text) : nullptr;
}

void curl_slist_free_all(curl_slist *list)
{
    curl().curl_slist_free_all(list);
}

CURLU *curl_url(void)
{
    return loaded() ? curl().curl_url() : nullptr;
}

void curl_url_cleanup(CURLU *handle)
{
    curl().curl_url_cleanup(handle);
}

CURLUcode curl_url_set(CURLU *handle, CURLUPart part, const char *content, unsigned int flags)
{
    return curl().curl_url_set(handle, part, content, flags);
}

CURLUcode curl_url_get(CURLU *handle, CURLUPart part, char **content, unsigned int flags)
{
    return curl().curl_url_get(handle, part, content, flags);
}

void curl_free(void *pointer)
{
    curl().curl_free(pointer);
}

} // extern "C"
