#pragma once

#include <QString>
#include <functional>
#include <memory>

// A key chord the desktop hands to the program whichever window has the keyboard, the program's
// own or another's, for as long as the program runs.
class IGlobalHotKey
{
public:
    virtual ~IGlobalHotKey() = default;
    // Takes `chord` ("ALT+L", "CTRL+F5", "SPACE": the settings dialog's texts) in place of the
    // chord held before; `pressed` runs on the main thread at each press. False when the chord
    // cannot be read or the desktop refused it (another program holds it); nothing is held then.
    virtual bool bind(const QString &chord, std::function<void()> pressed) = 0;
    // Lets the chord go; pressing it reaches the focused window again.
    virtual void release() = 0;
};

// The X display's key grab when the program runs on X; elsewhere one that binds nothing.
std::unique_ptr<IGlobalHotKey> createGlobalHotKey();
