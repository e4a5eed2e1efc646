#pragma once

// The timeline of a play, for finding out where the time from a click to the first picture
// goes. ORVA_PLAY_TRACE in the environment names a file; every process of the program appends
// one line a step to it: the wall clock in microseconds, the process, the thread (name/id) and
// the step.
// The variable is read once; without it a step costs one test of a flag.
//
// Header only, so that the media layer, which links nothing of the program's own, marks its
// steps in the same file.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

namespace playtrace {

namespace detail {

inline int file()
{
    static const int fd = [] {
        const char *path = std::getenv("ORVA_PLAY_TRACE");
        return path && *path ? ::open(path, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600) : -1;
    }();
    return fd;
}

} // namespace detail

inline bool on()
{
    return detail::file() >= 0;
}

// `detail` is free text on the same line (no line breaks).
inline void mark(const char *step, const char *detail = nullptr)
{
    const int fd = detail::file();
    if (fd < 0)
        return;
    timespec now;
    clock_gettime(CLOCK_REALTIME, &now);
    char thread[16] = "?";
    pthread_getname_np(pthread_self(), thread, sizeof thread);
    for (char *c = thread; *c; ++c) {
        if (*c == ' ')
            *c = '_';
    }
    char line[512];
    int n = std::snprintf(line, sizeof line, "%lld %d %s/%d %s%s%s\n",
                          static_cast<long long>(now.tv_sec) * 1000000 + now.tv_nsec / 1000, int(getpid()),
                          thread, int(gettid()), step, detail ? " " : "", detail ? detail : "");
    if (n <= 0)
        return;
    if (n >= int(sizeof line)) {
        n = int(sizeof line);
        line[n - 1] = '\n';
    }
    // One write a line: the processes' lines interleave whole.
    [[maybe_unused]] const ssize_t written = ::write(fd, line, size_t(n));
}

} // namespace playtrace
