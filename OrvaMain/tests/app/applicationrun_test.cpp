#include "Common/config/liveconfig.h"
#include "Common/net/comversioninfo.h"
#include "OrvaBusinessData/common/commandid.h"
#include "OrvaMain/qmlmodel/orvacommodel.h"
#include "OrvaMain/qmlmodel/orvaplayercontrolmodel.h"
#include "OrvaMain/qmlmodel/orvaplayerotherinfomodel.h"
#include "OrvaMain/qmlmodel/orvaplaylistadvertmodel.h"
#include "OrvaMain/qmlmodel/orvatasknotifyhandler.h"
#include "OrvaMain/qmlmodel/orvausercentermodel.h"
#include "OrvaMain/qmlmodel/orvavideolibrarymodel.h"
#include "OrvaMain/tests/app/appfixture.h"
#include "TestKit/logcapture.h"
#include "WidgetKit/cmonitorevent.h"

namespace {

using ApplicationRun = shelltest::ShellTest;

// One run of the application object: a refused start, a start over a fake task hub, result
// notices through the application's notify, and the ordered shutdown.
TEST_F(ApplicationRun, StartDispatchAndShutdownInOrder)
{
    OrvaApplication *application = apptest::app();
    ASSERT_NE(application, nullptr);

    QStringList shown;
    OrvaApplication::setFailureBox([&shown](const QString &title, const QString &text) { shown << title << text; });
    OrvaApplication::setTaskHubMaker([] { return static_cast<ITaskHub *>(nullptr); });
    EXPECT_FALSE(application->create());
    EXPECT_EQ(shown, (QStringList{"Error", "Out of memory!"}));
    EXPECT_EQ(application->modelFactory(), nullptr);
    EXPECT_EQ(application->viewManager(), nullptr);

    auto *hub = new FakeTaskHub;
    OrvaApplication::setTaskHubMaker([hub] { return static_cast<ITaskHub *>(hub); });
    ASSERT_TRUE(application->create());
    OrvaMainViewModelDao *factory = application->modelFactory();
    ASSERT_NE(factory, nullptr);
    ASSERT_NE(application->viewManager(), nullptr);
    ASSERT_NE(hub->handle, nullptr);

    // Notices reach the models in creation order: the start-page advert request, the launch
    // statistic, the window's menus, then its context objects.
    std::vector<std::string> order;
    const std::pair<std::string, ComModel *> models[] = {
        {"video library", factory->createVideolibraryModel()},
        {"user center", factory->createUserCenterModel()},
        {"player control", factory->createPlayerControlModel()},
        {"common", factory->createCommonModel()},
        {"side information", factory->createPlayerOtherInfoModel()},
        {"play list", factory->createPlayListAdvertModel()},
    };
    for (const auto &model : models)
        model.second->addHandlerFunc(3000, [&order, name = model.first](CommandResult) { order.push_back(name); });
    hub->post(3000, FakeTaskHub::result(1));
    ASSERT_TRUE(testkit::waitUntil([&order] { return order.size() >= 6; }));
    EXPECT_EQ(order, (std::vector<std::string>{"play list", "side information", "common", "player control",
                                               "user center", "video library"}));
    EXPECT_EQ(hub->deletions[3000], 1);

    application->show(false);
    EXPECT_TRUE(application->viewManager()->isVisible());
    // The window's first steps: the configuration refresh.
    EXPECT_EQ(hub->sentOf(cmd::reqMainConfig).size(), 1u);

    LogCapture log;
    application->freeAll();
    const char *steps[] = {"Free TaskManager success", "Free PlayerManager success", "Free CONFIG_FREE success",
                           "Free LIVE_CONFIG_FREE success", "Free COMVERSIONINFO_FREE success",
                           "Free COMMONITOR_FREE success", "Free NETSERVER_FREE success", "Free MainView success",
                           "Free ProcessManager success"};
    int previous = -1;
    const QStringList lines = log.lines();
    for (const char *step : steps) {
        int at = -1;
        for (int i = 0; i < lines.size(); ++i) {
            if (lines[i].endsWith(QString::fromUtf8(step))) {
                at = i;
                break;
            }
        }
        EXPECT_GT(at, previous) << step;
        previous = at;
    }
    EXPECT_EQ(application->viewManager(), nullptr);
    // Nothing brought a freed object back to life.
    EXPECT_EQ(ComConfig::peekInstance(), nullptr);
    EXPECT_EQ(LiveConfig::peekInstance(), nullptr);
    EXPECT_EQ(ComVersionInfo::peekInstance(), nullptr);
    EXPECT_EQ(CMonitorEvent::peekInstance(), nullptr);
    EXPECT_EQ(ComNetServer::peekInstance(), nullptr);
    OrvaApplication::setTaskHubMaker({});
    OrvaApplication::setFailureBox({});
}

} // namespace
