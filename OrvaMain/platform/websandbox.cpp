#include "OrvaMain/platform/websandbox.h"

namespace {

const char *const kNoSandbox = "--no-sandbox";

} // namespace

QString webSandboxRefusal(uid_t effectiveUser, const QStringList &arguments, const QByteArray &chromiumFlags,
                          bool disableSandboxSet)
{
    if (effectiveUser != 0 || disableSandboxSet)
        return QString();
    if (arguments.contains(QLatin1String(kNoSandbox)))
        return QString();
    if (chromiumFlags.simplified().split(' ').contains(QByteArray(kNoSandbox)))
        return QString();
    return QStringLiteral("Orva: the web engine cannot run as root with its sandbox; run Orva as another user, "
                          "or switch the sandbox off with QTWEBENGINE_CHROMIUM_FLAGS=--no-sandbox "
                          "(scripts/run.sh does so for root)");
}
