#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <sys/types.h>

// The web engine's sandbox does not start for the root user: its helper processes end and the
// window stays black. For root, the sandbox must be switched off on purpose, as the engine
// itself reads it: "--no-sandbox" among the program's arguments or in QTWEBENGINE_CHROMIUM_FLAGS,
// or QTWEBENGINE_DISABLE_SANDBOX set to any value. Returns the one line that explains the
// refusal when the effective user is root and nothing switches the sandbox off; empty when the
// program may start its web views.
QString webSandboxRefusal(uid_t effectiveUser, const QStringList &arguments, const QByteArray &chromiumFlags,
                          bool disableSandboxSet);
