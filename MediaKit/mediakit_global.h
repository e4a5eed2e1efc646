/*
 * Marked symbols are exported where MEDIAKIT_LIBRARY is defined and imported everywhere else.
 */
#pragma once

#include <QtCore/qglobal.h>

#if defined(MEDIAKIT_LIBRARY)
#define MEDIAKIT_EXPORT Q_DECL_EXPORT
#else
#define MEDIAKIT_EXPORT Q_DECL_IMPORT
#endif
