/*
 * Keeps the application's version behind the mutex that also guards the update fields, and passes
 * on the system description from ComTool.
 */
#include "Common/net/comversioninfo.h"

#include "Common/toolkit/comtool.h"

#include <QDebug>

ComVersionInfo::~ComVersionInfo()
{
    qDebug() << "Common Destruct" << "[" << "~ComVersionInfo" << "]";
}

void ComVersionInfo::setOrvaFileVersion(const QString &version)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    fileVersion = version;
}

// Returns a copy, valid after the lock is released.
QString ComVersionInfo::getOrvaFileVersion() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return fileVersion;
}

QString ComVersionInfo::getOSDisplayString(OS_INFO) const
{
    return QString::fromStdString(ComTool::getSystemInfo());
}
