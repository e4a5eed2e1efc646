#pragma once

#include <chrono>
#include <vector>

// The proxy child's whole life: watches its parents, serves until one of them is gone, and
// returns. A child without a valid "-mainPID=" (a decimal number above 1) returns at once.
int runHlsProxy(int argc, char **argv);

// Hooks for the test host, set before runHlsProxy; the program itself sets none.
struct HlsProxyHooks {
    // How often the parent is asked for where the kernel cannot tell its end at once.
    std::chrono::milliseconds watchdogPeriod{250};
    int cleanupIntervalMs = 10000;
    std::chrono::microseconds stoppedIdle{15000000};
    std::chrono::microseconds activeIdle{1800000000};
};
void SetHlsProxyHooks(const HlsProxyHooks &hooks);

// The parent ids the arguments name, or nothing when one is missing or not a valid id.
std::vector<long> ParentPids(int argc, char **argv);
