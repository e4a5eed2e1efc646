/*
 * Keeps one settings object, created on demand; the mutex guards the pointer to it, not the values
 * inside.
 */
#include "StreamCore/settings.h"

#include <mutex>

namespace {
std::mutex g_mutex;
Settings *g_instance = nullptr;
}

Settings *Settings::instance()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    if (!g_instance)
        g_instance = new Settings();
    return g_instance;
}

void Settings::FreeInstance()
{
    Settings *old = nullptr;
    {
        // Detached under the lock and deleted outside it; pointers and references obtained earlier
        // dangle afterwards.
        std::lock_guard<std::mutex> lock(g_mutex);
        old = g_instance;
        g_instance = nullptr;
    }
    delete old;
}

Settings::~Settings() = default;

void Settings::setOrvaMediaPlayerSettings(const OrvaMediaPlayerSettings &settings)
{
    m_playerSettings = settings;
}

const OrvaMediaPlayerSettings &Settings::getOrvaMediaPlayerSettings() const
{
    return m_playerSettings;
}
