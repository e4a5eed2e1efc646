#pragma once

#include "Common/base/singleton.h"
#include "WidgetKit/widgetkit_global.h"

#include <QObject>
#include <QPoint>

class QMouseEvent;
class QWidget;

// Gives frameless top-level windows resizable edges: one application-wide event filter
// watches the widgets marked "CanResize" (or only admitted with "CanMove"), shows resize
// cursors near their edges and corners and resizes them while the left button is held.
// It never moves a window; the window's own content does that.
class WIDGETKIT_EXPORT CMonitorEvent : public QObject, public Singleton<CMonitorEvent>
{
    Q_OBJECT
    friend class Singleton<CMonitorEvent>;

public:
    enum Zone { Top = 0, Bottom, Left, Right, TopLeft, BottomLeft, TopRight, BottomRight, None };

    void startMonitoring();
    bool eventFilter(QObject *watched, QEvent *event) override;

    void mousePressedWidget(QWidget *widget, QMouseEvent *event);
    void mouseResizeWidget(QWidget *widget, QMouseEvent *event);
    void manageMouseCursorAndPosition(QWidget *widget, const QPoint &globalPos);
    // Part of the interface; nothing in the program calls it.
    void mouseResizeEnd(QWidget *widget, QMouseEvent *event);

    bool isPressed() const { return m_pressed; }
    int zone() const { return m_zone; }

private:
    CMonitorEvent() = default;
    ~CMonitorEvent() override = default;

    bool m_pressed = false;
    int m_zone = None;
};
