/*
 * Fires events through the fake engine and checks what the adapter makes of them. On first level
 * 1010, code 0 marks the adapter as started, a mapped code sets an error type, and an unmapped one
 * leaves the type as it was. Control runs from the engine's own thread into the adapter, and
 * fire() waits for it, so results are read right after the call. Error types are also converted
 * into 32-bit states. The last two tests let events arrive after the adapter's destruction and
 * during it.
 */
#include "OrvaP2P/p2pevents.h"
#include "OrvaP2P/tests/p2ptestfixture.h"
#include "TestKit/logcapture.h"

#include <chrono>
#include <thread>

namespace {

TEST_F(P2PAdapterTest, SuccessEventFromTheEnginesThreadStartsTheAdapter)
{
    serve("2");
    auto adapter = adapterOn();
    ASSERT_TRUE(adapter->init());
    // Presetting an error shows that the success event replaces the type with 1043 instead of
    // leaving it alone.
    adapter->SetErrorType(ORVA_ERR_P2P_DNS);
    LogCapture log;
    ASSERT_TRUE(engine().fire(1010, 0));
    EXPECT_EQ(engine().record().eventsFromOwnThread, 1);
    EXPECT_TRUE(adapter->bInitSuccess());
    EXPECT_EQ(static_cast<int>(adapter->GetErrorType()), 1043);
    EXPECT_EQ(log.countContaining("Start xp2p success, version:  model2"), 1);
    EXPECT_EQ(log.countContaining("P2p event, firstLevel:1010 code:0"), 1);
}

TEST_F(P2PAdapterTest, UnmappedStartErrorKeepsTheErrorTypeAndWritesBothLines)
{
    serve("2");
    auto adapter = adapterOn();
    ASSERT_TRUE(adapter->init());
    adapter->SetErrorType(ORVA_ERR_P2P_DNS);
    LogCapture log;
    // 1500 has no error type of its own, so the preset one must survive while the failure is still
    // logged.
    ASSERT_TRUE(engine().fire(1010, 1500));
    EXPECT_EQ(adapter->GetErrorType(), ORVA_ERR_P2P_DNS);
    EXPECT_FALSE(adapter->bInitSuccess());
    EXPECT_EQ(log.countContaining("p2p start error!error code : 1500"), 1);
    EXPECT_EQ(log.countContaining("P2p event, firstLevel:1010 code:1500"), 1);
}

TEST_F(P2PAdapterTest, StartErrorsMapOntoErrorTypes)
{
    // Neighbouring codes keep their distance: 1000, 1003 and 1007 become 1054, 1057 and 1061, the
    // code plus 54. The error text keeps the engine's number behind one hyphen, so -4 gives P-4
    // and 1000 gives P-1000.
    struct Case { int code; int type; const char *codeText; };
    const Case cases[] = {
        {-1, 1044, "P-1"}, {-4, 1047, "P-4"}, {1000, 1054, "P-1000"}, {1003, 1057, "P-1003"},
        {1007, 1061, "P-1007"}, {2010, 1062, "P-2010"}, {2011, 1063, "P-2011"}, {2100, 1064, "P-2100"},
        {2101, 1065, "P-2101"}, {3001, 1066, "P-3001"}, {3005, 1070, "P-3005"},
    };
    serve("2");
    auto adapter = adapterOn();
    ASSERT_TRUE(adapter->init());
    for (const Case &c : cases) {
        adapter->SetErrorType(OrvaP2P::kNoError);
        ASSERT_TRUE(engine().fire(1010, c.code));
        EXPECT_EQ(static_cast<int>(adapter->GetErrorType()), c.type) << c.code;
        EXPECT_EQ(OrvaError(adapter->GetErrorType(), QString()).getErrCode(), QString::fromLatin1(c.codeText));
    }
    // These codes lie just outside the mapped ones: -5 follows -4, 999 and 1008 enclose 1000 to
    // 1007, 2012 follows 2011 and 3006 follows 3005. The second argument is the type to keep, so
    // it must come back unchanged.
    adapter->SetErrorType(OrvaP2P::kNoError);
    for (int unmapped : {-5, 0 + 999, 1008, 2012, 3006})
        EXPECT_EQ(p2pStartErrorType(unmapped, OrvaP2P::kNoError), OrvaP2P::kNoError) << unmapped;
    EXPECT_FALSE(adapter->bInitSuccess());
}

TEST(P2PErrorState, ErrorTypesConvertToEngineStates)
{
    // From 1054 to 1070 the conversion leads back to the engine's number, for example 1061 to 1007
    // and 1070 to 3005. Types 1044 to 1047 give values with the top bit set, which is why the
    // state is unsigned. Type 0 shares its state with 1072.
    struct Case { int type; uint32_t state; };
    const Case cases[] = {
        {1043, 0}, {1044, 0x80040007u}, {1045, 0x80040008u}, {1046, 0x80040009u}, {1047, 0x80040004u},
        {1048, 501}, {1052, 506}, {1053, 601}, {1054, 1000}, {1061, 1007}, {1062, 2010}, {1063, 2011},
        {1064, 2100}, {1065, 2101}, {1066, 3001}, {1070, 3005}, {1071, 0x8004000Cu}, {1072, 0x80004005u},
        {0, 0x80004005u},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ConvertP2PErrorTypeToState(static_cast<ORVA_ERR>(c.type)), c.state) << c.type;
}

TEST_F(P2PAdapterTest, EventsAfterTheAdapterIsGoneDoNothing)
{
    serve("2");
    auto adapter = adapterOn();
    ASSERT_TRUE(adapter->init());
    adapter.reset();
    LogCapture log;
    // fire() succeeds only if the engine still holds a callback, so this proves that the callback
    // ran and that the missing log lines are its own doing.
    ASSERT_TRUE(engine().fire(1010, 0));
    ASSERT_TRUE(engine().fire(1010, -1));
    EXPECT_EQ(log.countContaining("P2p event"), 0);
    EXPECT_EQ(log.countContaining("p2p start error"), 0);
}

TEST_F(P2PAdapterTest, AdapterDestroyedWhileTheEngineReports)
{
    serve("2");
    // Even rounds report success and odd rounds the mapped error 3001, so destruction meets both
    // paths of the event handling.
    for (int round = 0; round < 20; ++round) {
        auto adapter = adapterOn();
        ASSERT_TRUE(adapter->init());
        engine().startStorm(1010, round % 2 == 0 ? 0 : 3001);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        // The adapter must go before the storm stops; the other way round no event could arrive
        // during destruction. Nothing is compared afterwards: the test passes if all rounds finish
        // without a crash or a hang.
        adapter.reset();
        engine().stopStorm();
    }
}

} // namespace
