#include "OrvaMain/e2e/x11keyboard.h"

#include <QStringList>
#include <QVector>

#include <algorithm>
#include <cmath>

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

// A hand's pace: a mouse reports about 125 times a second, and a brisk move covers some
// 1500 pixels a second; a long way is crossed in larger steps, within a third of a second.
constexpr int kReportMs = 8;
constexpr int kStepPx = 12;
constexpr int kMostReports = 40;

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

int X11Keyboard::click(int x, int y) const
{
    if (!hasXTest())
        return -1;
    // The pointer travels there as a hand moves it, one report of the mouse at a time, so what
    // lies on the way and at the spot reacts to it before the press. The display server spaces
    // the reports; this thread goes on meanwhile, and the program sees them as they come.
    Window root = 0;
    Window child = 0;
    int fromX = x;
    int fromY = y;
    int windowX = 0;
    int windowY = 0;
    unsigned int buttons = 0;
    XQueryPointer(m_display, DefaultRootWindow(m_display), &root, &child, &fromX, &fromY, &windowX, &windowY, &buttons);
    const double distance = std::hypot(x - fromX, y - fromY);
    const int reports = std::clamp(int(std::ceil(distance / kStepPx)), 1, kMostReports);
    for (int i = 1; i <= reports; ++i)
        XTestFakeMotionEvent(m_display, -1, fromX + (x - fromX) * i / reports, fromY + (y - fromY) * i / reports,
                             kReportMs);
    XTestFakeButtonEvent(m_display, Button1, True, kReportMs);
    XTestFakeButtonEvent(m_display, Button1, False, kReportMs);
    XFlush(m_display);
    return (reports + 2) * kReportMs;
}
