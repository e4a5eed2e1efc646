/*
 * Shares one process-wide flag between threads through an atomic, with no lock, and registers
 * value types with Qt's meta-object system.
 */
#include "MediaKit/mediatypes.h"

#include "MediaKit/playererror.h"

namespace mediakit {

namespace {
std::atomic<bool> g_stopShowBackground{false};
}

void setStopShowBackground(bool show)
{
    g_stopShowBackground.store(show);
}

bool stopShowBackground()
{
    return g_stopShowBackground.load();
}

void registerMetaTypes()
{
    // Qt can look up a queued argument's type by this text, so it carries the namespace.
    qRegisterMetaType<mediakit::MediaStatus>("mediakit::MediaStatus");
    qRegisterMetaType<mediakit::BitrateInfo>("mediakit::BitrateInfo");
    qRegisterMetaType<mediakit::PlayerError>("mediakit::PlayerError");
}

} // namespace mediakit
