#include "Common/base/hlsproxyport.h"
#include "OrvaMain/tests/program/programfixture.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpSocket>

namespace {

using ProxyChild = programtest::ProgramTest;

// The port the child published, once the record names that child; 0 until then.
int publishedPort(qint64 childPid)
{
    int port = 0;
    testkit::waitUntil([&] {
        HlsProxyPortRecord record;
        if (!readHlsProxyPortRecord(&record) || record.pid != childPid)
            return false;
        port = record.port;
        return true;
    }, 20000);
    return port;
}

QByteArray fetchBody(int port, const QByteArray &target)
{
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, static_cast<quint16>(port));
    if (!socket.waitForConnected(5000))
        return {};
    socket.write("GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1:" + QByteArray::number(port)
                 + "\r\nConnection: close\r\n\r\n");
    QByteArray reply;
    testkit::waitUntil([&] {
        socket.waitForReadyRead(100);
        reply += socket.readAll();
        return socket.state() == QAbstractSocket::UnconnectedState;
    }, 15000);
    return reply.mid(reply.indexOf("\r\n\r\n") + 4);
}

// The program itself is the proxy child the playback engine starts: it publishes its port,
// answers the control route, and ends with its parent, taking its port record with it (a killed
// child's record would outlive it). A stand-in parent, which the test can end, watches over it.
TEST_F(ProxyChild, TheProgramPublishesItsPortAndAnswersTheControlRoute)
{
    QDir(user.dataHome() + "/Orva").removeRecursively();
    QProcess parent;
    parent.start(QStringLiteral("sleep"), {QStringLiteral("60")});
    ASSERT_TRUE(parent.waitForStarted(5000));
    QProcess *child = start({QStringLiteral("-mainPID=%1").arg(parent.processId()), QStringLiteral("-childType=hlsProxy")});
    ASSERT_EQ(child->state(), QProcess::Running);
    const int port = publishedPort(child->processId());
    ASSERT_GT(port, 0) << child->readAllStandardError().toStdString();

    const QJsonObject reply = QJsonDocument::fromJson(fetchBody(port, "/hls_proxy_manager")).object();
    EXPECT_EQ(reply.value("code").toInt(-1), 1);
    EXPECT_EQ(reply.value("message").toString(), QStringLiteral("invalid parameter"));

    EXPECT_EQ(child->state(), QProcess::Running);
    EXPECT_FALSE(QDir(user.dataHome() + "/Orva").exists()) << "the child starts nothing of the application";

    parent.kill();
    parent.waitForFinished(5000);
    ASSERT_TRUE(child->waitForFinished(15000)) << "the child outlived its parent";
    EXPECT_EQ(child->exitStatus(), QProcess::NormalExit);
    HlsProxyPortRecord left;
    EXPECT_FALSE(readHlsProxyPortRecord(&left)) << "the record names port " << left.port << " of process " << left.pid;
}

} // namespace
