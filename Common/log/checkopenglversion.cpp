/*
 * Answers the OpenGL questions with fixed values for this platform and picks between OpenGL ES and
 * software rendering by one threshold. The version also passes through a small text file in the
 * user data folder, written and read back by a pair of methods here.
 */
#include "Common/log/checkopenglversion.h"

#include "Common/base/comfile.h"
#include "Common/config/comconfig.h"

#include <QDebug>
#include <QFile>

double g_openglVersion = 0.0;

namespace {

// From this version on OpenGL ES is used; below it, software rendering.
constexpr double kOpenGLESThreshold = 2.3;

QString versionFile()
{
    return ComConfig::instance()->getUserDataDir() + QStringLiteral("openglversion.txt");
}

} // namespace

CheckOpenGLVersion::~CheckOpenGLVersion()
{
    qDebug() << "Common Destruct"
             << "[" << "~CheckOpenGLVersion" << "]";
}

double CheckOpenGLVersion::getOpenGLVersion()
{
    return 0.0;
}

OpenGLInfo CheckOpenGLVersion::getOpenGLInfo()
{
    return OpenGLInfo();
}

bool CheckOpenGLVersion::isUseOpenGLES(double version)
{
    return version >= kOpenGLESThreshold;
}

bool CheckOpenGLVersion::isUseOpenSoftware(double version)
{
    // The exact complement of isUseOpenGLES: 2.3 selects OpenGL ES, while the 0 reported here
    // selects software rendering.
    return version < kOpenGLESThreshold;
}

bool CheckOpenGLVersion::isUseOpenDesktop(double)
{
    return false;
}

bool CheckOpenGLVersion::hasOpengGLFile()
{
    return false;
}

bool CheckOpenGLVersion::copyOpenGLFile()
{
    return false;
}

bool CheckOpenGLVersion::GCurrentSystemIsXP()
{
    return false;
}

void CheckOpenGLVersion::writeOpenGLVersion()
{
    const double version = getOpenGLVersion();
    // The global follows only after a successful write, so it does not run ahead of the file,
    // which holds "0.000000" for version 0.
    if (ComFile::writeFileAtomic(versionFile(), QByteArray::number(version, 'f', 6)))
        g_openglVersion = version;
}

double CheckOpenGLVersion::readOpenGLVersion()
{
    // Text that is not a number reads as 0.
    return ComFile::getFileContent(versionFile(), false).toDouble();
}

void CheckOpenGLVersion::recordLog(const QString &versionText)
{
    const QString path = QStringLiteral("OPENGL.txt");
    // Removed first because ReadWrite does not truncate: a shorter text would leave the tail of a
    // longer one behind.
    if (QFile::exists(path))
        QFile::remove(path);
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite | QIODevice::Text))
        return;
    if (!versionText.isEmpty())
        file.write((QStringLiteral("OPENGL VARSION IS ") + versionText).toLocal8Bit());
    file.close();
}
