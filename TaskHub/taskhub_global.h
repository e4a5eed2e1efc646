/*
 * Exports the hub's symbols when TASKHUB_LIBRARY is defined, otherwise imports them.
 */
#pragma once

#include <QtCore/qglobal.h>

#if defined(TASKHUB_LIBRARY)
#define TASKHUB_EXPORT Q_DECL_EXPORT
#else
#define TASKHUB_EXPORT Q_DECL_IMPORT
#endif
