#include "OrvaMain/e2e/x11keyboard.h"

#include <QStringList>
#include <QVector>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace {

// A key of a chord by its X name; the modifiers also by the names Qt writes them with.
KeySym keySym(const QString &name)
{
    const QString xName = name == QLatin1String("Ctrl")    ? QStringLiteral("Control_L")
                          : name == QLatin1String("Alt")   ? QStringLiteral("Alt_L")
                          : name == QLatin1String("Shift") ? QStringLiteral("Shift_L")
                                                           : name;
    return XStringToKeysym(xName.toLatin1().constData());
}

} // namespace

X11Keyboard::X11Keyboard()
    : m_display(XOpenDisplay(nullptr))
{
}

X11Keyboard::~X11Keyboard()
{
    if (m_display)
        XCloseDisplay(m_display);
}

void X11Keyboard::focus(unsigned long topLevel, unsigned long window) const
{
    if (!m_display)
        return;
    XRaiseWindow(m_display, topLevel);
    XSetInputFocus(m_display, window, RevertToParent, CurrentTime);
    XSync(m_display, False);
}

bool X11Keyboard::hasXTest() const
{
    int eventBase = 0;
    int errorBase = 0;
    int major = 0;
    int minor = 0;
    return m_display && XTestQueryExtension(m_display, &eventBase, &errorBase, &major, &minor);
}

bool X11Keyboard::press(const QString &chord) const
{
    if (!hasXTest())
        return false;
    QVector<KeyCode> codes;
    for (const QString &name : chord.split(QLatin1Char('+'))) {
        const KeySym symbol = keySym(name);
        const KeyCode code = symbol == NoSymbol ? 0 : XKeysymToKeycode(m_display, symbol);
        if (code == 0)
            return false;
        codes << code;
    }
    for (KeyCode code : codes)
        XTestFakeKeyEvent(m_display, code, True, CurrentTime);
    for (int i = codes.size() - 1; i >= 0; --i)
        XTestFakeKeyEvent(m_display, codes[i], False, CurrentTime);
    XSync(m_display, False);
    return true;
}

bool X11Keyboard::move(int x, int y) const
{
    if (!hasXTest())
        return false;
    XTestFakeMotionEvent(m_display, -1, x, y, CurrentTime);
    XSync(m_display, False);
    return true;
}

bool X11Keyboard::click(int x, int y) const
{
    // The pointer arrives first, as a hand moves it: hover reactions come before the press.
    if (!move(x, y))
        return false;
    XTestFakeButtonEvent(m_display, Button1, True, CurrentTime);
    XTestFakeButtonEvent(m_display, Button1, False, CurrentTime);
    XSync(m_display, False);
    return true;
}
