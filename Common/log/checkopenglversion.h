#pragma once

#include "Common/base/common_global.h"

#include <QString>

// The OpenGL version in use; 0 until writeOpenGLVersion runs (and on this platform after).
ORVACOMMON_EXPORT extern double g_openglVersion;

struct ORVACOMMON_EXPORT OpenGLInfo
{
    double version = 0.0;
    QString renderer;
    QString vendor;
};

// The OpenGL capability probe. This platform needs no OpenGL workarounds: it reports version
// 0, finds no OpenGL files and copies none; the version file and the ES threshold remain.
class ORVACOMMON_EXPORT CheckOpenGLVersion
{
public:
    CheckOpenGLVersion() = default;
    virtual ~CheckOpenGLVersion();

    static double getOpenGLVersion();
    static OpenGLInfo getOpenGLInfo();
    static bool isUseOpenGLES(double version);
    static bool isUseOpenSoftware(double version);
    static bool isUseOpenDesktop(double version);
    static bool hasOpengGLFile();
    static bool copyOpenGLFile();
    static bool GCurrentSystemIsXP();
    static void writeOpenGLVersion();
    static double readOpenGLVersion();

    // Writes "OPENGL.txt" in the working directory.
    void recordLog(const QString &versionText);
};
