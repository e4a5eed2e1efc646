#include "TrackLib/usersysinfo.h"

#include "Common/log/checkopenglversion.h"
#include "Common/nettool/comnettool.h"
#include "Common/toolkit/comtool.h"

#include <QFile>
#include <QList>

QString UserSysInfo::cpuModelFrom(const QByteArray &cpuinfo)
{
    const QList<QByteArray> lines = cpuinfo.split('\n');
    for (const QByteArray &line : lines) {
        const int colon = line.indexOf(':');
        if (colon < 0 || line.left(colon).trimmed() != "model name")
            continue;
        return QString::fromUtf8(line.mid(colon + 1).trimmed());
    }
    return QString();
}

QString UserSysInfo::getCpuInfo()
{
    QFile file(QStringLiteral("/proc/cpuinfo"));
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return cpuModelFrom(file.readAll());
}

QString UserSysInfo::getGpuInfo()
{
    return CheckOpenGLVersion::getOpenGLInfo().renderer.trimmed();
}

QString UserSysInfo::getMemInfo()
{
    return QString();
}

QString UserSysInfo::getMacAddr()
{
    return QString::fromStdString(ComNetTool::GetMacAddress());
}

double UserSysInfo::getOpenglVersion()
{
    return CheckOpenGLVersion::getOpenGLInfo().version;
}

QString UserSysInfo::getSysMajorVersion()
{
    return QString::fromStdString(ComTool::getSystemInfo());
}

QString UserSysInfo::getSysMinorVersion()
{
    return QString();
}
