#include "OrvaMain/platform/screensaversleepguard.h"

#include <QDebug>

namespace {
const char kService[] = "org.freedesktop.ScreenSaver";
const char kPath[] = "/org/freedesktop/ScreenSaver";
const char kInterface[] = "org.freedesktop.ScreenSaver";
const char kConnectionName[] = "orva-display-sleep-guard";
} // namespace

std::unique_ptr<IDisplaySleepGuard> createDisplaySleepGuard()
{
    // Checked first: without the variable the bus library would try to launch a bus of its own.
    if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        return std::make_unique<ScreenSaverSleepGuard>(QDBusConnection(QString()));
    return std::make_unique<ScreenSaverSleepGuard>(
        QDBusConnection::connectToBus(QDBusConnection::SessionBus, QLatin1String(kConnectionName)));
}

ScreenSaverSleepGuard::ScreenSaverSleepGuard(const QDBusConnection &bus) : m_bus(bus)
{
}

IDisplaySleepGuard::Taken ScreenSaverSleepGuard::take()
{
    const auto reply = call(QStringLiteral("Inhibit"), {QStringLiteral("Orva"), QStringLiteral("active screen .")});
    if (!reply)
        return {kFailed, 0};
    const QList<QVariant> values = reply->arguments();
    bool isNumber = false;
    const quint32 cookie = values.isEmpty() ? 0 : values.first().toUInt(&isNumber);
    if (!isNumber) {
        noteState(false, QStringLiteral("Inhibit answered without a cookie"));
        return {kFailed, 0};
    }
    return {0, cookie};
}

int ScreenSaverSleepGuard::release(quint32 cookie)
{
    return call(QStringLiteral("UnInhibit"), {cookie}) ? 0 : kFailed;
}

void ScreenSaverSleepGuard::pokeActivity()
{
    call(QStringLiteral("SimulateUserActivity"), {});
}

std::optional<QDBusMessage> ScreenSaverSleepGuard::call(const QString &method, const QList<QVariant> &arguments)
{
    if (!m_bus.isConnected()) {
        noteState(false, QStringLiteral("no session bus"));
        return std::nullopt;
    }
    QDBusMessage message = QDBusMessage::createMethodCall(QLatin1String(kService), QLatin1String(kPath),
                                                          QLatin1String(kInterface), method);
    message.setArguments(arguments);
    QDBusMessage reply = m_bus.call(message, QDBus::Block, kCallTimeoutMs);
    if (reply.type() != QDBusMessage::ReplyMessage) {
        noteState(false, method + QStringLiteral(": ") + reply.errorName());
        return std::nullopt;
    }
    noteState(true, QString());
    return reply;
}

void ScreenSaverSleepGuard::noteState(bool working, const QString &why)
{
    if (m_working == working)
        return;
    m_working = working;
    if (working)
        qDebug() << "[OrvaMain]" << "display sleep guard: the screen saver service answers";
    else
        qDebug() << "[OrvaMain]" << "display sleep guard: not available," << why;
}
