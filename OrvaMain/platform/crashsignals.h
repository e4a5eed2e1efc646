#pragma once

// A fatal signal (SIGABRT, SIGILL, SIGSEGV, SIGFPE, SIGBUS) writes one line to standard
// error and ends the process by that same signal, so the parent sees the real cause.
void installCrashSignalHandlers();

// A closed peer must not end the program: writes to it fail with EPIPE instead.
void ignoreBrokenPipes();
