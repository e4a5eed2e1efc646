#include "Common/base/gldriverkeeper.h"

#include <QApplication>
#include <QtWebEngine/qtwebengineglobal.h>
#include <gtest/gtest.h>

// The offscreen platform never frees its screen, and the web engine (with the font library it
// starts) keeps process-wide state until exit; the sanitizer build's leak check is excused for
// those allocations only.
extern "C" const char *__lsan_default_suppressions()
{
    return "leak:QScreen::QScreen\n"
           "leak:QPlatformScreen::QPlatformScreen\n"
           "leak:QWindowSystemInterface::handleScreenAdded\n"
           "leak:libqoffscreen.so\n"
           "leak:libQt5WebEngineCore.so\n"
           "leak:libfontconfig.so\n";
}

int main(int argc, char **argv)
{
    keepGlDriverLoaded();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Root in a container has no sandbox to offer, and there is no GPU.
    if (qEnvironmentVariableIsEmpty("QTWEBENGINE_CHROMIUM_FLAGS"))
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--no-sandbox --disable-gpu");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QtWebEngine::initialize();
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
