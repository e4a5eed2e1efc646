#pragma once

#include <QString>

typedef struct _XDisplay Display;

// The keyboard and the pointer of the X display, as a user's hands and a window manager use
// them: a key goes through the display server to the window that has the keyboard, a click to
// the window seen at its spot, never straight to an item.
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
    // Moves the pointer to the spot of the screen along the way a hand takes, and clicks the left
    // button there. It returns at once, with the milliseconds the display server takes to send it
    // all (a third of a second at most; a later call of this keyboard comes after it), or -1 when
    // the display cannot.
    int click(int x, int y) const;
    // Moves the pointer to the spot of the screen; false when the display has no XTest.
    bool move(int x, int y) const;

private:
    bool hasXTest() const;

    Display *m_display = nullptr;
};
