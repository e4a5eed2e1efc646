#pragma once

#include "OrvaHlsProxy/dic.h"

#include <QString>

// A GET that holds the caller at most `timeoutMs`. A caller on a thread with an event loop (the
// proxy's server) makes the request on that thread and goes on serving the loop's events
// meanwhile, so what it handles may be entered again from there; for any other caller the
// proxy's loop thread does the network work. Always 0; the outcome is
// result's "code": 0 success, 1 network or HTTP error, 2 time limit (then result holds only "code" and "message", and a
// late reply changes nothing). An answer larger than kSimpleGetLimitBytes is a network error too: what the proxy
// fetches this way (playlists) is never more than a few hundred kilobytes.
int SimpleGet(const QString &url, Dic &result, int timeoutMs);
constexpr qint64 kSimpleGetLimitBytes = 4 * 1024 * 1024;
