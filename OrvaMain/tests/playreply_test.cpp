/*
 * Follows a play from its request to its reply: the request gives the model a current session id,
 * and a reply is accepted when it carries that id, after which its play data moves into the media
 * data model. Loading notices open sessions in a process-wide store, and a replay reads such a
 * session back and sends the request that its type names. The tests therefore make the request
 * first and take the reply's key from the model. Start options and small utility methods are
 * checked at the end.
 */
#include "Common/config/liveconfig.h"
#include "OrvaBusinessData/common/commandid.h"
#include "OrvaMain/tests/playlistmodelfixture.h"
#include "OrvaPlayer/iplaysessionmanager.h"

#include <QClipboard>
#include <QGuiApplication>

namespace {

using namespace playlisttest;
using mediadatatest::compact;

using PlayReplyTest = PlayListModelTest;

// The play data goes in as JSON text inside the reply, not as a nested object, so it has to be
// parsed a second time after the reply itself.
std::string playReply(const QString &key, int type, const QString &data)
{
    QJsonObject reply{{"SUCCESS", 1}, {"playSessionKey", key}, {"playervideotype", type}, {"playervideodata", data}};
    return compact(reply).toStdString();
}

// A null errInfo leaves the member out altogether, whereas an empty but non-null string would
// still be inserted. The "no error record" case relies on that difference.
std::string failure(const QString &key, const QString &errInfo = QString())
{
    QJsonObject reply{{"SUCCESS", 0}, {"playSessionKey", key}};
    if (!errInfo.isNull())
        reply.insert("errInfo", errInfo);
    return compact(reply).toStdString();
}

TEST_F(PlayReplyTest, SuccessHandsThePlayDataOverInOrder)
{
    model->reqPlayWebPageMedia(R"({"videoType":2,"szItemId":"V1001"})");
    // Both values are set to the opposite of what the reply must leave behind, so the final checks
    // prove a change and not a default.
    media.setSPACEKeyEnable(true);
    media.setLoadMediaTitleInfo("loading");
    // Drops the signals raised by the request and the two setters, which would otherwise show up
    // among the steps.
    recorder.clear();
    deliver(cmd::PlayMediaReply, playReply(model->getPlaySessionId(), 2, compact(mediadatatest::vodInfo())));

    // Keeps three signals and cuts their arguments at the first bracket, so the test pins their
    // relative order and tolerates other signals in between.
    QStringList steps;
    for (const QString &e : recorder.emissions)
        if (e.startsWith("media.mediaTypeChanged") || e.startsWith("media.sigPlayMedia")
            || e.startsWith("media.loadMediaTitleInfoChanged"))
            steps << e.section('(', 0, 0);
    EXPECT_EQ(steps, (QStringList{"media.mediaTypeChanged", "media.sigPlayMedia", "media.loadMediaTitleInfoChanged"}));
    EXPECT_EQ(media.mediaPlayerData().videoId, "V1001");
    EXPECT_FALSE(media.getSPACEKeyEnable());
    EXPECT_EQ(media.loadMediaTitleInfo(), "");
}

TEST_F(PlayReplyTest, CharacterReferencesDecodeWithoutSpoilingTheRest)
{
    model->reqPlayWebPageMedia(R"({"videoType":0,"szItemId":"ketu1"})");
    QJsonObject info = mediadatatest::liveInfo();
    // &#34; stands for a quotation mark. Decoding the whole text before parsing would end the
    // title string early and break the JSON, so the references have to be decoded after parsing,
    // and the plain Chinese characters must survive that step.
    info.insert("title", "&#20013;-中文-&#34;q&#34;");
    deliver(cmd::PlayMediaReply, playReply(model->getPlaySessionId(), 0, compact(info)));
    ASSERT_EQ(log.played.size(), 1u);
    EXPECT_EQ(QString::fromStdString(media.mediaPlayerData().title), QString::fromUtf8("中-中文-\"q\""));
}

TEST_F(PlayReplyTest, RepliesOfAnotherPlayAreDropped)
{
    // A reply is dropped when its key differs from the current one, when it has no key, and also
    // when the current session id has been emptied, so an empty id does not let replies through.
    struct Case
    {
        const char *name;
        bool clean;
        const char *key; // null: no key
    } cases[] = {
        {"an older play's key", false, "1699999999999"},
        {"no key while a play is current", false, nullptr},
        {"any key after the session was emptied", true, "1700000000123"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The case name serves as item id, so each pass makes a different request and cannot be
        // taken for a repeat of the previous one.
        model->reqPlayWebPageMedia(QStringLiteral(R"({"videoType":2,"szItemId":"%1"})").arg(c.name));
        if (c.clean)
            model->cleanSessionId();
        // Built by hand because playReply() puts a key into each reply.
        QJsonObject reply{{"SUCCESS", 1}, {"playervideotype", 2}, {"playervideodata", compact(mediadatatest::vodInfo())}};
        if (c.key)
            reply.insert("playSessionKey", c.key);
        recorder.clear();
        LogCapture capture;
        deliver(cmd::PlayMediaReply, compact(reply).toStdString());
        EXPECT_TRUE(recorder.emissions.isEmpty()) << recorder.emissions.join(' ').toStdString();
        // The log line is the visible trace of a dropped reply; a new capture in each pass keeps
        // the count at 1.
        EXPECT_EQ(capture.countContaining("player session id expired ."), 1);
    }
}

TEST_F(PlayReplyTest, FailuresReachThePlayerOrTheRightsState)
{
    struct Case
    {
        const char *name;
        QString errInfo;
        bool noRights;
        int failedType; // -1: no failure signal
    } cases[] = {
        {"no rights", mediadatatest::errorJson(ORVA_ERR(1080), "no copyright"), true, -1},
        {"another error", mediadatatest::errorJson(ORVA_ERR(1014), "empty answer"), false, 1014},
        {"no error record", QString(), false, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        model->reqPlayWebPageMedia(QStringLiteral(R"({"videoType":2,"szItemId":"%1"})").arg(c.name));
        // Set again in each pass, since the "no rights" case leaves it false.
        media.setIsHaveCopyRight(true);
        std::vector<OrvaError> failed;
        auto connection = QObject::connect(&media, &ComMediaData::sigPlayFailed, [&](OrvaError e) { failed.push_back(e); });
        deliver(cmd::PlayMediaReply, failure(model->getPlaySessionId(), c.errInfo));
        // The slot writes to a vector local to this pass, while media lives on, so the connection
        // must end before the vector does.
        QObject::disconnect(connection);
        EXPECT_EQ(media.bHaveCopyRight(), !c.noRights);
        if (c.failedType < 0) {
            EXPECT_TRUE(failed.empty());
        } else {
            ASSERT_EQ(failed.size(), 1u);
            EXPECT_EQ(static_cast<int>(failed[0].getErrType()), c.failedType);
        }
    }
}

TEST_F(PlayReplyTest, AReplyWithoutAVideoTypeDoesNothing)
{
    model->reqPlayWebPageMedia(R"({"videoType":2,"szItemId":"a"})");
    recorder.clear();
    // The key is the current one, so the missing playervideotype is what stops this reply.
    deliver(cmd::PlayMediaReply, compact(QJsonObject{{"SUCCESS", 1},
                                                     {"playSessionKey", model->getPlaySessionId()},
                                                     {"playervideodata", compact(mediadatatest::vodInfo())}})
                                     .toStdString());
    EXPECT_TRUE(recorder.emissions.isEmpty());
}

std::string loadingNotice(const std::string &key, const std::string &type, const std::string &brief,
                          const std::string &loading)
{
    QJsonObject notice{{"SUCCESS", 1},
                       {"playSessionKey", QString::fromStdString(key)},
                       {"playSessionType", QString::fromStdString(type)},
                       {"playSessionBrief", QString::fromStdString(brief)},
                       {"playSessionVdnRequestUrl", "http://127.0.0.1:1/vdn?id=1"},
                       {"vodaliloadingdata", QString::fromStdString(loading)}};
    return compact(notice).toStdString();
}

// Looks a key up in the process-wide session store; found receives the store's result, which is 0
// for a known key and -1 for one it does not hold.
std::map<std::string, std::string> sessionOf(const std::string &key, int &found)
{
    std::map<std::string, std::string> info{{"sessionStartInfo", ""}, {"sessionType", ""}, {"ch_url", ""}};
    found = IPlaySessionManager::Instance()->GetPlaySessionInfo(key, info);
    return info;
}

TEST_F(PlayReplyTest, LoadingNoticeOpensThePlaySession)
{
    deliver(cmd::PlayLoadingNotice, loadingNotice("loading-1", "playlistwebdata", R"({"szItemId":"x"})", R"({"t":1})"));
    int found = -1;
    auto info = sessionOf("loading-1", found);
    EXPECT_EQ(found, 0);
    EXPECT_EQ(info["sessionType"], "playlistwebdata");
    EXPECT_EQ(info["sessionStartInfo"], R"({"szItemId":"x"})");
    EXPECT_EQ(info["ch_url"], "http://127.0.0.1:1/vdn?id=1");
    EXPECT_EQ(recorder.of("media.sigLoadingNewMedia"), QStringList{"media.sigLoadingNewMedia(loading-1)"});

    recorder.clear();
    // With empty vodaliloadingdata the notice neither opens a session nor announces new media,
    // although key and type are filled in.
    deliver(cmd::PlayLoadingNotice, loadingNotice("loading-2", "playlistwebdata", "{}", ""));
    sessionOf("loading-2", found);
    EXPECT_EQ(found, -1);
    EXPECT_TRUE(recorder.emissions.isEmpty());

    deliver(cmd::PlayLoadingNotice, loadingNotice("abc", "playlistwebdata", "{}", R"({"t":1})"));
    sessionOf("abc", found);
    EXPECT_EQ(found, -1) << "the store refuses keys shorter than five characters";
}

TEST_F(PlayReplyTest, ReplayRunsTheRequestOfTheSessionType)
{
    // Each session type, the page a play came from, belongs to one request command.
    const std::pair<const char *, unsigned long> types[] = {
        {"playlistwebdata", cmd::LoadPlaylistFromWeb},         {"playlistinnerdata", cmd::LoadPlatlistFromListInner},
        {"videocatalogdata", cmd::LoadPlaylistFromCatalog},    {"epgvideodata", cmd::LoadPlaylistFromEPG},
        {"usercenturedata", cmd::LoadPlaylistFromUserCenture}, {"orvaservicedata", cmd::LoadPlaylistFromOrvaService},
    };
    int n = 0;
    for (const auto &type : types) {
        SCOPED_TRACE(type.first);
        const std::string key = "replay-" + std::to_string(++n);
        // The key doubles as item id, which makes each brief unique and keeps the duplicate gate
        // from holding the later passes.
        const std::string brief = R"({"videoType":2,"szItemId":")" + key + "\"}";
        // Puts the session straight into the store, so the replay is tested without a loading
        // notice before it.
        ASSERT_EQ(IPlaySessionManager::Instance()->CreateNewPlaySession(key, type.first, brief, "{}"), 0);
        hub.sent.clear();
        model->slotReplayCurrentMedia(QString::fromStdString(key));
        ASSERT_EQ(hub.sentOf(type.second).size(), 1u);
        // The request carries the model's current session id, the one that its reply will have to
        // bring back.
        EXPECT_EQ(hub.sentOf(type.second)[0].params["sessionId"].toString(), model->getPlaySessionId().toStdString());
    }

    // Unknown key or type: nothing.
    hub.sent.clear();
    model->slotReplayCurrentMedia("replay-none");
    // The store accepts this session, so the replay that follows finds the key and has to stop at
    // the unknown type.
    ASSERT_EQ(IPlaySessionManager::Instance()->CreateNewPlaySession("replay-odd", "otherpage", "{}", "{}"), 0);
    model->slotReplayCurrentMedia("replay-odd");
    EXPECT_TRUE(hub.sent.empty());

    // No key: the last loading notice's session, through the signal the player control emits.
    const std::string brief = R"({"videoType":2,"szItemId":"last"})";
    deliver(cmd::PlayLoadingNotice, loadingNotice("replay-last", "epgvideodata", brief, R"({"t":1})"));
    emit media.sigReplayCurrentMedia(QString());
    // Lets the slot run even if the signal is delivered through the event queue.
    QCoreApplication::processEvents();
    ASSERT_EQ(hub.sentOf(cmd::LoadPlaylistFromEPG).size(), 1u);
    EXPECT_EQ(hub.sentOf(cmd::LoadPlaylistFromEPG)[0].params["epgvideodata"].toString(), brief);

    // Pressed again at once: the duplicate gate holds it.
    model->slotReplayCurrentMedia(QString());
    EXPECT_EQ(hub.sentOf(cmd::LoadPlaylistFromEPG).size(), 1u);
}

TEST_F(PlayReplyTest, StartOptions)
{
    // Three layers: percent-encoding around an object whose tabViewMediaInfo is again JSON text.
    const QByteArray fromServer = QUrl::toPercentEncoding(R"({"tabViewMediaInfo":"{\"vtype\":\"8\",\"chId\":\"k\"}"})");
    // The web media and tab view options take effect in the rows where --playmediafromserver= is
    // present, even with an empty value. The last row gives --playwebmedia without it and nothing
    // is sent.
    struct Case
    {
        const char *name;
        QStringList arguments;
        std::vector<unsigned long> sent;
        std::string firstValue; // the page key's value of the play command, or "data" of LoadPlayerVTypeInfo
    } cases[] = {
        {"desktop",
         {"orva", R"(--desktop={"videoType":2,"szItemId":"d"})"},
         {cmd::LoadPlayerVTypeInfo, cmd::LoadPlaylistFromOrvaService, cmd::GetPlayListBannerAdInfo, cmd::GetIconAdInfo},
         R"({"videoType":2,"szItemId":"d"})"},
        {"web media",
         {"orva", "--playmediafromserver=", R"(--playwebmedia={"videoType":2,"szItemId":"w"})"},
         {cmd::LoadPlaylistFromWeb, cmd::GetPlayListBannerAdInfo, cmd::GetIconAdInfo},
         R"({"videoType":2,"szItemId":"w"})"},
        {"tab view",
         {"orva", "--playmediafromserver=", R"(--changetabview={"vtype":"8","chId":"c"})"},
         {cmd::LoadPlayerVTypeInfo},
         ""},
        {"from server",
         {"orva", "--playmediafromserver=" + QString::fromLatin1(fromServer)},
         {cmd::LoadPlayerVTypeInfo},
         ""},
        {"from server, not JSON", {"orva", "--playmediafromserver=%7Bnope"}, {}, ""},
        {"desktop without '='", {"orva", "x--desktop"}, {}, ""},
        {"no desktop option", {"orva", R"(--playwebmedia={"videoType":2,"szItemId":"n"})"}, {}, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The rows share one model, so process-wide state left by one row has to be cleared before
        // the next.
        OrvaPlayListAdvertModel::resetProcessState();
        // Follows the reset, the same order as in SetUp(), and replaces the fixture's switchable
        // state with a constant one.
        OrvaPlayListAdvertModel::setNetworkSource([] { return true; });
        hub.sent.clear();
        media.setArguments(c.arguments);
        LogCapture capture;
        model->initDesktopVideo();
        // Compares the order too: for the desktop option the type information precedes the play
        // command, and the two advert requests come after it.
        EXPECT_EQ(sentIds(), c.sent);
        // Without its "=" the option's value is empty, not a piece of its own name.
        if (c.arguments.last() == "x--desktop") {
            const QStringList refused = capture.lines().filter("isInvalidData");
            ASSERT_EQ(refused.size(), 1);
            EXPECT_TRUE(refused[0].endsWith("\"\"")) << refused[0].toStdString();
        }
        if (!c.firstValue.empty()) {
            // In the desktop row the play command is the second request, behind
            // LoadPlayerVTypeInfo; in the web media row it is the first.
            const auto &play = hub.sent[c.sent[0] == cmd::LoadPlayerVTypeInfo ? 1 : 0];
            EXPECT_EQ(param(play, c.sent[0] == cmd::LoadPlayerVTypeInfo ? "orvaservicedata" : "playlistwebdata"),
                      c.firstValue);
        }
    }
    // The tab view of the server option is the one it named.
    media.setArguments({"orva", "--playmediafromserver=" + QString::fromLatin1(fromServer)});
    hub.sent.clear();
    model->initDesktopVideo();
    ASSERT_EQ(hub.sent.size(), 1u);
    // Compared as objects, so member order and spacing do not matter. The values "8" and "k" come
    // from the innermost JSON layer.
    EXPECT_EQ(parsed(param(hub.sent[0], "data")), (QJsonObject{{"vtype", "8"}, {"chId", "k"}}));
}

TEST_F(PlayReplyTest, Utilities)
{
    // getUnixTime() reads its text as local time, so the result depends on the zone; here it is
    // eight hours ahead of UTC.
    testkit::ScopedTimeZone shanghai("Asia/Shanghai");
    EXPECT_EQ(model->getUnixTime("2020-01-02 03:04:05"), 1577905445LL); // 2020-01-01 19:04:05 UTC
    // Text in another format gives 4294967295, which is -1 as an unsigned 32-bit number widened to
    // 64 bits, so callers cannot test for a negative value.
    EXPECT_EQ(model->getUnixTime("2020/01/02"), 4294967295LL);
    EXPECT_EQ(model->getScreenScale(), 1.0f);
    EXPECT_EQ(model->getServiceTime(), mediadatatest::kNowSeconds);

    model->setText("copied text");
    EXPECT_EQ(QGuiApplication::clipboard()->text(QClipboard::Clipboard), "copied text");

    // lb "1" marks a channel that supports shifting and "0" one that does not; a channel missing
    // from the list counts as unsupported.
    ASSERT_TRUE(LiveConfig::instance()->ParseChannels(
        R"({"channel_info":[{"channel":"ketu1","lb":"1"},{"channel":"ketu2","lb":"0"}]})"));
    EXPECT_TRUE(model->isSupportShift("ketu1"));
    EXPECT_FALSE(model->isSupportShift("ketu2"));
    EXPECT_FALSE(model->isSupportShift("nowhere"));
    // Releases the shared instance so that these two channels do not stay loaded for later tests.
    LiveConfig::freeinstance();

    QStringList clicks;
    QObject::connect(&media, &ComMediaData::sigClickEvent, [&](QString e) { clicks << e; });
    model->reqClickEvent(R"({"item":"a","path":"p"})");
    EXPECT_EQ(clicks, QStringList{R"({"item":"a","path":"p"})"});
}

} // namespace
