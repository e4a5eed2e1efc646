/*
 * Exports marked classes when STREAMCORE_LIBRARY is defined, otherwise imports them.
 */
#pragma once

#include <QtCore/qglobal.h>

#if defined(STREAMCORE_LIBRARY)
#define STREAMCORE_EXPORT Q_DECL_EXPORT
#else
#define STREAMCORE_EXPORT Q_DECL_IMPORT
#endif
