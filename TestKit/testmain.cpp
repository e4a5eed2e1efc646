#include "Common/base/gldriverkeeper.h"
#include "TestKit/proxychildguard.h"

#include <QApplication>
#include <gtest/gtest.h>

// Qt's offscreen platform never frees the screen (and cursor) it creates, so the leak checker of
// the sanitizer build would fail every test program at exit. Only allocations made inside those
// constructors are excused: a test's own leaked object is still reported where it was made.
extern "C" const char *__lsan_default_suppressions()
{
    return "leak:QScreen::QScreen\n"
           "leak:QPlatformScreen::QPlatformScreen\n"
           "leak:QWindowSystemInterface::handleScreenAdded\n"
           "leak:QtSharedPointer::ExternalRefCountData::getAndRef\n"
           "leak:QObject::QObject\n"
           "leak:libqoffscreen.so\n";
}

int main(int argc, char **argv)
{
    if (testkit::startedAsProxyChild(argc, argv))
        return 0;
    keepGlDriverLoaded();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt keeps the shader cache's folder from the first use on: later tests would write it into
    // the first test's temporary home after it was removed.
    QCoreApplication::setAttribute(Qt::AA_DisableShaderDiskCache);
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
