/*
 * Checks how the factory builds and owns the models of the main window. Init makes two shared
 * objects, and every model made afterwards gets both of them together with the task hub. Each
 * creator makes its model on the first call and returns the same one later. The last test fixes
 * what happens to models and shared objects when the factory is deleted.
 */
#include "OrvaMain/qmlmodel/commediadata.h"
#include "OrvaMain/qmlmodel/commodelbufferdata.h"
#include "OrvaMain/qmlmodel/orvacommodel.h"
#include "OrvaMain/qmlmodel/orvamainviewmodeldao.h"
#include "OrvaMain/qmlmodel/orvaplayercontrolmodel.h"
#include "OrvaMain/qmlmodel/orvaplayerotherinfomodel.h"
#include "OrvaMain/qmlmodel/orvaplaylistadvertmodel.h"
#include "OrvaMain/qmlmodel/orvausercentermodel.h"
#include "OrvaMain/qmlmodel/orvavideolibrarymodel.h"
#include "OrvaMain/tests/shellfixture.h"
#include "OrvaPlayer/iplaysessionmanager.h"
#include "TestKit/logcapture.h"

#include <QPointer>
#include <QTimer>
#include <functional>

namespace {

using FactoryTest = shelltest::ShellTest;

TEST_F(FactoryTest, SharedObjectsExistOnlyAfterInit)
{
    // Declared before the factory, which keeps a pointer to it, so that the hub is destroyed last.
    FakeTaskHub hub;
    OrvaMainViewModelDao factory(&hub, nullptr);
    EXPECT_EQ(factory.createComBufferDataModel(), nullptr);
    EXPECT_EQ(factory.createComMediaDataModel(), nullptr);
    ASSERT_TRUE(factory.Init());
    ASSERT_NE(factory.createComBufferDataModel(), nullptr);
    ASSERT_NE(factory.createComMediaDataModel(), nullptr);
    // The media data belongs to the factory and dies with it. The buffer data has no parent, so
    // deleting the factory leaves it alone.
    EXPECT_EQ(factory.createComMediaDataModel()->parent(), &factory);
    EXPECT_EQ(factory.createComBufferDataModel()->parent(), nullptr);
}

TEST_F(FactoryTest, EachCreatorMakesItsModelOnceWithTheSharedObjects)
{
    FakeTaskHub hub;
    OrvaMainViewModelDao factory(&hub, nullptr);
    ASSERT_TRUE(factory.Init());

    struct Creator
    {
        const char *name;
        std::function<ComModel *()> create;
        QStringList steps; // the trace lines of its creation steps, in order
    };
    const Creator creators[] = {
        {"play list", [&] { return factory.createPlayListAdvertModel(); }, {}},
        {"side information", [&] { return factory.createPlayerOtherInfoModel(); }, {}},
        {"common", [&] { return factory.createCommonModel(); }, {}},
        {"player control", [&] { return factory.createPlayerControlModel(); }, {}},
        {"user center", [&] { return factory.createUserCenterModel(); }, {}},
        {"video library", [&] { return factory.createVideolibraryModel(); }, {}},
    };
    std::vector<ComModel *> made;
    for (const Creator &creator : creators) {
        SCOPED_TRACE(creator.name);
        // A new capture for each creator, so that the lines checked below come from this creation
        // only.
        LogCapture log;
        ComModel *model = creator.create();
        ASSERT_NE(model, nullptr);
        // All the expected lists are empty: no step may find something it needs missing.
        EXPECT_EQ(log.lines().filter("is not available yet"), creator.steps);
        // A second call must return the same object, not build another one.
        EXPECT_EQ(creator.create(), model);
        EXPECT_EQ(model->parent(), &factory);
        EXPECT_EQ(model->taskHub(), &hub);
        EXPECT_EQ(model->comModelBufferData(), factory.createComBufferDataModel());
        EXPECT_EQ(model->comMediaData(), factory.createComMediaDataModel());
        made.push_back(model);
    }
    // Lists the models in the order they were made, each once although every creator ran twice.
    EXPECT_EQ(factory.models(), made);
    // The common model's Init made its shutdown timer.
    EXPECT_NE(factory.createCommonModel()->shutdownTimer(), nullptr);

    // The play list was initialised after it got the shared objects: a replay that the media
    // data model asks for reaches it.
    ASSERT_EQ(IPlaySessionManager::Instance()->CreateNewPlaySession("factory-replay", "playlistinnerdata",
                                                                     R"({"videoType":2,"szItemId":"F1"})", "{}"),
              0);
    // Drops what creating the models may have sent, so that index 0 is the first command of the
    // replay.
    hub.sent.clear();
    emit factory.createComMediaDataModel()->sigReplayCurrentMedia("factory-replay");
    // Lets queued calls run before the commands are looked at.
    QCoreApplication::processEvents();
    ASSERT_FALSE(hub.sent.empty());
    EXPECT_EQ(hub.sent[0].cmd, 3136u) << "a detail-page play asks for its tab view first";
}

TEST_F(FactoryTest, DeletingTheFactoryDeletesTheModelsButNotTheUserState)
{
    FakeTaskHub hub;
    auto *factory = new OrvaMainViewModelDao(&hub, nullptr);
    ASSERT_TRUE(factory->Init());
    // A QPointer turns null when its object is deleted, so the checks below never touch freed
    // memory.
    QPointer<ComModel> model = factory->createUserCenterModel();
    QPointer<ComMediaData> media = factory->createComMediaDataModel();
    QPointer<ComModelBufferData> state = factory->createComBufferDataModel();
    delete factory;
    EXPECT_TRUE(model.isNull());
    EXPECT_TRUE(media.isNull());
    // The user state can still be read after the factory is gone.
    ASSERT_FALSE(state.isNull());
    EXPECT_EQ(state->userName(), "anonymous");
}

} // namespace
