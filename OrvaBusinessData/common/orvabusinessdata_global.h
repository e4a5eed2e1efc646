/*
 * Exports the marked symbols while the library is built and imports them elsewhere.
 */
#pragma once

#include <QtCore/qglobal.h>

#if defined(ORVABUSINESSDATA_LIBRARY)
#define ORVABUSINESSDATA_EXPORT Q_DECL_EXPORT
#else
#define ORVABUSINESSDATA_EXPORT Q_DECL_IMPORT
#endif
