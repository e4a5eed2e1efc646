#pragma once

#include "TrackLib/tracklib_global.h"

#include <QByteArray>
#include <QString>

// The machine facts of the install report. Every probe reads what the system already holds;
// none starts a program or waits.
class TRACKLIB_EXPORT UserSysInfo
{
public:
    UserSysInfo() = default;

    // The processor's "model name" from /proc/cpuinfo; empty when there is none.
    QString getCpuInfo();
    // The OpenGL renderer text; empty when it is not known.
    QString getGpuInfo();
    QString getMemInfo();
    QString getMacAddr();
    double getOpenglVersion();
    QString getSysMajorVersion();
    QString getSysMinorVersion();

    // The first "model name" value of a /proc/cpuinfo text.
    static QString cpuModelFrom(const QByteArray &cpuinfo);
};
