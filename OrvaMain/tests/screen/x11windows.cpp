/*
 * Finds, checks and closes the top-level windows of another process through Xlib. The constructor
 * opens the default display and the destructor closes it; the other calls work on that connection,
 * so isOpen() must be true before they are used. find() gives a window id, or 0, which the caller
 * then hands to isViewable() or requestClose().
 */
#include "OrvaMain/tests/screen/x11windows.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace screentest {

namespace {

// One property of the window as raw bytes; empty when it is not set.
QByteArray property(Display *display, Window window, Atom name, Atom type)
{
    Atom actualType = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char *data = nullptr;
    // The length 1024 counts 32-bit units, so at most 4096 bytes of a property are read.
    if (XGetWindowProperty(display, window, name, 0, 1024, False, type, &actualType, &format, &count, &after, &data)
            != Success
        || !data)
        return QByteArray();
    // 32-bit items come as longs.
    const int itemSize = format == 32 ? static_cast<int>(sizeof(long)) : format / 8;
    // Copied before XFree releases Xlib's buffer. Where long has 8 bytes, one 32-bit item makes 8
    // bytes here, while a five-byte UTF-8 title makes 5.
    QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<int>(count) * itemSize);
    XFree(data);
    return bytes;
}

} // namespace

X11Windows::X11Windows() : m_display(XOpenDisplay(nullptr)) {}

X11Windows::~X11Windows()
{
    if (m_display)
        XCloseDisplay(m_display);
}

unsigned long X11Windows::atom(const char *name) const
{
    return XInternAtom(m_display, name, False);
}

unsigned long X11Windows::find(qint64 pid, const QString &title) const
{
    Window root = 0;
    Window parent = 0;
    Window *children = nullptr;
    unsigned int count = 0;
    // Lists the direct children of the root; a window that a window manager has moved into its own
    // frame is not among them.
    if (!XQueryTree(m_display, DefaultRootWindow(m_display), &root, &parent, &children, &count))
        return 0;
    unsigned long found = 0;
    for (unsigned int i = 0; i < count && found == 0; ++i) {
        const QByteArray owner = property(m_display, children[i], atom("_NET_WM_PID"), XA_CARDINAL);
        // The size is tested first because a window without the property gives an empty array,
        // which holds no long to read.
        if (owner.size() < static_cast<int>(sizeof(long)) || *reinterpret_cast<const long *>(owner.constData()) != pid)
            continue;
        const QByteArray name = property(m_display, children[i], atom("_NET_WM_NAME"), atom("UTF8_STRING"));
        if (QString::fromUtf8(name) == title)
            found = children[i];
    }
    if (children)
        XFree(children);
    return found;
}

bool X11Windows::isViewable(unsigned long window) const
{
    XWindowAttributes attributes;
    // Testing for 0 first lets a caller pass the result of find() on unchecked.
    return window != 0 && XGetWindowAttributes(m_display, window, &attributes) && attributes.map_state == IsViewable;
}

void X11Windows::requestClose(unsigned long window) const
{
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = atom("WM_PROTOCOLS");
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(atom("WM_DELETE_WINDOW"));
    event.xclient.data.l[1] = CurrentTime;
    // This asks the window's owner to close and does not destroy the window, so the program can
    // still run its own closing steps.
    XSendEvent(m_display, window, False, NoEventMask, &event);
    // Without the flush the event could stay in Xlib's output buffer, as no reply is awaited here.
    XFlush(m_display);
}

} // namespace screentest
