#include "OrvaPlayer/orvamediaplayer.h"
#include "OrvaPlayer/tests/fakestreamcore.h"
#include "OrvaPlayer/tests/playermanagertest.h"
#include "TestKit/signalwait.h"

#include <QPointer>

namespace {

using CreatePlayerManager = PlayerManagerTest;

// The exported maker joins a manager to the published engine through a real wrapper: the play
// request reaches the engine and the engine's reports come back as the manager's status.
TEST_F(CreatePlayerManager, PlaysThroughTheWrapperOnThePublishedEngine)
{
    IStreamCore *published = new FakeStreamCore;
    setStreamCore(published);
    QPointer<IStreamCore> watch(published);
    auto *engine = static_cast<FakeStreamCore *>(published);

    IPlayerManager *made = createPlayerManager();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->getStatusName(), "Status_NoMedia");
    QSignalSpy status(made, &IPlayerManager::sigStatusChanged);
    made->setMediaPlayerData(live());
    ASSERT_EQ(engine->played.size(), 1);
    const std::shared_ptr<OrvaMedia> programme = engine->played.first();
    EXPECT_EQ(programme->type, OrvaMedia::Type_Live);
    EXPECT_EQ(programme->slices.value(0).url.toStdString().rfind(live().hls1Url, 0), 0u);

    programme->state = 1;
    emit engine->sigMediaChanged(programme);
    emit engine->sigOpen();
    emit engine->sigPlay();
    EXPECT_EQ(made->getStatus(), IPlayerManager::Status_Play);

    made->stop();
    emit engine->sigStop();
    EXPECT_EQ(made->getStatus(), IPlayerManager::Status_Stop);

    // Giving the manager back destroys the engine and forgets it.
    destroyPlayerManager(made);
    EXPECT_EQ(made, nullptr);
    EXPECT_TRUE(watch.isNull());
    EXPECT_EQ(getStreamCore(), nullptr);
}

} // namespace
