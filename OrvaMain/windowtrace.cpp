#include "OrvaMain/windowtrace.h"

#include "Common/trace/playtrace.h"

#include <QCoreApplication>
#include <QEvent>
#include <QQuickWindow>

WindowTrace::WindowTrace(QObject *parent) : QObject(parent) {}

void WindowTrace::installIfTracing()
{
    if (!playtrace::on() || !QCoreApplication::instance())
        return;
    QCoreApplication::instance()->installEventFilter(new WindowTrace(QCoreApplication::instance()));
}

bool WindowTrace::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::Expose)
        return false;
    auto *window = qobject_cast<QQuickWindow *>(watched);
    if (!window)
        return false;
    const QByteArray name = (window->objectName().isEmpty() ? window->title() : window->objectName()).toUtf8();
    playtrace::mark("window exposed", name.constData());
    if (m_followed.contains(window))
        return false;
    m_followed.insert(window);
    connect(window, &QObject::destroyed, this, [this, window] { m_followed.remove(window); });
    // Direct: the render thread's signals are marked where they happen.
    connect(window, &QQuickWindow::afterAnimating, this, [name] { playtrace::mark("window frame begins", name.constData()); },
            Qt::DirectConnection);
    connect(window, &QQuickWindow::afterSynchronizing, this, [name] { playtrace::mark("window synchronised", name.constData()); },
            Qt::DirectConnection);
    connect(window, &QQuickWindow::frameSwapped, this, [name] { playtrace::mark("window frame shown", name.constData()); },
            Qt::DirectConnection);
    return false;
}
