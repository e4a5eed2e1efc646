#pragma once

#include <QString>

typedef struct _XDisplay Display;

namespace screentest {

// The top-level windows on the X display, seen and handled as a window manager would.
class X11Windows
{
public:
    X11Windows();
    ~X11Windows();
    X11Windows(const X11Windows &) = delete;
    X11Windows &operator=(const X11Windows &) = delete;

    bool isOpen() const { return m_display != nullptr; }
    // The top-level window of process `pid` titled `title`; 0 when there is none.
    unsigned long find(qint64 pid, const QString &title) const;
    // Mapped and on the screen.
    bool isViewable(unsigned long window) const;
    // What a window manager sends on Alt+F4 or its title bar's close button.
    void requestClose(unsigned long window) const;

private:
    unsigned long atom(const char *name) const;

    Display *m_display = nullptr;
};

} // namespace screentest
