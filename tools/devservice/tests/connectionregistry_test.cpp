// The stop's hold on open connections, on real loopback sockets.
#include "tools/devservice/connectionregistry.h"

#include <gtest/gtest.h>

#include <Poco/Net/ServerSocket.h>
#include <Poco/Net/SocketAddress.h>

#include <thread>

using namespace devservice;

namespace {

// A connected pair: `served` is the server's end, `client` the peer's.
struct Pair
{
    Pair()
    {
        listener.bind(Poco::Net::SocketAddress("127.0.0.1", 0));
        listener.listen();
        client.connect(listener.address());
        served = listener.acceptConnection();
        client.setReceiveTimeout(Poco::Timespan(5, 0));
    }
    // True when the peer sees the end of the connection.
    bool peerSeesEnd()
    {
        char byte = 0;
        return client.receiveBytes(&byte, 1) == 0;
    }
    Poco::Net::ServerSocket listener;
    Poco::Net::StreamSocket client;
    Poco::Net::StreamSocket served;
};

TEST(ConnectionRegistry, ClosingShutsOpenConnectionsAndWaitsForThemToLeave)
{
    ConnectionRegistry registry;
    Pair pair;
    ASSERT_TRUE(registry.enter(&pair.served));
    std::thread connection([&] {
        char byte = 0;
        // The server's read ends with the shutdown, as a connection's wait for a request does.
        pair.served.setReceiveTimeout(Poco::Timespan(10, 0));
        try {
            pair.served.receiveBytes(&byte, 1);
        } catch (const Poco::Exception &) {
        }
        registry.leave(&pair.served);
    });
    EXPECT_TRUE(registry.closeAll(std::chrono::seconds(5)));
    connection.join();
    EXPECT_TRUE(pair.peerSeesEnd());
}

TEST(ConnectionRegistry, AConnectionHandedOverAfterTheStopBeganIsTurnedAway)
{
    ConnectionRegistry registry;
    EXPECT_TRUE(registry.closeAll(std::chrono::milliseconds(0)));
    Pair pair;
    EXPECT_FALSE(registry.enter(&pair.served));
    // Turned away, it is not waited for.
    EXPECT_TRUE(registry.closeAll(std::chrono::milliseconds(0)));

    registry.reopen();
    EXPECT_TRUE(registry.enter(&pair.served));
    EXPECT_FALSE(registry.closeAll(std::chrono::milliseconds(50))) << "an open connection that never leaves";
}

} // namespace
