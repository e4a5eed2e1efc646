/*
 * Exports the marked symbols while the library is built and imports them elsewhere.
 */
#pragma once

#include <QtCore/qglobal.h>

#if defined(ORVACOMDATA_LIBRARY)
#define ORVACOMDATA_EXPORT Q_DECL_EXPORT
#else
#define ORVACOMDATA_EXPORT Q_DECL_IMPORT
#endif
