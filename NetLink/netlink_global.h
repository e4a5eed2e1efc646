#pragma once

#include <QtCore/qglobal.h>

#if defined(NETLINK_LIBRARY)
#define NETLINK_EXPORT Q_DECL_EXPORT
#else
#define NETLINK_EXPORT Q_DECL_IMPORT
#endif
