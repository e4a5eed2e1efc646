#include "Common/base/common_global.h"

std::atomic<bool> g_exit{false};
QString g_appPath;
QElapsedTimer g_elapsedTimer;
