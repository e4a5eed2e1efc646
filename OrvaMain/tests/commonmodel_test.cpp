/*
 * Checks the common model against a fake task hub, a media object and a shared state object, all
 * owned by the fixture. Window-state signals from the model and the media object go into one log,
 * so the tests can compare their order as well as their content; take() empties it between steps.
 * Other tests look at what the model leaves outside itself: the history file, QR images, commands
 * in the hub and addresses given to the browser. The clock is replaced, which makes time-based
 * names predictable.
 */
#include "Common/base/comfile.h"
#include "Common/config/comserverconfig.h"
#include "Common/config/urlmanager.h"
#include "OrvaBusinessData/common/commandid.h"
#include "OrvaMain/qmlmodel/commediadata.h"
#include "OrvaMain/qmlmodel/commodelbufferdata.h"
#include "OrvaMain/qmlmodel/orvacommodel.h"
#include "OrvaMain/tests/shellfixture.h"
#include "TestKit/testfiles.h"

#include <QDir>
#include <QQmlEngine>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>

namespace {

// The model as the factory makes it, with a media-data object and a fake task hub.
class CommonModelTest : public shelltest::ShellTest
{
protected:
    void SetUp() override
    {
        shelltest::ShellTest::SetUp();
        model = std::make_unique<OrvaComModel>(&hub, nullptr);
        // The clock reads `nowMs` through the fixture at the time of the call, so a test can move
        // time on by changing the field.
        model->setClock([this] { return nowMs; });
        ASSERT_TRUE(model->Init());
        model->setComMediaData(&media);
        model->setComModelBufferData(&state);
    }
    void TearDown() override
    {
        // The destructor writes the search history, so the model goes before the base fixture is
        // torn down and while the media and state objects it points to still exist.
        model.reset();
        shelltest::ShellTest::TearDown();
    }

    // Every window-state signal, in the order emitted, from the model and the media object.
    QStringList recordSignals()
    {
        auto *log = new QStringList;
        recorded.reset(log);
        auto add = [log](const QString &line) { log->append(line); };
        auto flag = [](bool on) { return on ? QStringLiteral("true") : QStringLiteral("false"); };
        // The media object outlives the model, so the model is the context object and the
        // connection ends with it. QJsonObject keeps its keys sorted, which makes the compact text
        // stable enough to compare.
        QObject::connect(&media, &ComMediaData::sigPlayerAction, model.get(), [=](QJsonObject action) {
            add("playerAction " + QString::fromUtf8(QJsonDocument(action).toJson(QJsonDocument::Compact)));
        });
        QObject::connect(&media, &ComMediaData::sigSetFullScreen, model.get(), [=](bool on) { add("media.setFullScreen " + flag(on)); });
        QObject::connect(model.get(), &OrvaComModel::isAppMaxChanged, [=](bool on) { add("isAppMax " + flag(on)); });
        QObject::connect(model.get(), &OrvaComModel::isMainAppMaxChanged, [=](bool on) { add("isMainAppMax " + flag(on)); });
        QObject::connect(model.get(), &OrvaComModel::isFullScreenChanged, [=](bool on) { add("isFullScreen " + flag(on)); });
        QObject::connect(model.get(), &OrvaComModel::isMiniModeChanged, [=](bool on) { add("isMiniMode " + flag(on)); });
        QObject::connect(model.get(), &OrvaComModel::isResetFocusChanged, [=](bool on) { add("isResetFocus " + flag(on)); });
        QObject::connect(model.get(), &OrvaComModel::sigSetMiniPlayerTop, [=](bool on) { add("miniPlayerTop " + flag(on)); });
        QObject::connect(model.get(), &OrvaComModel::sigMoveMiniPlayer, [=](int x, int y) { add(QString("moveMiniPlayer %1 %2").arg(x).arg(y)); });
        return *log;
    }
    // Hands over the lines logged since the last call and clears them, so that an expectation
    // covers one step.
    QStringList take()
    {
        const QStringList lines = *recorded;
        recorded->clear();
        return lines;
    }

    QString historyFile() const { return userData() + "historysearch.json"; }
    // The history file is the Base64 form of an indented JSON array, newest word first. The tests
    // compare the bytes, so a change of JSON layout fails them too.
    static QByteArray historyBytes(const QStringList &words)
    {
        return QJsonDocument(QJsonArray::fromStringList(words)).toJson(QJsonDocument::Indented).toBase64();
    }

    FakeTaskHub hub;
    ComMediaData media;
    ComModelBufferData state;
    qint64 nowMs = 1700000000000;
    std::unique_ptr<OrvaComModel> model;
    std::unique_ptr<QStringList> recorded;
};

TEST_F(CommonModelTest, EnteringMiniModeInFullScreenLeavesFullScreenFirst)
{
    recordSignals();
    model->setIsFullScreen(true);
    EXPECT_EQ(take(), (QStringList{"media.setFullScreen true", "isFullScreen true"}));
    // Setting the same value again emits nothing, unlike the setters in the next test.
    model->setIsFullScreen(true);
    EXPECT_EQ(take(), QStringList());

    // The order matters here: the player action goes out first, then the maximised state and full
    // screen are dropped, and the mini mode change comes last. A listener to that last signal
    // therefore finds full screen already off.
    model->setIsMiniMode(true);
    EXPECT_EQ(take(), (QStringList{R"(playerAction {"isMiniMode":true,"type":"miniMode"})", "isAppMax false",
                                   "media.setFullScreen false", "isFullScreen false", "isMiniMode true"}));
    EXPECT_FALSE(model->isFullScreen());

    // A repeated request still sends the player action, but no state signal follows.
    model->setIsMiniMode(true);
    EXPECT_EQ(take(), QStringList{R"(playerAction {"isMiniMode":true,"type":"miniMode"})"});
    // Full screen is already off, so leaving mini mode has no full-screen lines.
    model->setIsMiniMode(false);
    EXPECT_EQ(take(), (QStringList{R"(playerAction {"isMiniMode":false,"type":"miniMode"})", "isAppMax false",
                                   "isMiniMode false"}));
}

TEST_F(CommonModelTest, SettersThatAlwaysEmitAndSettersThatEmitOnChange)
{
    recordSignals();
    // The model starts out not maximised, and still both calls emit: these setters report the
    // call, not a change.
    model->setIsAppMax(false);
    model->setIsAppMax(false);
    model->setIsMainAppMax(true);
    model->setIsMainAppMax(true);
    model->setIsResetFocus(true);
    model->setIsResetFocus(true);
    model->setIsAppTop(true);
    model->setIsAppTop(true);
    model->reqSetMiniPlayerTop(true);
    // The two setIsAppTop() calls and the one reqSetMiniPlayerTop() call together account for just
    // the last two lines.
    EXPECT_EQ(take(), (QStringList{"isAppMax false", "isAppMax false", "isMainAppMax true", "isMainAppMax true",
                                   "isResetFocus true", "isResetFocus true", "miniPlayerTop true",
                                   R"(playerAction {"type":"playWindowStayOnTop"})"}));
}

// The player window's script calls the property writers as functions, not only as assignments.
TEST_F(CommonModelTest, ScriptsCallThePropertyWritersAsFunctions)
{
    QQmlEngine engine;
    // The model has no parent, so newQObject() would otherwise hand it to the script engine, whose
    // garbage collector could delete an object that the fixture's unique_ptr owns.
    QQmlEngine::setObjectOwnership(model.get(), QQmlEngine::CppOwnership);
    engine.globalObject().setProperty("cm_server", engine.newQObject(model.get()));
    for (const char *name : {"IsFullScreen", "IsResetFocus", "IsMiniMode", "IsAppTop", "IsAppMax", "IsMainAppMax"}) {
        // Turns the writer's suffix into the property name: "IsFullScreen" becomes "isFullScreen".
        const QString property = QString::fromLatin1(name).replace(0, 1, 'i');
        // A writer that scripts cannot call makes this an error value. The property is read
        // straight after its own write because a later write can undo it: mini mode switches full
        // screen off.
        const QJSValue seen = engine.evaluate(QString("cm_server.set%1(true); cm_server.%2").arg(name, property));
        ASSERT_FALSE(seen.isError()) << name << ": " << seen.toString().toStdString();
        EXPECT_TRUE(seen.toBool()) << name;
    }
}

TEST_F(CommonModelTest, TheMiniPlayerMovesOnlyWhenNotMaximised)
{
    recordSignals();
    model->setIsAppMax(true);
    // Drops the isAppMax line, so that the next check sees the move request alone.
    take();
    model->reqMoveMiniPlayer(10, 20);
    EXPECT_EQ(take(), QStringList());
    model->setIsAppMax(false);
    take();
    model->reqMoveMiniPlayer(10, 20);
    EXPECT_EQ(take(), QStringList{"moveMiniPlayer 10 20"});
}

TEST_F(CommonModelTest, SearchHistoryKeepsTheTenNewestWords)
{
    QStringList expected;
    for (int i = 1; i <= 11; ++i) {
        model->reqSaveHisSearchKeywords(QString("w%1").arg(i));
        expected.prepend(QString("w%1").arg(i));
    }
    // Eleven words were saved, w1 to w11. The oldest, w1, stands last and falls out, which leaves
    // w11 down to w2.
    expected.removeLast();
    EXPECT_EQ(model->searchHistory().toVariantList().size(), 10);
    EXPECT_EQ(model->searchHistory(), QJsonArray::fromStringList(expected));
    EXPECT_EQ(testkit::readFile(historyFile()), historyBytes(expected));

    model->emptyHistorySearchJson();
    // Duplicates are kept: the same word saved twice fills two places.
    model->reqSaveHisSearchKeywords("news");
    model->reqSaveHisSearchKeywords("news");
    EXPECT_EQ(testkit::readFile(historyFile()), historyBytes({"news", "news"}));
}

TEST_F(CommonModelTest, OnlyAnArrayFileIsReadBack)
{
    struct Case
    {
        const char *name;
        QByteArray bytes;
        bool emitted;
    };
    // The second case is valid JSON but not an array, and the third is cut off in the middle of
    // the array. Both must be turned down like the empty file.
    const Case cases[] = {
        {"empty", QByteArray(), false},
        {"object", QByteArray(R"({"a":1})").toBase64(), false},
        {"not JSON", QByteArray("[\"a\",").toBase64(), false},
        {"array", historyBytes({"b", "a"}), true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        model->emptyHistorySearchJson();
        model->reqSaveHisSearchKeywords("kept");
        // The file is replaced after the save, because saving a word writes the file itself.
        testkit::writeFile(historyFile(), c.bytes);
        QSignalSpy sent(model.get(), &OrvaComModel::sigSendHisSearchKeywords);
        model->readHistorySearchJson();
        ASSERT_EQ(sent.count(), c.emitted ? 1 : 0);
        if (c.emitted) {
            // The signal carries the array as JSON text. It is parsed here, so its spacing does
            // not matter.
            EXPECT_EQ(QJsonDocument::fromJson(sent.at(0).at(0).toString().toUtf8()).array(),
                      QJsonArray::fromStringList({"b", "a"}));
            // Reading replaces the list in memory instead of adding to it: "kept" is gone. After a
            // refused file it is still there.
            EXPECT_EQ(model->searchHistory(), QJsonArray::fromStringList({"b", "a"}));
        } else {
            EXPECT_EQ(model->searchHistory(), QJsonArray::fromStringList({"kept"}));
        }
    }
}

TEST_F(CommonModelTest, TheDestructorWritesTheHistoryWithoutTheSettingsObject)
{
    testkit::writeFile(historyFile(), historyBytes({"old"}));
    model->readHistorySearchJson();
    // With the file gone, its later content can come from nothing but the destructor.
    QFile::remove(historyFile());
    // Shutdown frees the settings object before the models.
    ComConfig::freeinstance();
    model.reset();
    // The destructor must not bring the settings object back to life by asking for its instance
    // during shutdown.
    EXPECT_EQ(ComConfig::peekInstance(), nullptr);
    EXPECT_EQ(testkit::readFile(historyFile()), historyBytes({"old"}));
}

TEST_F(CommonModelTest, QrImagesAreNamedAfterTheServiceSecondAndReplaced)
{
    // The offset is in milliseconds and is added to the local clock: 1700000000000 + 5000 gives
    // 1700000005000, which is second 1700000005 in the file name.
    ComNetTool::m_mistiming = 5000;
    const QString first = model->getVideoUrlQRCode("https://share.example/v/1");
    // userData() already ends with a separator, so the returned path has a double slash. The
    // comparison is on text and expects exactly that.
    EXPECT_EQ(first, userData() + "/shareqrocde/qrcode_1700000005.bmp");
    EXPECT_TRUE(QFile::exists(first));
    EXPECT_EQ(model->reqGetServiceTime(), 1700000005);

    // One second more gives a new name. With the clock standing still, both images would share a
    // path and the removal of the old one could not be seen.
    nowMs += 1000;
    const QString second = model->getVideoUrlQRCode("https://share.example/v/1");
    EXPECT_EQ(second, userData() + "/shareqrocde/qrcode_1700000006.bmp");
    EXPECT_TRUE(QFile::exists(second));
    EXPECT_FALSE(QFile::exists(first));
    EXPECT_EQ(QDir(userData() + "shareqrocde").entryList(QDir::Files).size(), 1);
}

TEST_F(CommonModelTest, WithoutAUserDataFolderNoQrImageIsMade)
{
    const QString folder = QDir::current().filePath("shareqrocde");
    // A model made without Init() has no user data folder, and a relative path would end up in the
    // working directory. Comparing with the earlier state allows for a folder that was there
    // before the test.
    const bool existed = QDir(folder).exists();
    OrvaComModel qmlForm;
    EXPECT_EQ(qmlForm.getVideoUrlQRCode("text"), "");
    EXPECT_EQ(QDir(folder).exists(), existed);
}

TEST_F(CommonModelTest, BroadcastRightsNotices)
{
    const QString fixed = "由于播出安排变更，暂不支持播放该时段内容";
    struct Case
    {
        int type;
        QString expected;
    };
    // Type 0 takes the live notice, 1 and 3 the shift notice; 2 and the unlisted 7 fall to the vod
    // notice.
    const Case withNotices[] = {{0, "live"}, {1, "shift"}, {3, "shift"}, {2, "vod"}, {7, "vod"}};
    ComServerConfig::instance()->initServerConfig(configtest::document(
        {{"copyright_live_info", "live"}, {"copyright_shift_info", "shift"}, {"copyright_vod_info", "vod"}}));
    for (const Case &c : withNotices)
        EXPECT_EQ(model->getCopyrightPublicInfo(c.type, "cctv1"), c.expected) << c.type;

    // With a fresh configuration the built-in text answers for the four types tried.
    configtest::freshServerConfig();
    for (int type : {0, 1, 2, 3})
        EXPECT_EQ(model->getCopyrightPublicInfo(type), fixed) << type;
}

TEST_F(CommonModelTest, OnlyASuccessfulConfigurationReplyIsApplied)
{
    const QString valid = configtest::document({{"recommend_page_url", "https://home.example/new"}});
    const QString before = model->reqWebMainAddress();
    const QString cache = userData() + "mainconfig.json";
    struct Case
    {
        const char *name;
        CommandResult result;
    };
    auto withData = [](int success, const QString &data) { return FakeTaskHub::result(success, data.toStdString()); };
    // One row for each way a reply can fail. The second has valid data, so its success flag alone
    // must stop it; the last is proper JSON with the address in the wrong place.
    const Case refused[] = {
        {"no result", CommandResult()},
        {"SUCCESS 0", withData(0, valid)},
        {"no data", FakeTaskHub::result(1)},
        {"not JSON", withData(1, "<html>")},
        {"no data member", withData(1, R"({"main":{"recommend_page_url":"https://x.example"}})")},
    };
    for (const Case &c : refused) {
        SCOPED_TRACE(c.name);
        if (!c.result.isNull())
            hub.store(cmd::reqMainConfig, c.result);
        // acceptMsg() gets just the command number and fetches the reply from the hub, so the
        // result has to be stored first. It is deleted afterwards to keep it out of the next case.
        model->acceptMsg(cmd::reqMainConfig);
        hub.delTaskData(cmd::reqMainConfig);
        EXPECT_EQ(model->reqWebMainAddress(), before);
        EXPECT_FALSE(QFile::exists(cache));
    }

    hub.store(cmd::reqMainConfig, withData(1, valid));
    model->acceptMsg(cmd::reqMainConfig);
    EXPECT_EQ(model->reqWebMainAddress(), "https://home.example/new");
    // The task that fetched the document writes the cache, not the GUI thread's answer.
    EXPECT_FALSE(QFile::exists(cache));
}

TEST_F(CommonModelTest, ANetworkChangeIsSentOnce)
{
    // The test depends on starting online: the first update(true) is then no change, and the four
    // calls amount to two changes, off and on again.
    ASSERT_TRUE(isHaveNetWork());
    QSignalSpy changed(model.get(), &OrvaComModel::sigCurrentNetWorkChanged);
    model->updateCurrentNetwork(true);
    model->updateCurrentNetwork(false);
    model->updateCurrentNetwork(false);
    model->updateCurrentNetwork(true);
    const auto sent = hub.sentOf(cmd::GetNetWorkStatus);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].params.size(), 1u);
    EXPECT_FALSE(sent[0].params["ishavenetwork"].extract<bool>());
    EXPECT_TRUE(sent[1].params["ishavenetwork"].extract<bool>());
    EXPECT_EQ(changed.count(), 2);
}

TEST_F(CommonModelTest, TheConfigurationRefreshIsCommand2262WithoutParameters)
{
    model->reqMainConfig();
    ASSERT_EQ(hub.sent.size(), 1u);
    // The number is written out instead of using the constant, so a renumbered constant is noticed
    // here.
    EXPECT_EQ(hub.sent[0].cmd, 2262u);
    EXPECT_TRUE(hub.sent[0].params.empty());
}

TEST_F(CommonModelTest, UpdateActions)
{
    shelltest::BrowserRecorder browser;
    QSignalSpy quit(model.get(), &OrvaComModel::sigQuitOrva);
    ComVersionInfo *version = ComVersionInfo::instance();
    version->updateUrl = "https://update.example/orva.deb";

    // An update type of 2 does not quit the application unless an update is also flagged.
    version->isUpdate = false;
    version->updateType = 2;
    model->reqWaitUpdateOrvaApp();
    EXPECT_EQ(quit.count(), 0);

    version->isUpdate = true;
    version->updateType = 1;
    model->reqWaitUpdateOrvaApp();
    EXPECT_EQ(quit.count(), 0);
    EXPECT_FALSE(ComConfig::instance()->m_lastRun.isEmpty());

    // Type 2 quits where type 1 did not. The browser list checked at the end has one entry, so
    // this path opens no page; the download address comes from reqUpdateNewVersion().
    version->updateType = 2;
    model->reqWaitUpdateOrvaApp();
    EXPECT_EQ(quit.count(), 1);

    model->reqUpdateNewVersion();
    EXPECT_EQ(quit.count(), 2);
    EXPECT_EQ(browser.opened, QStringList{"https://update.example/orva.deb"});
}

TEST_F(CommonModelTest, WebPagesOpenOnlyWebAddresses)
{
    shelltest::BrowserRecorder browser;
    model->reqOpenOrvaWebPage();
    model->reqOpenOrvaHelpPage();
    model->reqOpenWebKetu();
    UrlManager *urls = UrlManager::instance();
    EXPECT_EQ(browser.opened, (QStringList{urls->mainUrlWithData(UrlManager::ORVA_DOWNLOAD_WEB_URL),
                                           urls->mainUrlWithData(UrlManager::MAC_HELP_URL),
                                           urls->mainUrlWithData(UrlManager::KETU_URL)}));
    for (const QString &opened : browser.opened)
        EXPECT_TRUE(opened.startsWith(QString("http")) && opened.contains(QString::number(port))) << opened.toStdString();

    browser.opened.clear();
    // The configured help address now has a file scheme, and the request must open nothing at all.
    ComServerConfig::instance()->initServerConfig(configtest::document({{"mac_help", "file:///etc/passwd"}}));
    model->reqOpenOrvaHelpPage();
    EXPECT_EQ(browser.opened, QStringList());
}

TEST_F(CommonModelTest, SmallReads)
{
    EXPECT_EQ(model->getCurrentSystem(), "");
    EXPECT_FALSE(model->isLogined());
    // The login state lives in the shared buffer object; the model reads it from there.
    state.setIsLogined(true);
    EXPECT_TRUE(model->isLogined());
    EXPECT_FALSE(model->bFreeWebengine());
    EXPECT_TRUE(model->getIsUsedQuickView());
    model->setOrvaAppXY(12, 34);
    EXPECT_EQ(model->getOrvaAppX(), 12);
    EXPECT_EQ(model->getOrvaAppY(), 34);
}

} // namespace
