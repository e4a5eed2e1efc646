#pragma once

#include <QtCore/qglobal.h>
#include <QElapsedTimer>
#include <QString>
#include <atomic>

#if defined(ORVACOMMON_LIBRARY)
#define ORVACOMMON_EXPORT Q_DECL_EXPORT
#else
#define ORVACOMMON_EXPORT Q_DECL_IMPORT
#endif

// Set once by the task hub's thread pool when the application quits; never cleared.
// Atomic because the log and network-watch threads read it while the main thread sets it.
ORVACOMMON_EXPORT extern std::atomic<bool> g_exit;

// The application's folder with "/" separators; set by main before the settings are first read.
ORVACOMMON_EXPORT extern QString g_appPath;

// Start-up stopwatch: main starts it once the main configuration is loaded; the common model
// reads and invalidates it when the main window is first shown. Main thread only.
ORVACOMMON_EXPORT extern QElapsedTimer g_elapsedTimer;
