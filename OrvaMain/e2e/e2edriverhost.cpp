#include "e2edriverhost.h"

#include <QDateTime>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSet>
#include <QTimer>
#include <QUrl>

E2eDriverHost::E2eDriverHost(const QString &resultPath, QObject *parent) : QObject(parent), m_result(resultPath)
{
    if (!resultPath.isEmpty())
        m_result.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text);
}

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
    if (!m_result.isOpen())
        return;
    m_result.write(QJsonDocument(line).toJson(QJsonDocument::Compact) + '\n');
    m_result.flush();
}

int E2eDriverHost::colourCount(QObject *object) const
{
    auto *item = qobject_cast<QQuickItem *>(object);
    if (!item || !item->window())
        return 0;
    const QImage window = item->window()->grabWindow().convertToFormat(QImage::Format_RGB32);
    const qreal ratio = window.width() / qMax<qreal>(1, item->window()->width());
    const QRectF area = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    const QRect pixels = QRect(int(area.x() * ratio), int(area.y() * ratio), int(area.width() * ratio),
                               int(area.height() * ratio)).intersected(window.rect());
    QSet<QRgb> colours;
    for (int y = pixels.top() + 2; y < pixels.bottom(); y += 7)
        for (int x = pixels.left() + 2; x < pixels.right(); x += 7)
            colours.insert(window.pixel(x, y) & 0xF0F0F0);
    return colours.size();
}
