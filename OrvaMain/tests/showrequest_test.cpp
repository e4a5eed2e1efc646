/*
 * Checks a local-socket channel on which a sender writes a short text request and a server
 * announces it by signal and answers. Both ends live in one process, so the blocking send runs on
 * a second thread while the test's own thread waits in testkit::waitUntil and serves the
 * connection. Raw client sockets bring split and wrong requests, and a forked child tries to
 * connect as another user. Each test derives its channel name from a fresh temporary folder, which
 * keeps runs apart.
 */
#include "OrvaMain/platform/showrequest.h"
#include "OrvaMain/platform/showrequestserver.h"
#include "TestKit/signalwait.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>
#include <cerrno>
#include <cstring>
#include <future>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

class ShowRequestChannel : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        name = ShowRequest::channelName(dir.path() + "/");
        ASSERT_TRUE(server.listen(name));
    }

    // The blocking send runs beside the event loop that the server needs.
    bool sendWhileServing(int timeoutMs = ShowRequest::kWaitMs)
    {
        std::future<bool> sent = std::async(std::launch::async, [this, timeoutMs] { return ShowRequest::send(name, timeoutMs); });
        // wait_for(0) only polls, so the loop keeps turning. The outer bound is 5 s longer than
        // the send's own: with a timeout of 300 the wait gives up after 5300 ms, and get() then
        // blocks until the send has returned.
        testkit::waitUntil([&sent] { return sent.wait_for(std::chrono::seconds(0)) == std::future_status::ready; },
                           timeoutMs + 5000);
        return sent.get();
    }

    // Sends raw chunks and returns what came back before the server closed the connection or
    // `waitMs` passed.
    QByteArray exchange(const QList<QByteArray> &chunks, int waitMs = 3500)
    {
        QLocalSocket client;
        client.connectToServer(name);
        EXPECT_TRUE(client.waitForConnected(2000));
        for (const QByteArray &chunk : chunks) {
            client.write(chunk);
            client.flush();
            // The predicate never holds, so this is a 50 ms pause in which the server can read one
            // chunk before the next; sent back to back, the pieces could arrive as one.
            testkit::waitUntil([] { return false; }, 50);
        }
        QByteArray received;
        testkit::waitUntil([&] {
            received += client.readAll();
            return client.state() == QLocalSocket::UnconnectedState;
        }, waitMs);
        // Tells a close from a wait that ran out; an empty reply alone would look the same in
        // both.
        closedByServer = client.state() == QLocalSocket::UnconnectedState;
        return received + client.readAll();
    }

    QTemporaryDir dir;
    QString name;
    // Declared after dir and so destroyed first, while the folder that holds its socket still
    // exists.
    ShowRequestServer server;
    bool closedByServer = false;
};

TEST_F(ShowRequestChannel, TheRequestIsAnsweredAndAnnounced)
{
    QSignalSpy shown(&server, &ShowRequestServer::showRequested);
    EXPECT_TRUE(sendWhileServing());
    EXPECT_EQ(shown.count(), 1);
    // Again: the server keeps listening after a request.
    EXPECT_TRUE(sendWhileServing());
    EXPECT_EQ(shown.count(), 2);

    // The request may arrive in pieces.
    EXPECT_EQ(exchange({"orva:sh", "ow-win", "dow\n"}), ShowRequest::kAnswer);
    EXPECT_EQ(shown.count(), 3);
}

TEST_F(ShowRequestChannel, AnyOtherTextIsDroppedUnanswered)
{
    QSignalSpy shown(&server, &ShowRequestServer::showRequested);
    struct Case
    {
        const char *name;
        QList<QByteArray> chunks;
    };
    // Cases without a line end, such as "orva:sh" or the flood of 1048576 bytes, must also end in
    // a close within the 3500 ms of exchange(), so the server cannot wait for the rest without
    // limit.
    const Case cases[] = {
        {"other word", {"orva:quit\n"}},
        {"one letter off", {"orva:show-windoW\n"}},
        {"without the line end", {"orva:show-window"}},
        {"line end replaced", {"orva:show-window "}},
        {"prefix only, then silence", {"orva:sh"}},
        {"text before the request", {" orva:show-window\n"}},
        {"a flood", {QByteArray(1 << 20, 'x')}},
        {"the request in another case", {"ORVA:SHOW-WINDOW\n"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(exchange(c.chunks), QByteArray());
        EXPECT_TRUE(closedByServer);
    }
    EXPECT_EQ(shown.count(), 0);
}

TEST(ShowRequestSend, NoListenerOrAHungOneGivesFalseWithinTheBound)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString name = ShowRequest::channelName(dir.path() + "/");

    QElapsedTimer clock;
    clock.start();
    EXPECT_FALSE(ShowRequest::send(name, 2000));
    EXPECT_LT(clock.elapsed(), 2000) << "nothing to connect to fails at once";

    // A socket left by an instance that has gone.
    QFile left(name);
    ASSERT_TRUE(left.open(QIODevice::WriteOnly));
    left.close();
    EXPECT_FALSE(ShowRequest::send(name, 2000));

    // A listener that never answers: the system accepts the connection all the same. The event
    // loop does not run during the blocking send, so nothing serves it.
    QFile::remove(name);
    QLocalServer hung;
    ASSERT_TRUE(hung.listen(name));
    clock.restart();
    EXPECT_FALSE(ShowRequest::send(name, 300));
    // The lower bound shows that send() waited for an answer instead of failing at the connect;
    // 290 leaves 10 ms for timer rounding.
    EXPECT_GE(clock.elapsed(), 290);
    EXPECT_LT(clock.elapsed(), 5000);
}

TEST(ShowRequestName, BesideTheLockUnlessTooLongForASocketAddress)
{
    EXPECT_EQ(ShowRequest::channelName("/home/ann/.local/share/Orva/userdata/"),
              "/home/ann/.local/share/Orva/userdata/Orva.show");

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The 120 letters alone exceed the 108 bytes Linux has in sun_path, so no name inside this
    // folder could fit.
    const QString deep = dir.path() + "/" + QString(120, 'd') + "/Orva/userdata/";
    const QString name = ShowRequest::channelName(deep);
    EXPECT_FALSE(name.startsWith(deep));
    EXPECT_LT(QFile::encodeName(name).size(), static_cast<int>(sizeof(sockaddr_un::sun_path)));
    // Sender and server each work out the name from the folder, so equal folders must agree and
    // different ones must not meet.
    EXPECT_EQ(ShowRequest::channelName(deep), name);
    EXPECT_NE(ShowRequest::channelName(dir.path() + "/" + QString(120, 'e') + "/Orva/userdata/"), name);

    // Such a name is usable end to end.
    ShowRequestServer server;
    ASSERT_TRUE(server.listen(name)) << name.toStdString();
    QSignalSpy shown(&server, &ShowRequestServer::showRequested);
    std::future<bool> sent = std::async(std::launch::async, [&name] { return ShowRequest::send(name); });
    testkit::waitUntil([&sent] { return sent.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }, 7000);
    EXPECT_TRUE(sent.get());
    EXPECT_EQ(shown.count(), 1);
}

TEST(ShowRequestServerAccess, OnlyItsOwnUserCanConnect)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The folder itself would keep others out; open it so that the socket's own mode decides.
    ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0755), 0);
    const QString name = ShowRequest::channelName(dir.path() + "/");
    // A leftover file at the name does not keep the server from listening.
    QFile left(name);
    ASSERT_TRUE(left.open(QIODevice::WriteOnly));
    left.close();
    ShowRequestServer server;
    ASSERT_TRUE(server.listen(name));
    // Owner bits are left out of the mask; a bit for group or others fails. This check needs no
    // root, so it runs before the skip below.
    EXPECT_EQ(QFileInfo(name).permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther
                                                | QFile::WriteOther | QFile::ExeOther),
              QFile::Permissions());

    if (::geteuid() != 0)
        GTEST_SKIP() << "connecting as another user needs root";
    // Encoded before the fork, because allocating memory in the child could hang on a lock that
    // another thread held.
    const QByteArray path = QFile::encodeName(name);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The group changes first, since after setuid the child may no longer do it.
    if (child == 0) {
        // Plain system calls only: the child of a threaded program.
        if (::setgid(65534) != 0 || ::setuid(65534) != 0)
            ::_exit(3);
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path, path.constData(), static_cast<size_t>(path.size()));
        if (::connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof(address)) == 0)
            ::_exit(0);
        ::_exit(errno == EACCES ? 2 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // Exit codes: 0 connected, 1 failed for another reason, 2 refused with EACCES, 3 could not
    // change user. A child killed by a signal has no exit code.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 2) << "another user's connection is refused by the socket's mode";
}

} // namespace
