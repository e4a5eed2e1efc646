/*
 * Marks symbols as exported while the library itself is built, and as imported for its users.
 */
#pragma once

#include <QtCore/qglobal.h>

#if defined(ORVAPLAYER_LIBRARY)
#define ORVAPLAYER_EXPORT Q_DECL_EXPORT
#else
#define ORVAPLAYER_EXPORT Q_DECL_IMPORT
#endif
