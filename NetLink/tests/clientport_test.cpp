/*
 * Checks that a client manager with no port configured keeps logging an error as its timer ticks
 * and leaves its socket unconnected.
 */
#include "Common/config/comconfig.h"
#include "NetLink/ctcpclientmanager.h"
#include "NetLink/ctcpsocket.h"
#include "TestKit/signalwait.h"
#include "TestKit/tempuserdata.h"

#include <QCoreApplication>
#include <QStringList>
#include <gtest/gtest.h>

namespace {
// Global because qInstallMessageHandler() takes a plain function pointer, which cannot capture a
// local list.
QStringList g_lines;
void recordLine(QtMsgType, const QMessageLogContext &, const QString &message)
{
    g_lines << message;
}
} // namespace

TEST(ClientManagerPort, AnUnsetPortSettingIsLoggedOnEveryTickAndNeverConnects)
{
    testkit::TempUserData home;
    ComConfig::freeinstance();  // read the settings of the temporary folder
    g_lines.clear();
    QtMessageHandler previous = qInstallMessageHandler(recordLine);
    {
        CTcpClientManager client;
        client.setReconnectInterval(10);
        const bool ticked = testkit::waitUntil([] { return g_lines.filter("nPort error.").size() >= 3; }, 3000);
        EXPECT_TRUE(ticked);
        EXPECT_EQ(client.socket()->state(), QAbstractSocket::UnconnectedState);
    }
    // Restored only after the client's scope has ended, so lines logged by its destructor are
    // still recorded.
    qInstallMessageHandler(previous);
    // No event loop runs at this point, so objects waiting on deleteLater() have to be deleted by
    // hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(g_lines.filter("waitForConnected failed.").isEmpty());
    ComConfig::freeinstance();
}
