/*
 * Checks how the adapter passes a stream address to the engine and what it makes of the answer.
 * The adapter encodes the address, hands it over together with the live flag, the buffer length
 * and the resource id from the server's configuration, and returns a pair of address and error
 * text. Each test serves model 2 and runs init() first, because that binds the engine's address
 * function. The fake engine's answer is set before the request it belongs to.
 */
#include "OrvaP2P/tests/p2ptestfixture.h"

#include <cstring>

namespace {

TEST_F(P2PAdapterTest, AddressGoesOverAsUnpaddedUrlSafeBase64)
{
    serve("2", encipher(R"({"xresid":"res-1"})"));
    auto adapter = adapterOn();
    ASSERT_TRUE(adapter->init());
    engine().setUrlAnswer(0, "http://127.0.0.1:6080/p2p/live.m3u8");
    // "ab?>" is "YWI/Pg==" in the standard alphabet.
    const auto answer = adapter->getXP2pUrl(true, "ab?>");
    EXPECT_EQ(answer, std::make_pair(std::string("http://127.0.0.1:6080/p2p/live.m3u8"), std::string()));
    const FakeP2PRecord &r = engine().record();
    EXPECT_STREQ(r.lastInput, "YWI_Pg");
    EXPECT_EQ(r.lastLive, 1);
    // 2047 is passed for an encoded address of six characters, so it is a fixed limit and not the
    // length of this input.
    EXPECT_EQ(r.lastLength, 2047);
    EXPECT_STREQ(r.lastResourceId, "res-1");
    adapter->getXP2pUrl(false, "~~~");
    // Three bytes need no padding, so this shows the other replaced character: "~~~" is "fn5+" in
    // the standard alphabet and "+" becomes "-".
    EXPECT_STREQ(engine().record().lastInput, "fn5-");
    EXPECT_EQ(engine().record().lastLive, 0);
}

TEST_F(P2PAdapterTest, EngineErrorNumberBecomesTheErrorText)
{
    serve("2");
    auto adapter = adapterOn();
    ASSERT_TRUE(adapter->init());
    // With a result other than 0 the engine's address must be dropped; the error text quotes the
    // number and the address as the caller gave it, not its encoded form.
    engine().setUrlAnswer(3, "ignored");
    EXPECT_EQ(adapter->getXP2pUrl(true, "http://cdn/live/a.m3u8"),
              std::make_pair(std::string(), std::string("getXP2p error, ret = 3 pInUrl = http://cdn/live/a.m3u8")));
}

TEST_F(P2PAdapterTest, AddressTooLongForTheEngineBufferIsRefused)
{
    struct Case { std::size_t bytes; bool handedOver; };
    // 1535 bytes are 2047 Base64 characters, the most the buffer holds; 1536 are 2048.
    const Case cases[] = {{1535, true}, {1536, false}, {4000, false}};
    serve("2");
    auto adapter = adapterOn();
    ASSERT_TRUE(adapter->init());
    engine().setUrlAnswer(0, "http://127.0.0.1/p");
    for (const Case &c : cases) {
        // The call counter runs on through the loop, so each case compares the difference.
        const int callsBefore = engine().record().urlCalls;
        const auto answer = adapter->getXP2pUrl(true, std::string(c.bytes, 'u'));
        EXPECT_EQ(engine().record().urlCalls - callsBefore, c.handedOver ? 1 : 0) << c.bytes;
        if (c.handedOver) {
            EXPECT_EQ(answer.first, "http://127.0.0.1/p");
            EXPECT_EQ(std::strlen(engine().record().lastInput), 2047u);
        } else {
            EXPECT_TRUE(answer.first.empty());
            // rfind from position 0 can match only at the start, which makes this a prefix check
            // and leaves the rest of the message free.
            EXPECT_EQ(answer.second.rfind("getXP2p error, address too long", 0), 0u) << answer.second;
        }
    }
}

} // namespace
