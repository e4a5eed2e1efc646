#pragma once

#include <QtCore/qglobal.h>

#if defined(PLAYMETRICS_LIBRARY)
#define PLAYMETRICS_EXPORT Q_DECL_EXPORT
#else
#define PLAYMETRICS_EXPORT Q_DECL_IMPORT
#endif
