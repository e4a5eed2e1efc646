/*
 * Drives the command service over real loopback TCP: a client sends records to the server that the
 * manager runs, and the resulting signals land as strings in `seen`. Handling is asynchronous, so
 * the tests wait on `seen` or on the socket state before they compare. The manager also keeps a
 * pending record, which slotHasLaunch() replays. Port choice and the check of the peer's user are
 * tested with services built inside the tests.
 */
#include "NetLink/ctcpclientmanager.h"
#include "NetLink/ctcpsocket.h"
#include "OrvaMain/cprocessmanager.h"
#include "OrvaMain/cprocessserver.h"
#include "OrvaMain/qmlmodel/orvacommodel.h"
#include "OrvaMain/qmlmodel/orvamainviewmodeldao.h"
#include "OrvaMain/tests/shellfixture.h"

#include <QTcpServer>
#include <memory>
#include <unistd.h>

namespace {

// A running command service over a fake task hub, what it makes the models and itself emit,
// and a local client of this user.
class CommandService : public shelltest::ShellTest
{
protected:
    void SetUp() override
    {
        shelltest::ShellTest::SetUp();
        factory = std::make_unique<OrvaMainViewModelDao>(&hub, nullptr);
        ASSERT_TRUE(factory->Init());
        manager = std::make_unique<CProcessManager>(factory.get());
        OrvaComModel *common = factory->createCommonModel();
        QObject::connect(common, &OrvaComModel::sigShowMainWin, [this] { seen << "show"; });
        QObject::connect(common, &OrvaComModel::sigCurrentTabChanged, [this](int tab, int type, const QString &url) {
            seen << QString("tab %1 %2 '%3'").arg(tab).arg(type).arg(url);
        });
        QObject::connect(common, &OrvaComModel::sigFristPageUrlChange, [this](const QString &url) {
            seen << QString("first page '%1'").arg(url);
        });
        QObject::connect(manager.get(), &CProcessManager::sigActiveWindow, [this] { seen << "activate"; });
    }
    void TearDown() override
    {
        // The manager was built on the factory's raw pointer, so it has to go before the factory.
        client.reset();
        manager.reset();
        factory.reset();
        shelltest::ShellTest::TearDown();
    }

    quint16 listen()
    {
        ComConfig::instance()->setListenPort(freePortRun(1));
        manager->runTcpService();
        // Read back from the server, because the service may settle on a later port than the one
        // stored in the settings.
        return manager->server()->serverPort();
    }
    void connectClient(quint16 port)
    {
        client = std::make_unique<CTcpClientManager>();
        // The long interval keeps an automatic reconnect from blurring the tests that wait for a
        // disconnect.
        client->setReconnectInterval(600000);
        client->requestConnectService(port);
        // The state is read with no wait, so the request must return already connected. A failure
        // here leaves just this helper; the calling test runs on.
        ASSERT_EQ(client->socket()->state(), QAbstractSocket::ConnectedState);
    }
    void send(quint32 cmd, qint32 subType, const QByteArray &payload)
    {
        Cmd_Data record;
        record.cmd = cmd;
        record.cid = 7;
        record.reserved = subType;
        record.payload = payload;
        client->sendData(7, record);
    }
    // The first of `count` consecutive loopback ports that are all free just now.
    static quint16 freePortRun(int count)
    {
        for (int attempt = 0; attempt < 50; ++attempt) {
            QTcpServer probe;
            probe.listen(QHostAddress::LocalHost);
            const quint16 first = probe.serverPort();
            probe.close();
            // Port 0 means that the probe could not listen. The upper limit keeps `first + i`
            // within 16 bits.
            if (first == 0 || first > 65000)
                continue;
            bool free = true;
            for (int i = 1; i < count && free; ++i) {
                // This inner probe closes at the end of its pass, so the whole run is free again
                // on return.
                QTcpServer probe;
                free = probe.listen(QHostAddress::LocalHost, quint16(first + i));
            }
            if (free)
                return first;
        }
        return 0;
    }

    FakeTaskHub hub;
    std::unique_ptr<OrvaMainViewModelDao> factory;
    std::unique_ptr<CProcessManager> manager;
    std::unique_ptr<CTcpClientManager> client;
    QStringList seen;
};

TEST_F(CommandService, RecordsFromALocalClientDriveTheModels)
{
    connectClient(listen());
    struct Case
    {
        quint32 cmd;
        qint32 subType;
        QByteArray payload;
        QStringList expected;
        quint32 pendingCmd;  // what stays pending afterwards
    };
    // One manager serves the whole table, so the pending record carries over from row to row. For
    // 105 and 106 the subtype picks the action: 4 opens a first page, 0 and 2 show the window, 9
    // just activates it. The payload of the second row has an explicit length so that it contains
    // the zero byte; the page text ends there, giving 'a'. 300 with subtype 4 emits nothing, so
    // the subtype counts only together with the command.
    const Case cases[] = {
        {108, 0, "x", {"show"}, 0},
        {106, 4, QByteArray("a\0b", 3), {"tab 100 0 ''", "first page 'a'", "activate"}, 106},
        {106, 0, "service", {"show", "activate"}, 106},
        {106, 2, "service", {"show", "activate"}, 106},
        {106, 9, "", {"activate"}, 106},
        {105, 4, "d\\e", {"tab 100 0 ''", "first page 'd\\e'", "activate"}, 105},
        {105, 0, "detail", {"show", "activate"}, 105},
        {111, 0, "web", {}, 111},
        {112, 0, "tab", {}, 112},
        {300, 4, "other", {}, 300},
        // A show request keeps what was pending before it.
        {108, 4, "x", {"show"}, 300},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QString("%1/%2").arg(c.cmd).arg(c.subType).toStdString());
        seen.clear();
        send(c.cmd, c.subType, c.payload);
        // A marker after every record shows it has been handled.
        send(108, 0, QByteArray());
        // Records on one connection arrive in order, so the marker's "show" comes last. 108 does
        // not replace the pending record, which leaves the check below undisturbed.
        ASSERT_TRUE(testkit::waitUntil([&] { return seen.size() >= c.expected.size() + 1 && seen.last() == "show"; }));
        seen.removeLast();
        EXPECT_EQ(seen, c.expected);
        EXPECT_EQ(manager->pendingRecord().cmd, c.pendingCmd);
    }
}

TEST_F(CommandService, ALaunchReplaysThePendingRecordOnly)
{
    // With no record received, the pending one still has its defaults and the launch emits
    // nothing.
    manager->slotHasLaunch();
    EXPECT_TRUE(seen.isEmpty()) << "nothing received yet";
    EXPECT_EQ(manager->pendingRecord().reserved, -1);
    EXPECT_EQ(manager->pendingRecord().head, 0xAABB);

    connectClient(listen());
    send(106, 4, "first");
    ASSERT_TRUE(testkit::waitUntil([&] { return seen.size() >= 3; }));
    // This 108 adds a fourth line but is not stored, so the replay below yields the three lines of
    // the 106 record without a "show".
    send(108, 0, QByteArray());
    ASSERT_TRUE(testkit::waitUntil([&] { return seen.size() >= 4; }));
    seen.clear();
    manager->slotHasLaunch();
    EXPECT_EQ(seen, (QStringList{"tab 100 0 ''", "first page 'first'", "activate"}));
}

TEST_F(CommandService, ListensOnTheFirstFreeOfThreePortsAndStoresIt)
{
    for (int busy = 0; busy <= 3; ++busy) {
        SCOPED_TRACE(busy);
        const quint16 first = freePortRun(3);
        ASSERT_NE(first, 0);
        std::vector<std::unique_ptr<QTcpServer>> holders;
        // The holders occupy the first `busy` ports until the pass ends. With first = 40000 and
        // busy = 2, the service must land on 40002 and store it; with busy = 3 it does not listen,
        // and the setting stays 40000.
        for (int i = 0; i < busy; ++i) {
            holders.push_back(std::make_unique<QTcpServer>());
            ASSERT_TRUE(holders.back()->listen(QHostAddress::LocalHost, quint16(first + i)));
        }
        ComConfig::instance()->setListenPort(first);
        CProcessManager service(factory.get());
        service.runTcpService();
        if (busy < 3) {
            EXPECT_EQ(service.server()->serverPort(), first + busy);
            EXPECT_EQ(ComConfig::instance()->getListenPort(false), first + busy);
        } else {
            EXPECT_EQ(service.server()->serverPort(), 0);
            EXPECT_EQ(ComConfig::instance()->getListenPort(false), first);
        }
    }
}

TEST_F(CommandService, OnlyPeersOfThisUserAreHeard)
{
    struct Case
    {
        const char *owner;
        bool heard;
    };
    const Case cases[] = {{"same user", true}, {"another user", false}, {"unknown", false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.owner);
        seen.clear();
        // A fresh manager starts with a default pending record, which the refused cases check.
        // SetUp()'s connection went with the old manager, so the signal is connected again.
        manager = std::make_unique<CProcessManager>(factory.get());
        QObject::connect(manager.get(), &CProcessManager::sigActiveWindow, [this] { seen << "activate"; });
        const QString owner = c.owner;
        manager->server()->setTableSource([this, owner]() -> QByteArray {
            if (owner == "unknown")
                return QByteArray();
            const uint uid = ::geteuid() + (owner == "same user" ? 0 : 1);
            return QString("   0: 0100007F:%1 0100007F:%2 01 00000000:00000000 00:00000000 00000000 %3 0 99 1\n")
                .arg(client->socket()->localPort(), 4, 16, QChar('0'))
                .arg(manager->server()->serverPort(), 4, 16, QChar('0'))
                .arg(uid)
                .toUpper()
                .toLatin1();
        });
        connectClient(listen());
        send(106, 9, "x");
        if (c.heard) {
            EXPECT_TRUE(testkit::waitUntil([&] { return seen == QStringList{"activate"}; }));
        } else {
            // A refused peer is disconnected, and its record neither emits anything nor becomes
            // pending.
            EXPECT_TRUE(testkit::waitUntil(
                [&] { return client->socket()->state() == QAbstractSocket::UnconnectedState; }));
            EXPECT_TRUE(seen.isEmpty());
            EXPECT_EQ(manager->pendingRecord().reserved, -1);
        }
        client.reset();
    }
}

} // namespace
