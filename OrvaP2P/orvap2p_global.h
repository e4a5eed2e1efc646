#pragma once

#include <QtCore/qglobal.h>

#if defined(ORVAP2P_LIBRARY)
#define ORVAP2P_EXPORT Q_DECL_EXPORT
#else
#define ORVAP2P_EXPORT Q_DECL_IMPORT
#endif
