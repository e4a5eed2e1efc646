#pragma once

#include "StreamCore/orvamedia.h"
#include "StreamCore/streamcore_global.h"

// The engine's settings given to IStreamCore::init, read by every player core as it is built.
class STREAMCORE_EXPORT Settings
{
public:
    // Created with the default settings on first use.
    static Settings *instance();
    // Destroys the instance; the next instance() starts again from the defaults.
    static void FreeInstance();

    void setOrvaMediaPlayerSettings(const OrvaMediaPlayerSettings &settings);
    const OrvaMediaPlayerSettings &getOrvaMediaPlayerSettings() const;

    virtual ~Settings();

private:
    Settings() = default;
    Settings(const Settings &) = delete;
    Settings &operator=(const Settings &) = delete;

    OrvaMediaPlayerSettings m_playerSettings;
};
