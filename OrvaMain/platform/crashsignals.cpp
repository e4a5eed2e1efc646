#include "OrvaMain/platform/crashsignals.h"

#include <csignal>
#include <cstring>
#include <initializer_list>
#include <unistd.h>

namespace {

// Only async-signal-safe calls: the text is built by hand and written with write(2).
void onFatalSignal(int signal)
{
    char line[48] = "Orva: fatal signal ";
    size_t length = std::strlen(line);
    char digits[12];
    int count = 0;
    unsigned value = static_cast<unsigned>(signal);
    do {
        digits[count++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0 && count < 11);
    while (count > 0)
        line[length++] = digits[--count];
    line[length++] = '\n';
    ssize_t ignored = ::write(STDERR_FILENO, line, length);
    (void)ignored;
    // SA_RESETHAND has restored the default action: this ends the process by the signal.
    ::raise(signal);
}

} // namespace

void installCrashSignalHandlers()
{
    struct sigaction action;
    std::memset(&action, 0, sizeof(action));
    action.sa_handler = onFatalSignal;
    action.sa_flags = SA_RESETHAND | SA_NODEFER;
    sigemptyset(&action.sa_mask);
    for (int signal : {SIGABRT, SIGILL, SIGSEGV, SIGFPE, SIGBUS})
        ::sigaction(signal, &action, nullptr);
}

void ignoreBrokenPipes()
{
    ::signal(SIGPIPE, SIG_IGN);
}
