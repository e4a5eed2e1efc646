#include "Common/base/swallowed.h"

#include <QDebug>
#include <exception>

// The helper's own catch-alls are the ones the lint lets be: they are where a caught
// exception is named, and where the log line itself fails (memory ran out), which no
// handler may then throw from.
void logSwallowed(const char *where, const QString &detail) noexcept
{
    try {
        QString what = QStringLiteral("nothing (called outside a handler)");
        if (const std::exception_ptr caught = std::current_exception()) {
            try {
                std::rethrow_exception(caught);
            } catch (const std::exception &error) {
                what = QString::fromUtf8(error.what());
            } catch (...) {
                what = QStringLiteral("an exception of no standard type");
            }
        }
        QString line = QLatin1String(where);
        if (!detail.isEmpty())
            line += QLatin1Char(' ') + detail;
        qDebug().noquote() << "[swallowed]" << line + QLatin1String(": ") + what;
    } catch (...) {
    }
}
