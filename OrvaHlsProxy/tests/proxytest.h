#pragma once

#include "OrvaHlsProxy/httpconnection.h"
#include "OrvaHlsProxy/simplehttpserver.h"
#include "TestKit/fixtureserver.h"
#include "TestKit/signalwait.h"
#include "TestKit/socketclient.h"

#include <QByteArray>
#include <gtest/gtest.h>
#include <memory>

namespace proxytest {

using testkit::FixtureReply;
using testkit::FixtureServer;
using testkit::SocketClient;
using testkit::waitUntil;

// "GET <target>" addressed to the loopback server at `port`, with `extra` header lines.
inline QByteArray Get(const QByteArray &target, int port, const QByteArray &extra = {})
{
    return "GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1:" + QByteArray::number(port) + "\r\n" + extra
        + "\r\n";
}

// The status line and header lines of an answer, without the body.
inline QList<QByteArray> HeadLines(const QByteArray &answer)
{
    const int end = answer.indexOf("\r\n\r\n");
    return end < 0 ? QList<QByteArray>() : answer.left(end).split('\n');
}

// The value of the first header field of that name (any letter case), trimmed.
inline QByteArray HeaderValue(const QByteArray &answer, const QByteArray &name)
{
    const QList<QByteArray> lines = HeadLines(answer);
    for (int i = 1; i < lines.size(); ++i) {
        const int colon = lines[i].indexOf(':');
        if (colon > 0 && lines[i].left(colon).toLower() == name.toLower())
            return lines[i].mid(colon + 1).trimmed();
    }
    return {};
}

// A started server of the test's own.
class ServerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        server = std::make_shared<SimpleHttpServer>();
        ASSERT_EQ(server->Start(0), 0);
        port = server->Port();
    }

    // Sends `request` and waits until the server closes the connection.
    QByteArray Fetch(const QByteArray &request)
    {
        testkit::SocketClient client;
        EXPECT_TRUE(client.connectTo(port));
        EXPECT_TRUE(client.send(request));
        EXPECT_TRUE(client.waitForClose());
        return client.received();
    }
    QByteArray FetchPath(const QByteArray &target) { return Fetch(Get(target, port)); }

    std::shared_ptr<SimpleHttpServer> server;
    int port = 0;
};

} // namespace proxytest
