#include "WidgetKit/cmonitorevent.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

namespace {

// Edge zones are 4 pixels deep and corners 9 by 9, measured inward from the outermost pixel.
constexpr int kEdge = 3;
constexpr int kCorner = 8;

bool flag(const QObject *object, const char *name)
{
    return object->property(name).toBool();
}

Qt::CursorShape cursorOf(int zone)
{
    switch (zone) {
    case CMonitorEvent::Top:
    case CMonitorEvent::Bottom:
        return Qt::SizeVerCursor;
    case CMonitorEvent::Left:
    case CMonitorEvent::Right:
        return Qt::SizeHorCursor;
    case CMonitorEvent::TopLeft:
    case CMonitorEvent::BottomRight:
        return Qt::SizeFDiagCursor;
    case CMonitorEvent::BottomLeft:
    case CMonitorEvent::TopRight:
        return Qt::SizeBDiagCursor;
    default:
        return Qt::ArrowCursor;
    }
}

} // namespace

void CMonitorEvent::startMonitoring()
{
    qApp->installEventFilter(this);
}

bool CMonitorEvent::eventFilter(QObject *watched, QEvent *event)
{
    // Every event of the process passes here, also those of the web engine's objects, whose
    // classes carry no type information: only a mouse event's receiver is looked at, and
    // objects without either mark leave after two property lookups.
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseMove && type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease)
        return false;
    if (!watched->isWidgetType())
        return false;
    const bool canResize = flag(watched, "CanResize");
    if (!canResize && !flag(watched, "CanMove"))
        return false;

    auto *widget = static_cast<QWidget *>(watched);
    switch (type) {
    case QEvent::MouseMove:
        if (!canResize)
            return false;
        widget->setMouseTracking(true);
        mouseResizeWidget(widget, static_cast<QMouseEvent *>(event));
        return true;
    case QEvent::MouseButtonPress: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() != Qt::LeftButton)
            return false;
        if (canResize) {
            mousePressedWidget(widget, mouse);
            event->setAccepted(false);
        }
        return true;
    }
    case QEvent::MouseButtonRelease:
        if (static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
            mouseResizeEnd(widget, static_cast<QMouseEvent *>(event));
        return false;
    default:
        return false;
    }
}

void CMonitorEvent::mousePressedWidget(QWidget *, QMouseEvent *)
{
    m_pressed = true;
}

void CMonitorEvent::mouseResizeWidget(QWidget *widget, QMouseEvent *event)
{
    const QPoint g = event->globalPos();
    if (!m_pressed) {
        manageMouseCursorAndPosition(widget, g);
        return;
    }
    if (m_zone == None)
        return;

    const QPoint topLeft = widget->mapToGlobal(QPoint(0, 0));
    const QPoint bottomRight = widget->mapToGlobal(QPoint(widget->width() - 1, widget->height() - 1));
    QRect rect(topLeft, bottomRight);
    const bool top = m_zone == Top || m_zone == TopLeft || m_zone == TopRight;
    const bool left = m_zone == Left || m_zone == TopLeft || m_zone == BottomLeft;
    const bool bottom = m_zone == Bottom || m_zone == BottomLeft || m_zone == BottomRight;
    const bool right = m_zone == Right || m_zone == TopRight || m_zone == BottomRight;
    // The top and left edges stop at the minimum size themselves; Qt's size limits hold
    // the bottom and right edges.
    if (top && bottomRight.y() - g.y() > widget->minimumHeight())
        rect.setTop(g.y());
    if (left && bottomRight.x() - g.x() > widget->minimumWidth())
        rect.setLeft(g.x());
    if (bottom)
        rect.setBottom(g.y() - 1);
    if (right)
        rect.setRight(g.x() - 1);
    widget->setGeometry(rect);
}

void CMonitorEvent::manageMouseCursorAndPosition(QWidget *widget, const QPoint &p)
{
    const QPoint tl = widget->mapToGlobal(QPoint(0, 0));
    const QPoint br = widget->mapToGlobal(QPoint(widget->width() - 1, widget->height() - 1));
    const int L = tl.x(), T = tl.y(), R = br.x(), B = br.y();
    const bool nearLeft = p.x() >= L && p.x() <= L + kCorner;
    const bool nearRight = p.x() >= R - kCorner && p.x() <= R;
    const bool nearTop = p.y() >= T && p.y() <= T + kCorner;
    const bool nearBottom = p.y() >= B - kCorner && p.y() <= B;

    if (nearLeft && nearTop)
        m_zone = TopLeft;
    else if (nearRight && nearBottom)
        m_zone = BottomRight;
    else if (nearLeft && nearBottom)
        m_zone = BottomLeft;
    else if (nearRight && nearTop)
        m_zone = TopRight;
    else if (p.x() >= L && p.x() <= L + kEdge)
        m_zone = Left;
    else if (p.x() >= R - kEdge && p.x() <= R)
        m_zone = Right;
    else if (p.y() >= T && p.y() <= T + kEdge)
        m_zone = Top;
    else if (p.y() >= B - kEdge && p.y() <= B)
        m_zone = Bottom;
    else
        m_zone = None;
    widget->setCursor(cursorOf(m_zone));
}

void CMonitorEvent::mouseResizeEnd(QWidget *widget, QMouseEvent *)
{
    m_pressed = false;
    widget->releaseMouse();
    widget->setCursor(Qt::ArrowCursor);
}
