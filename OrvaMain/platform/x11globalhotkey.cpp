// The boss key on X: a passive grab of the chord on the root window, through a display
// connection of its own, so that the press reaches the program whichever window is focused.
#include "OrvaMain/platform/hotkeychord.h"
#include "OrvaMain/platform/iglobalhotkey.h"

#include <QDebug>
#include <QGuiApplication>
#include <QSocketNotifier>

// Xlib last: its macros (None, Bool, KeyPress) clash with Qt's names.
#include <X11/XKBlib.h>
#include <X11/Xlib.h>

namespace {

// Caps Lock and Num Lock change nothing of a chord: each is grabbed with and without them.
constexpr unsigned int kLockStates[] = {0, LockMask, Mod2Mask, LockMask | Mod2Mask};

bool g_grabRefused = false;

int noteRefusedGrab(Display *, XErrorEvent *error)
{
    if (error->error_code == BadAccess)
        g_grabRefused = true;
    return 0;
}

class NoGlobalHotKey : public IGlobalHotKey
{
public:
    bool bind(const QString &, std::function<void()>) override { return false; }
    void release() override {}
};

class X11GlobalHotKey : public QObject, public IGlobalHotKey
{
public:
    explicit X11GlobalHotKey(Display *display)
        : m_display(display)
        , m_root(DefaultRootWindow(display))
        , m_events(ConnectionNumber(display), QSocketNotifier::Read)
    {
        // A held chord then gives presses without releases between them: one toggle per press.
        Bool detectable = False;
        XkbSetDetectableAutoRepeat(m_display, True, &detectable);
        connect(&m_events, &QSocketNotifier::activated, this, &X11GlobalHotKey::readEvents);
    }
    ~X11GlobalHotKey() override
    {
        release();
        XCloseDisplay(m_display);
    }

    bool bind(const QString &chord, std::function<void()> pressed) override
    {
        release();
        const HotKeyChord read = readHotKeyChord(chord);
        const KeySym symbol = read.keyName.isEmpty() ? NoSymbol : XStringToKeysym(read.keyName.toLatin1().constData());
        const KeyCode code = symbol == NoSymbol ? 0 : XKeysymToKeycode(m_display, symbol);
        if (code == 0)
            return false;
        const unsigned int modifiers =
            (read.control ? ControlMask : 0) | (read.alt ? Mod1Mask : 0) | (read.shift ? ShiftMask : 0);
        XSync(m_display, False);
        g_grabRefused = false;
        const auto previous = XSetErrorHandler(noteRefusedGrab);
        for (unsigned int locks : kLockStates)
            XGrabKey(m_display, code, modifiers | locks, m_root, False, GrabModeAsync, GrabModeAsync);
        XSync(m_display, False);
        XSetErrorHandler(previous);
        m_code = code;
        m_modifiers = modifiers;
        if (g_grabRefused) {
            release();
            return false;
        }
        m_pressed = std::move(pressed);
        readEvents();
        return true;
    }

    void release() override
    {
        if (m_code != 0) {
            for (unsigned int locks : kLockStates)
                XUngrabKey(m_display, m_code, m_modifiers | locks, m_root);
            XFlush(m_display);
        }
        m_code = 0;
        m_held = false;
        m_pressed = nullptr;
    }

private:
    void readEvents()
    {
        while (XPending(m_display) > 0) {
            XEvent event;
            XNextEvent(m_display, &event);
            if ((event.type != KeyPress && event.type != KeyRelease) || event.xkey.keycode != m_code)
                continue;
            const bool press = event.type == KeyPress;
            const bool toggle = press && !m_held;
            m_held = press;
            if (toggle && m_pressed)
                m_pressed();
        }
    }

    Display *m_display;
    Window m_root;
    QSocketNotifier m_events;
    KeyCode m_code = 0;
    unsigned int m_modifiers = 0;
    bool m_held = false;
    std::function<void()> m_pressed;
};

} // namespace

std::unique_ptr<IGlobalHotKey> createGlobalHotKey()
{
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        if (Display *display = XOpenDisplay(nullptr))
            return std::make_unique<X11GlobalHotKey>(display);
        qWarning() << "[OrvaMain] createGlobalHotKey no X display; the boss key is not held";
    }
    return std::make_unique<NoGlobalHotKey>();
}
