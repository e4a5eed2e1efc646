#include "Common/base/gldriverkeeper.h"
#include "OrvaMain/orvaapplication.h"
#include "OrvaMain/orvastartup.h"
#include "TestKit/proxychildguard.h"
#include "TestKit/tempuserdata.h"

#include <gtest/gtest.h>

// Offscreen screens, fontconfig and the QML engine keep what they made until the process
// ends; only allocations made inside them are excused from the leak check. The main window's
// web views start the web engine, which (with the device monitor it opens through libudev)
// keeps process-wide state past its profile's end.
extern "C" const char *__lsan_default_suppressions()
{
    return "leak:QScreen::QScreen\n"
           "leak:QPlatformScreen::QPlatformScreen\n"
           "leak:QWindowSystemInterface::handleScreenAdded\n"
           "leak:QtSharedPointer::ExternalRefCountData::getAndRef\n"
           "leak:libqoffscreen.so\n"
           "leak:libfontconfig.so\n"
           "leak:QQmlEnginePrivate\n"
           "leak:QV4::\n"
           "leak:libQt5Quick.so\n"
           "leak:libQt5WebEngineCore.so\n"
           "leak:libudev.so\n";
}

int main(int argc, char **argv)
{
    if (testkit::startedAsProxyChild(argc, argv))
        return 0;
    keepGlDriverLoaded();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND"))
        qputenv("QT_QUICK_BACKEND", "software");
    // The application object's own user (its lock and working folder); each test then has
    // a user of its own.
    testkit::TempUserData user;
    qputenv("XDG_CONFIG_HOME", (user.home() + "/.config").toLocal8Bit());
    OrvaApplication app(QString::fromUtf8(kOrvaAppId), argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
