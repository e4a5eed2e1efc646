#pragma once

#include <QFile>
#include <QHash>
#include <QImage>
#include <QJSValue>
#include <QObject>
#include <QVariantMap>
#include <memory>

class QQmlEngine;
class QQuickItem;
class QWindow;
class X11Keyboard;

// A test driver inside the running program: a QML file named by ORVA_E2E_DRIVER, loaded into
// the main window's engine, that acts on the pages and writes what it sees, one JSON object a
// line, to the file named by ORVA_E2E_RESULT. Only builds with the end-to-end hooks carry it.
class E2eDriverHost : public QObject
{
    Q_OBJECT

public:
    E2eDriverHost(const QString &resultPath, QObject *parent);
    ~E2eDriverHost() override;

    // Loads the driver when the environment names one; the driver sees this object as "e2e"
    // and the main page as "mainRoot".
    static void loadDriver(QQmlEngine *engine, QObject *mainRoot);

    // The environment's ORVA_E2E_<name>, for the driver's own settings.
    Q_INVOKABLE QString argument(const QString &name) const;
    // Milliseconds on one clock for every event of the run.
    Q_INVOKABLE qint64 now() const;
    // Writes one line; "t" is added when the event has none.
    Q_INVOKABLE void record(const QVariantMap &event);
    // Distinct colours on a grid of what the item's window shows inside the item: a picture
    // has many, an empty surface one.
    Q_INVOKABLE int colourCount(QObject *item) const;
    // Grabs the item's area now and again a second later and records a "motion" event (what,
    // moved, changed and total grid points); then calls done(moved) when given.
    Q_INVOKABLE void probeMotion(QObject *item, const QString &what, QJSValue done = QJSValue());
    // The item's window is exposed and is the topmost window at its own centre on screen.
    Q_INVOKABLE bool onTop(QObject *item) const;
    // The window seen on screen at the item's own centre is the top-level window the item lies
    // in: nothing of another window covers that spot.
    Q_INVOKABLE bool seenOnTop(QObject *item) const;
    // Raises the item's top-level window, as a window manager does with the window clicked.
    Q_INVOKABLE void raiseWindow(QObject *item) const;
    // What a click on the item does on the X display: its top-level window is raised and the
    // item's own window gets the keyboard.
    Q_INVOKABLE void focusWindow(QObject *item);
    // Presses a key or chord ("space", "Escape", "Alt+Right") on the X display's keyboard: the
    // display server hands it to the window with the keyboard. False when it could not.
    Q_INVOKABLE bool pressKey(const QString &chord);
    // A click of the X display's pointer at the item's spot (x, y in the item): its top-level
    // window is raised and takes the keyboard, as a window manager has it, and the press goes
    // to whatever window the display shows there. The pointer travels there as a hand moves it:
    // the milliseconds until the display has sent the press, or -1 when it could not click.
    Q_INVOKABLE int pointerClick(QObject *item, qreal x, qreal y);
    // The X display's pointer moved to the item's spot, without a click.
    Q_INVOKABLE bool pointerMove(QObject *item, qreal x, qreal y);
    // Calls done() once the item's window has drawn what it holds now and then drawn nothing
    // for quietMs, as a viewer sees a page before clicking on it; gives up after boundMs.
    Q_INVOKABLE void whenDrawn(QObject *item, int quietMs, int boundMs, QJSValue done);
    // How many frames the item's window has shown since the first call for it (-1 without a Qt
    // Quick window); a call asks for one more when none came since the last, so that a still
    // page draws too.
    Q_INVOKABLE int framesDrawn(QObject *item);

private:
    // What the item's window shows inside the item, in the window's pixels.
    static QImage areaOf(QQuickItem *item);
    // The window of an item, or the object itself when it is a window.
    static QWindow *windowOf(QObject *object);
    // The top-level window a window lies in (itself when it is one), or null.
    static QWindow *topLevelOf(QWindow *window);

    X11Keyboard &keyboard();

    QFile m_result;
    bool m_verdictWritten = false;

    std::unique_ptr<X11Keyboard> m_keyboard;
    struct Frames
    {
        int drawn = 0;
        int lastTold = -1; // what the last framesDrawn() call returned
    };
    QHash<const QObject *, Frames> m_framesDrawn;
};
