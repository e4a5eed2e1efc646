#pragma once

#include <QTemporaryDir>
#include <QtGlobal>

namespace benchkit {

// Points the user's folders into `home`, so that a benchmark run reads and leaves nothing of the
// real user's, and picks the X display unless a platform was named. Before the application.
inline void useFreshHome(const QTemporaryDir &home)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    qputenv("HOME", home.path().toLocal8Bit());
    qputenv("XDG_DATA_HOME", home.filePath("data").toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", home.filePath("config").toLocal8Bit());
    qputenv("XDG_RUNTIME_DIR", home.path().toLocal8Bit());
}

} // namespace benchkit
