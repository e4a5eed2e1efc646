/*
 * Follows the adapter from configuration to shutdown. The server's model number decides which
 * engine functions are bound, and for model 2 the enciphered configuration is deciphered into a
 * start record that the engine receives before it is started. Settings and server configuration
 * must be in place before init(), which reads them. Starting only asks the engine: the started
 * flag is set by its success event, and stop() and restart() depend on that flag.
 */
#include "OrvaP2P/tests/p2ptestfixture.h"
#include "TestKit/logcapture.h"

#include <cstring>

namespace {

TEST_F(P2PAdapterTest, StartRecordReachesTheEngineWithItsTexts)
{
    serve("2", encipher(R"({"ver":"1003","package":"pkg.example","appid":"A1","appkey":"K1",)"
                        R"("secretkey":"S1","xresid":"res-9"})"));
    auto adapter = adapterOn();
    ASSERT_TRUE(adapter->init());
    // init() has already done the whole hand-over, so the record can be read without firing an
    // event.
    const FakeP2PRecord &r = engine().record();
    EXPECT_EQ(r.startParamsCalls, 1);
    EXPECT_EQ(r.version, 1003);
    EXPECT_STREQ(r.package, "pkg.example");
    EXPECT_STREQ(r.appId, "A1");
    EXPECT_STREQ(r.appKey, "K1");
    EXPECT_STREQ(r.secretKey, "S1");
    EXPECT_EQ(QString::fromUtf8(r.workDir), ComConfig::instance()->getUserDownloadDir());
    // The resource id has no place in the start record; the adapter keeps it and passes it along
    // with each address request.
    EXPECT_EQ(adapter->resourceId(), "res-9");
    EXPECT_EQ(r.setOptionsCalls, 1);
    EXPECT_EQ(r.optionA, 1);
    EXPECT_EQ(r.optionB, 1);
    EXPECT_EQ(r.callbackSet, 1);
    EXPECT_EQ(r.autoStartCalls, 1);
    EXPECT_EQ(r.lastModel, 2);
    EXPECT_FALSE(adapter->bInitSuccess()) << "only the engine's success event starts it";
}

TEST_F(P2PAdapterTest, DecipheredVersionTable)
{
    struct Case { const char *json; int version; };
    // Only text counts as a version: the JSON number 1002 leaves the default 1001, just as an
    // empty text does. Text that is no number gives 0, and a number too large for 16 bits wraps,
    // so 70000 becomes 70000 - 65536 = 4464.
    const Case cases[] = {
        {R"({"ver":1002})", 1001},
        {R"({"ver":"abc"})", 0},
        {R"({"ver":"70000"})", 4464},
        {R"({"ver":""})", 1001},
        {R"({"ver":"1005"})", 1005},
    };
    for (const Case &c : cases) {
        // Each row starts from a fresh server configuration, so a version from the row before
        // cannot satisfy it.
        configtest::freshServerConfig();
        serve("3", encipher(c.json));
        auto adapter = adapterOn();
        ASSERT_TRUE(adapter->init());
        ASSERT_NE(adapter->startParams(), nullptr);
        EXPECT_EQ(adapter->startParams()->version, c.version) << c.json;
    }
}

TEST_F(P2PAdapterTest, EmptyAppKeyKeepsItsDefaultAndOnlyTheAppIdChanges)
{
    serve("2", encipher(R"({"appid":"only-this","appkey":""})"));
    auto adapter = adapterOn();
    ASSERT_TRUE(adapter->init());
    // The record belongs to the adapter, so this pointer must not be used after the adapter is
    // gone.
    const stXp2pStartParams *p = adapter->startParams();
    ASSERT_NE(p, nullptr);
    EXPECT_STREQ(p->appId, "only-this");
    EXPECT_STREQ(p->appKey, "Hd2kLn0kQg1sDj4W");
    EXPECT_STREQ(p->secretKey, "Wn4hTz8kRb2mXc6vJp9sLd3fGq7yNa5e");
    EXPECT_EQ(std::strlen(p->package), 12u);
    EXPECT_EQ(p->version, 1001);
}

TEST_F(P2PAdapterTest, BuiltInConfigurationIsEncipheredWithTheDefaultKey)
{
    const std::string builtIn = ComServerConfig::instance()->getXP2PConfig().toStdString();
    // The same text is passed as key and as initialisation vector, matching encipher() in the
    // fixture.
    EXPECT_EQ(ComTool::aes_128_cbc_pkcs7_decrypt(builtIn, kDefaultKey, kDefaultKey), R"({"ver":"1001"})");
}

TEST_F(P2PAdapterTest, KeyAndIdentifiersComeFromTheSettings)
{
    // The settings go in before the adapter exists. The server's configuration is enciphered with
    // the same 16-byte key, so version 1010 can come out only if the adapter took its key from the
    // settings. The application key is not set here and keeps its default.
    writeSettings("[P2P]\naes_key=0123456789abcdef\napp_id=from-settings\npackage=abc.example\n");
    serve("2", encipher(R"({"ver":"1010"})", "0123456789abcdef"));
    auto adapter = adapterOn();
    ASSERT_TRUE(adapter->init());
    const stXp2pStartParams *p = adapter->startParams();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->version, 1010);
    EXPECT_STREQ(p->appId, "from-settings");
    EXPECT_STREQ(p->package, "abc.example");
    EXPECT_STREQ(p->appKey, "Hd2kLn0kQg1sDj4W");
}

TEST_F(P2PAdapterTest, SecretsNeverReachTheLog)
{
    const std::string config = R"({"appkey":"AppKeyFromServer","secretkey":"SecretFromServer"})";
    serve("2", encipher(config));
    LogCapture log;
    {
        // The adapter lives in an inner block so that lines written during its destruction are
        // captured as well.
        auto adapter = adapterOn();
        ASSERT_TRUE(adapter->init());
        engine().fire(1010, 0);
        adapter->getXP2pUrl(true, "http://cdn/a.m3u8");
    }
    // A configuration that does not parse must not be echoed either.
    configtest::freshServerConfig();
    // This text deciphers correctly and fails only as JSON, which leads into the parse error path
    // with the secret in hand.
    serve("2", encipher("not json SecretFromServer"));
    { adapterOn()->init(); }
    // With an empty log the checks below would pass without proving anything.
    ASSERT_FALSE(log.lines().isEmpty());
    for (const char *secret : {kDefaultKey, "Hd2kLn0kQg1sDj4W", "Wn4hTz8kRb2mXc6vJp9sLd3fGq7yNa5e",
                               "7d26eb338fac683ab880984f", "AppKeyFromServer", "SecretFromServer"})
        EXPECT_EQ(log.countContaining(QString::fromLatin1(secret)), 0) << secret;
}

TEST_F(P2PAdapterTest, ModelOneBindsOnlyTheAlwaysRequiredEntryPoints)
{
    serve("1");
    auto adapter = adapterOn();
    ASSERT_TRUE(adapter->init());
    // Model 1 gets no start record, so there is nothing to hand to the engine.
    EXPECT_EQ(adapter->startParams(), nullptr);
    const IUpdateInstaller &t = adapter->entryTable();
    for (const void *entry : {(const void *)t.GetCurVN, (const void *)t.GetP2PModState, (const void *)t.AutoStart,
                              (const void *)t.GetStateAutoStart, (const void *)t.AutoStop,
                              (const void *)t.GetErrorCode, (const void *)t.GetUpdatePercent,
                              (const void *)t.SetP2PCallback, (const void *)t.SetOptions})
        EXPECT_NE(entry, nullptr);
    // The same engine file provides the first two functions to model 2, so null here follows from
    // the model and not from a missing export.
    EXPECT_EQ(t.GetXP2PUrl, nullptr);
    EXPECT_EQ(t.SetXP2PStartParams, nullptr);
    EXPECT_EQ(t.SetXP2PLogFunc, nullptr);
    EXPECT_EQ(engine().record().startParamsCalls, 0);
    EXPECT_EQ(engine().record().lastModel, 1);
    EXPECT_EQ(adapter->start(), 0);
}

TEST_F(P2PAdapterTest, UnknownModelStillAsksTheEngineButAnswers601)
{
    serve("4");
    auto adapter = adapterOn();
    // start() runs before init() here and still reaches the engine, so it binds the library itself
    // when needed.
    EXPECT_EQ(adapter->start(), 601);
    EXPECT_EQ(engine().record().autoStartCalls, 1);
    EXPECT_EQ(engine().record().lastModel, 4);
    // init() answers true although starting gives 601, so its result does not tell whether the
    // engine runs.
    EXPECT_TRUE(adapter->init());
    EXPECT_EQ(adapter->startParams(), nullptr);
    EXPECT_FALSE(adapter->restart());
}

TEST_F(P2PAdapterTest, UnloadableEngineLeavesTheAdapterUnstarted)
{
    struct Case { const char *file; };
    // No file name (as in the application), and an engine that lacks a required entry point.
    const Case cases[] = {{nullptr}, {FAKE_P2P_ENGINE_NO_OPTIONS}};
    for (const Case &c : cases) {
        serve("2");
        auto adapter = c.file ? adapterOn(c.file) : std::make_unique<P2PStream>();
        // A library that cannot be used does not make init() fail; the error type and the 601 from
        // start() show it.
        EXPECT_TRUE(adapter->init());
        EXPECT_EQ(adapter->GetErrorType(), ORVA_ERR_P2P_LIBRARY_LOAD);
        EXPECT_FALSE(adapter->bInitSuccess());
        EXPECT_EQ(adapter->start(), 601);
        // A failed binding keeps what it bound; only an engine never loaded has no address entry.
        if (!c.file) {
            EXPECT_EQ(adapter->getXP2pUrl(true, "http://cdn/a.m3u8"),
                      std::make_pair(std::string(), std::string("GetXP2pUrl is nullptr.")));
        }
    }
}

TEST_F(P2PAdapterTest, EngineFileMustBeAnAbsolutePath)
{
    P2PStream adapter;
    // A bare name would leave the choice of file to the loader's search path, and a relative one
    // to the current directory, so both are refused.
    EXPECT_FALSE(adapter.setEngineFile(QStringLiteral("libengine.so")));
    EXPECT_FALSE(adapter.setEngineFile(QStringLiteral("../lib/libengine.so")));
    EXPECT_TRUE(adapter.setEngineFile(QStringLiteral(FAKE_P2P_ENGINE)));
}

TEST_F(P2PAdapterTest, StopRestartAndReadFollowTheStartedFlag)
{
    serve("2");
    auto adapter = adapterOn();
    ASSERT_TRUE(adapter->init());
    // The value exceeds the range of int, so the cast turns it into the negative number
    // -2147221501 that read() returns.
    EXPECT_EQ(adapter->read(), static_cast<int>(0x80040003u));
    EXPECT_EQ(adapter->open(0), 3002);
    EXPECT_FALSE(adapter->stop()) << "never started";
    EXPECT_NE(adapter->entryTable().AutoStart, nullptr) << "a refused stop unbinds nothing";
    EXPECT_EQ(engine().record().autoStopCalls, 0);

    ASSERT_TRUE(engine().fire(1010, 0));
    ASSERT_TRUE(adapter->bInitSuccess());
    EXPECT_EQ(adapter->read(), 7000);

    // init() started the engine once, so one stop and a second start show that restart() does
    // both. The flag drops until the engine reports success again.
    EXPECT_TRUE(adapter->restart());
    EXPECT_FALSE(adapter->bInitSuccess());
    EXPECT_EQ(engine().record().autoStopCalls, 1);
    EXPECT_EQ(engine().record().autoStartCalls, 2);

    // Without this second event stop() would be refused, as it was before the first one.
    ASSERT_TRUE(engine().fire(1010, 0));
    EXPECT_TRUE(adapter->stop());
    EXPECT_EQ(engine().record().autoStopCalls, 2);
    EXPECT_FALSE(adapter->bInitSuccess());
    // A stop that is carried out also unbinds the engine's functions, unlike the refused one
    // above.
    EXPECT_EQ(adapter->entryTable().AutoStart, nullptr);
    EXPECT_EQ(adapter->entryTable().GetXP2PUrl, nullptr);
}

} // namespace
