#pragma once

#include <QString>

typedef struct _XDisplay Display;

// The keyboard of the X display, as a user's hands and a window manager use it: a key goes
// through the display server to the window that has the keyboard, never straight to an item.
class X11Keyboard
{
public:
    X11Keyboard();
    ~X11Keyboard();
    X11Keyboard(const X11Keyboard &) = delete;
    X11Keyboard &operator=(const X11Keyboard &) = delete;

    bool isOpen() const { return m_display != nullptr; }
    // What follows a click in `window`: its top-level window raised, as a window manager does,
    // and the keyboard given to `window` (the top-level itself or one inside it).
    void focus(unsigned long topLevel, unsigned long window) const;
    // Presses and releases the keys of a chord such as "space", "Escape" or "Alt+Right" (X key
    // names, joined by "+", modifiers first); false when the display has no such key.
    bool press(const QString &chord) const;

private:
    Display *m_display = nullptr;
};
