#pragma once

#include "OrvaMain/platform/idisplaysleepguard.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QString>
#include <optional>

// The display-sleep guard over the freedesktop screen-saver service
// ("org.freedesktop.ScreenSaver" at "/org/freedesktop/ScreenSaver"). Every call waits at
// most 500 ms for the service. Without a connection every call fails at once. A line is
// logged only when the guard starts or stops working, not per call.
class ScreenSaverSleepGuard : public IDisplaySleepGuard
{
public:
    static constexpr int kCallTimeoutMs = 500;
    // The result of a call that could not be made or was not answered.
    static constexpr int kFailed = 1;

    // A connection that is not connected gives the guard that does nothing.
    explicit ScreenSaverSleepGuard(const QDBusConnection &bus);

    Taken take() override;
    int release(quint32 cookie) override;
    void pokeActivity() override;

private:
    // The reply of one call, or nothing when it failed (logged on a change of state).
    std::optional<QDBusMessage> call(const QString &method, const QList<QVariant> &arguments);
    void noteState(bool working, const QString &why);

    QDBusConnection m_bus;
    std::optional<bool> m_working;
};
