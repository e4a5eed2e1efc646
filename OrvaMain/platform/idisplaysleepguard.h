#pragma once

#include <QtGlobal>
#include <memory>

// Keeps the display from sleeping while a media plays. Results are 0 for success, any
// other value for a failure, as the operating system's power calls answer.
class IDisplaySleepGuard
{
public:
    struct Taken
    {
        int result = 0;
        quint32 cookie = 0; // what release() gives back; meaningful only with result 0
    };

    virtual ~IDisplaySleepGuard() = default;
    virtual Taken take() = 0;
    virtual int release(quint32 cookie) = 0;
    // Tells the system the user is active, so that it does not go idle.
    virtual void pokeActivity() = 0;
};

// The desktop's screen-saver service on the session bus; without a session bus or without
// that service, a guard that does nothing and answers every call with a failure.
std::unique_ptr<IDisplaySleepGuard> createDisplaySleepGuard();
