#include "OrvaMain/e2e/e2edriverhost.h"

#include "OrvaMain/e2e/x11keyboard.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSet>
#include <QTimer>
#include <QUrl>
#include <memory>

E2eDriverHost::E2eDriverHost(const QString &resultPath, QObject *parent)
    : QObject(parent)
    , m_result(resultPath)
{
    if (!resultPath.isEmpty())
        m_result.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text);
}

E2eDriverHost::~E2eDriverHost() = default;

void E2eDriverHost::loadDriver(QQmlEngine *engine, QObject *mainRoot)
{
    const QString driver = qEnvironmentVariable("ORVA_E2E_DRIVER");
    if (driver.isEmpty() || !engine)
        return;
    auto *host = new E2eDriverHost(qEnvironmentVariable("ORVA_E2E_RESULT"), engine);
    // After the main page's first turn of the event loop, so that its loaders have started.
    QTimer::singleShot(0, host, [host, engine, mainRoot, driver] {
        auto *context = new QQmlContext(engine->rootContext(), host);
        context->setContextProperty(QStringLiteral("e2e"), host);
        context->setContextProperty(QStringLiteral("mainRoot"), mainRoot);
        QQmlComponent component(engine, QUrl::fromLocalFile(driver));
        QObject *object = component.isReady() ? component.create(context) : nullptr;
        if (!object) {
            host->record({{QStringLiteral("event"), QStringLiteral("error")},
                          {QStringLiteral("message"), component.errorString()}});
            return;
        }
        object->setParent(host);
    });
}

QString E2eDriverHost::argument(const QString &name) const
{
    return qEnvironmentVariable(("ORVA_E2E_" + name).toLocal8Bit().constData());
}

qint64 E2eDriverHost::now() const
{
    return QDateTime::currentMSecsSinceEpoch();
}

void E2eDriverHost::record(const QVariantMap &event)
{
    QJsonObject line = QJsonObject::fromVariantMap(event);
    if (!line.contains(QStringLiteral("t")))
        line.insert(QStringLiteral("t"), now());
    // The journey's verdict is the file's last line: a state the player reports after it would
    // hide it from the test that waits for it.
    if (!m_result.isOpen() || m_verdictWritten)
        return;
    m_result.write(QJsonDocument(line).toJson(QJsonDocument::Compact) + '\n');
    m_result.flush();
    const QString kind = line.value(QStringLiteral("event")).toString();
    m_verdictWritten =
        kind == QLatin1String("done") || kind == QLatin1String("timeout") || kind == QLatin1String("error");
}

QImage E2eDriverHost::areaOf(QQuickItem *item)
{
    // Qt's threaded render loop crashes grabbing a window that is not yet exposed, and such a
    // window has no picture to give.
    if (!item || !item->window() || !item->window()->isExposed())
        return QImage();
    const QImage window = item->window()->grabWindow().convertToFormat(QImage::Format_RGB32);
    const qreal ratio = window.width() / qMax<qreal>(1, item->window()->width());
    const QRectF area = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    const QRect pixels =
        QRect(int(area.x() * ratio), int(area.y() * ratio), int(area.width() * ratio), int(area.height() * ratio))
            .intersected(window.rect());
    return window.copy(pixels);
}

int E2eDriverHost::colourCount(QObject *object) const
{
    const QImage area = areaOf(qobject_cast<QQuickItem *>(object));
    QSet<QRgb> colours;
    for (int y = 2; y < area.height() - 1; y += 7)
        for (int x = 2; x < area.width() - 1; x += 7)
            colours.insert(area.pixel(x, y) & 0xF0F0F0);
    return colours.size();
}

void E2eDriverHost::probeMotion(QObject *object, const QString &what, QJSValue done)
{
    QPointer<QQuickItem> item = qobject_cast<QQuickItem *>(object);
    const QImage before = areaOf(item);
    QTimer::singleShot(1000, this, [this, item, what, done, before]() mutable {
        const QImage after = areaOf(item);
        int total = 0;
        int changed = 0;
        if (!before.isNull() && after.size() == before.size()) {
            // A grid of points: a new video frame changes many, a blinking cursor few.
            for (int y = 2; y < after.height() - 1; y += 7)
                for (int x = 2; x < after.width() - 1; x += 7) {
                    ++total;
                    changed += (after.pixel(x, y) & 0xF0F0F0) != (before.pixel(x, y) & 0xF0F0F0);
                }
        }
        const bool moved = total > 0 && changed * 200 >= total;
        record({{QStringLiteral("event"), QStringLiteral("motion")},
                {QStringLiteral("what"), what},
                {QStringLiteral("moved"), moved},
                {QStringLiteral("changed"), changed},
                {QStringLiteral("total"), total}});
        if (done.isCallable())
            done.call({moved});
    });
}

QWindow *E2eDriverHost::windowOf(QObject *object)
{
    auto *item = qobject_cast<QQuickItem *>(object);
    return item ? item->window() : qobject_cast<QWindow *>(object);
}

QWindow *E2eDriverHost::topLevelOf(QWindow *window)
{
    // The main page's view sits in a container inside the main window.
    while (window && window->parent())
        window = window->parent();
    return window;
}

bool E2eDriverHost::onTop(QObject *object) const
{
    QWindow *window = windowOf(object);
    if (!window || !window->isExposed())
        return false;
    // The platform asks the display server which window is seen at that point.
    const QWindow *seen = QGuiApplication::topLevelAt(window->geometry().center());
    return seen == window;
}

bool E2eDriverHost::seenOnTop(QObject *object) const
{
    auto *item = qobject_cast<QQuickItem *>(object);
    if (!item || !item->window() || !item->window()->isExposed())
        return false;
    const QPoint centre = item->mapToGlobal(QPointF(item->width() / 2, item->height() / 2)).toPoint();
    return QGuiApplication::topLevelAt(centre) == topLevelOf(item->window());
}

void E2eDriverHost::raiseWindow(QObject *object) const
{
    if (QWindow *window = topLevelOf(windowOf(object)))
        window->raise();
}

X11Keyboard &E2eDriverHost::keyboard()
{
    if (!m_keyboard)
        m_keyboard = std::make_unique<X11Keyboard>();
    return *m_keyboard;
}

void E2eDriverHost::focusWindow(QObject *object)
{
    // The manager raises the top-level window; the window the click landed in (the main page's
    // view inside the main window) then takes the keyboard, as Qt has it do after a click.
    if (QWindow *window = windowOf(object))
        keyboard().focus(topLevelOf(window)->winId(), window->winId());
}

bool E2eDriverHost::pressKey(const QString &chord)
{
    return keyboard().press(chord);
}

int E2eDriverHost::pointerClick(QObject *object, qreal x, qreal y)
{
    auto *item = qobject_cast<QQuickItem *>(object);
    if (!item || !item->window())
        return -1;
    focusWindow(item);
    const QPoint spot = item->mapToGlobal(QPointF(x, y)).toPoint();
    return keyboard().click(spot.x(), spot.y());
}

bool E2eDriverHost::pointerMove(QObject *object, qreal x, qreal y)
{
    auto *item = qobject_cast<QQuickItem *>(object);
    if (!item || !item->window())
        return false;
    const QPoint spot = item->mapToGlobal(QPointF(x, y)).toPoint();
    return keyboard().move(spot.x(), spot.y());
}

void E2eDriverHost::whenDrawn(QObject *object, int quietMs, int boundMs, QJSValue done)
{
    auto *window = qobject_cast<QQuickWindow *>(windowOf(object));
    if (!window) {
        done.call();
        return;
    }
    struct Watch
    {
        QElapsedTimer sinceCall;
        QElapsedTimer sinceFrame;
        bool drawn = false;
    };
    auto watch = std::make_shared<Watch>();
    watch->sinceCall.start();
    auto *poll = new QTimer(this);
    // Queued: frames are shown on the render thread.
    const QMetaObject::Connection shown = connect(
        window, &QQuickWindow::frameSwapped, poll,
        [watch] {
            watch->drawn = true;
            watch->sinceFrame.start();
        },
        Qt::QueuedConnection);
    connect(poll, &QTimer::timeout, this, [watch, poll, shown, quietMs, boundMs, done]() mutable {
        const bool settled = watch->drawn && watch->sinceFrame.elapsed() >= quietMs;
        if (!settled && watch->sinceCall.elapsed() < boundMs)
            return;
        QObject::disconnect(shown);
        poll->stop();
        poll->deleteLater();
        done.call();
    });
    poll->start(10);
    // A frame after this call holds everything the page has now.
    window->update();
}

int E2eDriverHost::framesDrawn(QObject *object)
{
    auto *window = qobject_cast<QQuickWindow *>(windowOf(object));
    if (!window)
        return -1;
    auto it = m_framesDrawn.find(window);
    if (it == m_framesDrawn.end()) {
        it = m_framesDrawn.insert(window, {0, -1});
        // Queued: frames are shown on the render thread.
        connect(
            window, &QQuickWindow::frameSwapped, this, [this, window] { ++m_framesDrawn[window].drawn; },
            Qt::QueuedConnection);
        connect(window, &QObject::destroyed, this, [this, window] { m_framesDrawn.remove(window); });
    }
    // Only a window that drew nothing since the last call is asked for a frame: one that plays
    // or moves draws on its own, and a software renderer pays for every extra one.
    if (it->drawn == it->lastTold)
        window->update();
    it->lastTold = it->drawn;
    return it->drawn;
}
