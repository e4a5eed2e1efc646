#include "Common/config/comserverconfig.h"
#include "OrvaBusinessData/common/commandid.h"
#include "TaskHub/tests/taskhubfixture.h"
#include "TestKit/fixtureserver.h"
#include "TestKit/signalwait.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>

namespace {

QByteArray folder(const char *stem, int count)
{
    QByteArray list;
    for (int i = 0; i < count; ++i)
        list += QByteArray(i ? "," : "") + "{\"vid\":\"" + stem + QByteArray::number(i) + "\"}";
    return "{\"list\":[" + list + "]}";
}

} // namespace

// The catalogue commands go through the real queue and worker and come back to the main
// thread as one event each, in the order they were sent.
TEST_F(TaskHubTest, CatalogueCommandsAreAnsweredOnTheMainThread)
{
    testkit::FixtureServer server;
    server.on("GET", "/lib/index.json", testkit::FixtureReply::json(200, folder("root", 2)));
    server.on("GET", "/lib/node/f.json", testkit::FixtureReply::json(200, folder("c", 30)));
    ASSERT_TRUE(server.start());
    ComServerConfig::freeinstance();
    ASSERT_TRUE(ComServerConfig::instance()->initServerConfig(
        QStringLiteral(R"({"data":{"main":{"library_main_url":"%1"}}})").arg(server.url("/lib/index.json"))));

    std::vector<bool> onMainThread;
    Poco::DynamicStruct none;
    hub->addTask(cmd::LoadCatalogList, &none);
    Poco::DynamicStruct node;
    node.insert("id", R"({"vid":"f","parentId":"node/f.json","channelSign":"","videolibtype":0})");
    hub->addTask(cmd::LoadCatalogSecondList, &node);
    Poco::DynamicStruct more;
    more.insert("vid", "f");
    more.insert("pageindex", "2");
    more.insert("videolibtype", "0");
    hub->addTask(cmd::LoadCatalogMorePage, &more);

    const bool answered = testkit::waitUntil([&] { return reader.replies.size() >= 3; }, 10000);
    ComServerConfig::freeinstance();
    ASSERT_TRUE(answered);
    EXPECT_EQ(reader.thread(), QCoreApplication::instance()->thread());
    ASSERT_EQ(reader.replies.size(), 3u);
    const int order[] = {cmd::LoadCatalogList, cmd::LoadCatalogSecondList, cmd::LoadCatalogMorePage};
    const size_t sizes[] = {2, 20, 10};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(reader.replies[i].cmd, order[i]);
        EXPECT_EQ(reader.replies[i].success, 1) << order[i];
        const QJsonDocument data = QJsonDocument::fromJson(QByteArray::fromStdString(reader.replies[i].data));
        EXPECT_EQ(size_t(data.array().size()), sizes[i]) << order[i];
    }
    EXPECT_EQ(initFailures, 0);
}
