#pragma once

#include <QtCore/qglobal.h>

#if defined(TRACKLIB_LIBRARY)
#define TRACKLIB_EXPORT Q_DECL_EXPORT
#else
#define TRACKLIB_EXPORT Q_DECL_IMPORT
#endif
