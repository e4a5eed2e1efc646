#include "WidgetKit/cmonitorevent.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>
#include <gtest/gtest.h>
#include <vector>

namespace {

// A top-level window that records the mouse events it is given.
class RecordingWindow : public QWidget
{
public:
    std::vector<QEvent::Type> received;

protected:
    bool event(QEvent *event) override
    {
        if (event->type() == QEvent::MouseMove || event->type() == QEvent::MouseButtonPress
            || event->type() == QEvent::MouseButtonRelease)
            received.push_back(event->type());
        return QWidget::event(event);
    }
};

int count(const std::vector<QEvent::Type> &events, QEvent::Type type)
{
    return static_cast<int>(std::count(events.begin(), events.end(), type));
}

class ResizeMonitor : public ::testing::Test
{
protected:
    void SetUp() override
    {
        window.setProperty("CanResize", true);
        window.setWindowFlags(Qt::FramelessWindowHint);
        window.setGeometry(100, 100, 400, 300);
        window.show();
        ASSERT_EQ(window.mapToGlobal(QPoint(0, 0)), QPoint(100, 100));
        CMonitorEvent::instance()->startMonitoring();
    }
    void TearDown() override { CMonitorEvent::freeinstance(); }

    static void send(QWidget *target, QEvent::Type type, QPoint global, Qt::MouseButton button,
                     Qt::MouseButtons held)
    {
        QMouseEvent event(type, target->mapFromGlobal(global), global, button, held, Qt::NoModifier);
        QApplication::sendEvent(target, &event);
    }
    void hover(QPoint global, QWidget *target = nullptr)
    {
        send(target ? target : &window, QEvent::MouseMove, global, Qt::NoButton, Qt::NoButton);
    }
    void drag(QPoint global) { send(&window, QEvent::MouseMove, global, Qt::NoButton, Qt::LeftButton); }
    void press(QPoint global, Qt::MouseButton button = Qt::LeftButton, QWidget *target = nullptr)
    {
        send(target ? target : &window, QEvent::MouseButtonPress, global, button, button);
    }
    void release(QPoint global, QWidget *target = nullptr)
    {
        send(target ? target : &window, QEvent::MouseButtonRelease, global, Qt::LeftButton, Qt::NoButton);
    }
    // Starts a drag in the zone under `from` and moves the pointer to `to`.
    QRect resize(QPoint from, QPoint to)
    {
        hover(from);
        press(from);
        drag(to);
        const QRect result = window.geometry();
        release(to);
        return result;
    }

    RecordingWindow window;
};

TEST_F(ResizeMonitor, ZonesAndCursorsFollowThePointer)
{
    struct Case
    {
        QPoint pointer;
        int zone;
        Qt::CursorShape cursor;
    };
    const Case cases[] = {
        {{103, 250}, CMonitorEvent::Left, Qt::SizeHorCursor},
        {{104, 250}, CMonitorEvent::None, Qt::ArrowCursor},
        {{108, 108}, CMonitorEvent::TopLeft, Qt::SizeFDiagCursor},
        {{109, 108}, CMonitorEvent::None, Qt::ArrowCursor},
        {{109, 102}, CMonitorEvent::Top, Qt::SizeVerCursor},
        {{495, 395}, CMonitorEvent::BottomRight, Qt::SizeFDiagCursor},
        {{497, 250}, CMonitorEvent::Right, Qt::SizeHorCursor},
        {{495, 250}, CMonitorEvent::None, Qt::ArrowCursor},
        {{250, 396}, CMonitorEvent::Bottom, Qt::SizeVerCursor},
        {{100, 399}, CMonitorEvent::BottomLeft, Qt::SizeBDiagCursor},
        {{499, 100}, CMonitorEvent::TopRight, Qt::SizeBDiagCursor},
    };
    for (const Case &c : cases) {
        hover(c.pointer);
        EXPECT_EQ(CMonitorEvent::instance()->zone(), c.zone) << c.pointer.x() << "," << c.pointer.y();
        EXPECT_EQ(window.cursor().shape(), c.cursor) << c.pointer.x() << "," << c.pointer.y();
    }
    EXPECT_TRUE(window.hasMouseTracking());
}

TEST_F(ResizeMonitor, DraggingAnEdgeResizes)
{
    EXPECT_EQ(resize({497, 250}, {600, 250}), QRect(100, 100, 500, 300));

    window.setGeometry(100, 100, 400, 300);
    window.setMinimumWidth(200);
    EXPECT_EQ(resize({101, 250}, {150, 250}), QRect(150, 100, 350, 300));
    window.setGeometry(100, 100, 400, 300);
    // R - x = 200 is not greater than the minimum width: the left edge stays.
    EXPECT_EQ(resize({101, 250}, {299, 250}).left(), 100);

    window.setGeometry(100, 100, 400, 300);
    EXPECT_EQ(resize({250, 398}, {250, 350}).bottom(), 349);
    window.setGeometry(100, 100, 400, 300);
    EXPECT_EQ(resize({250, 398}, {250, 450}).bottom(), 449);
}

TEST_F(ResizeMonitor, APressOutsideEveryZoneChangesNothing)
{
    hover({250, 250});
    press({250, 250});
    EXPECT_TRUE(CMonitorEvent::instance()->isPressed());
    drag({300, 330});
    drag({600, 600});
    EXPECT_EQ(window.geometry(), QRect(100, 100, 400, 300));
    release({600, 600});
    EXPECT_FALSE(CMonitorEvent::instance()->isPressed());
}

TEST_F(ResizeMonitor, TheMonitorConsumesMovesAndLeftPressesButNotTheChildrens)
{
    QWidget child(&window);
    child.setMouseTracking(true);
    child.setGeometry(150, 100, 50, 50);
    child.show();
    std::vector<QEvent::Type> childEvents;
    struct Recorder : QObject
    {
        std::vector<QEvent::Type> *events;
        bool eventFilter(QObject *, QEvent *e) override
        {
            if (e->type() == QEvent::MouseMove || e->type() == QEvent::MouseButtonPress)
                events->push_back(e->type());
            return false;
        }
    } recorder;
    recorder.events = &childEvents;
    child.installEventFilter(&recorder);

    hover({300, 250});
    press({300, 250});
    release({300, 250});
    EXPECT_EQ(count(window.received, QEvent::MouseMove), 0);
    EXPECT_EQ(count(window.received, QEvent::MouseButtonPress), 0);
    EXPECT_EQ(count(window.received, QEvent::MouseButtonRelease), 1);

    hover({260, 210}, &child);
    press({260, 210}, Qt::LeftButton, &child);
    EXPECT_EQ(count(childEvents, QEvent::MouseMove), 1);
    EXPECT_EQ(count(childEvents, QEvent::MouseButtonPress), 1);
}

TEST_F(ResizeMonitor, TheRightButtonIsPassedOn)
{
    hover({497, 250});
    press({497, 250}, Qt::RightButton);
    EXPECT_FALSE(CMonitorEvent::instance()->isPressed());
    EXPECT_EQ(count(window.received, QEvent::MouseButtonPress), 1);
    drag({600, 250});
    EXPECT_EQ(window.geometry(), QRect(100, 100, 400, 300));
}

TEST_F(ResizeMonitor, AWindowThatMayOnlyMoveIsNeverResized)
{
    RecordingWindow movable;
    movable.setProperty("CanMove", true);
    movable.setWindowFlags(Qt::FramelessWindowHint);
    movable.setGeometry(100, 100, 400, 300);
    movable.setMouseTracking(true);
    movable.show();
    movable.setCursor(Qt::CrossCursor);

    hover({497, 250}, &movable);
    press({497, 250}, Qt::LeftButton, &movable);
    send(&movable, QEvent::MouseMove, {600, 250}, Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(movable.geometry(), QRect(100, 100, 400, 300));
    EXPECT_EQ(movable.cursor().shape(), Qt::CrossCursor);
    EXPECT_EQ(count(movable.received, QEvent::MouseMove), 2);
    EXPECT_EQ(count(movable.received, QEvent::MouseButtonPress), 0);
    release({600, 250}, &movable);
    EXPECT_EQ(movable.cursor().shape(), Qt::ArrowCursor);
    EXPECT_EQ(count(movable.received, QEvent::MouseButtonRelease), 1);
}

TEST_F(ResizeMonitor, NothingIsFilteredOnceFreed)
{
    CMonitorEvent::freeinstance();
    window.setMouseTracking(true);
    hover({497, 250});
    press({497, 250});
    drag({600, 250});
    EXPECT_EQ(count(window.received, QEvent::MouseMove), 2);
    EXPECT_EQ(count(window.received, QEvent::MouseButtonPress), 1);
    EXPECT_EQ(window.geometry(), QRect(100, 100, 400, 300));
}

} // namespace
