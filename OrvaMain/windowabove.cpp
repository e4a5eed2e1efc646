#include "OrvaMain/windowabove.h"

#include <QEvent>
#include <QGuiApplication>
#include <QQmlEngine>
#include <QTimer>

WindowAbove::WindowAbove(QObject *parent)
    : QObject(parent)
{
    qApp->installEventFilter(this);
    connect(qApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow *focused) { raiseLater(focused); });
}

WindowAbove::~WindowAbove()
{
    qApp->removeEventFilter(this);
}

void WindowAbove::registerQmlType()
{
    qmlRegisterType<WindowAbove>("Orva.windows", 1, 0, "WindowAbove");
}

void WindowAbove::setWindow(QWindow *window)
{
    if (m_window == window)
        return;
    m_window = window;
    emit windowChanged();
}

bool WindowAbove::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Show) {
        if (auto *shown = qobject_cast<QWindow *>(watched))
            raiseLater(shown);
    }
    return false;
}

void WindowAbove::raiseLater(const QWindow *other)
{
    // Only another top-level window of the program covers it; windows inside one (the main
    // page's view) come and go with their top-level window.
    if (!m_window || !m_window->isVisible() || !other || other == m_window || other->parent()
        || other->transientParent() == m_window || m_raiseQueued)
        return;
    m_raiseQueued = true;
    // After the other window's own requests (its map, its raise) have gone to the display.
    QTimer::singleShot(0, this, [this] {
        m_raiseQueued = false;
        if (m_window && m_window->isVisible())
            m_window->raise();
    });
}
