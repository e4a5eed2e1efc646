/*
 * Runs taskWorker against small local servers whose answers are scripted per request, and compares
 * the piece left on disk, the result code and the requests received with what the case expects.
 * Most tests go through fetchPiece, which first calls prepareDownloadSeg to settle address, length
 * and starting offset, and then downloadSeg chunk by chunk. Timings, the reserve and write hooks
 * and the default CA file are shared by the whole process, so the fixture sets or restores them
 * around each test. Cut, stalled, redirected and mislabelled answers are produced by the peer,
 * disk errors by the hooks.
 */
#include "ComDownloader/downloader/piecefile.h"
#include "ComDownloader/downloader/taskworker.h"
#include "ComDownloader/tests/scriptedpeer.h"

#include "Common/nettool/comnettool.h"
#include "TestKit/fixtureserver.h"
#include "TestKit/testfiles.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <cerrno>
#include <chrono>
#include <thread>

using testkit::FixtureServer;

namespace {

// Fills a body whose pattern shifts by one every 251 bytes, so a chunk written at the wrong offset
// shows up in a comparison. Byte 0 is 0, for example, while byte 102400 is (716800 + 407) % 251 =
// 100. The pattern repeats after 251 * 251 = 63001 bytes.
std::string makeBody(size_t size)
{
    std::string body(size, '\0');
    for (size_t i = 0; i < size; ++i)
        body[i] = static_cast<char>((i * 7 + i / 251) % 251);
    return body;
}

// The range asked by a request, or -1 when it asks none.
long long askedFrom(const std::string &request)
{
    // The match is case-sensitive and the 13 skipped characters are the searched text itself.
    // stoll stops at the dash, so both "204800-" and "204800-249999" give 204800.
    const std::string::size_type at = request.find("RANGE: bytes=");
    return at == std::string::npos ? -1 : std::stoll(request.substr(at + 13));
}

// Answers with everything from the offset to the end, whatever end the request named: offset
// 204800 of 250000 bytes gives "bytes 204800-249999/250000". The body must not be empty, because
// size() - 1 would wrap around, and the offset must not lie past its end, where substr throws.
std::string rangeAnswer(const std::string &body, long long from)
{
    const std::string part = body.substr(static_cast<size_t>(from));
    return ScriptedPeer::answer(206, "Content-Range: bytes " + std::to_string(from) + "-"
                                    + std::to_string(body.size() - 1) + "/" + std::to_string(body.size()) + "\r\n",
                                part);
}

// A server that honours ranges.
ScriptedPeer::Answer serveRanges(const std::string &body, const std::string &request)
{
    const long long from = askedFrom(request);
    return {from < 0 ? ScriptedPeer::answer(200, "", body) : rangeAnswer(body, from)};
}

// Counts the header including its closing blank line. Tests add a number of body bytes to it to
// say where the peer breaks off, so the answer must contain that blank line.
size_t headerLength(const std::string &answer)
{
    return answer.find("\r\n\r\n") + 4;
}

// Each test gets its own fixture object and so its own temporary folder; pieces of different tests
// never meet, but cases looping inside one test share the default file name.
class RangeClient : public ::testing::Test
{
protected:
    // Short limits keep the tests that retry or wait quick. They apply to the whole process, not
    // to one worker.
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        taskWorker::Timings fast;
        fast.connectMs = 2000;
        fast.idleMs = 2000;
        fast.pauseMs = 20;
        fast.sliceMs = 20;
        taskWorker::setTimings(fast);
    }
    // Runs even when an ASSERT left the test early, so a hook, certificate or timing set halfway
    // through does not reach the next test.
    void TearDown() override
    {
        taskWorker::setTimings(taskWorker::Timings());
        piecefile_testing::setReserve(nullptr);
        piecefile_testing::setWrite(nullptr);
        comnettool_testing::setDefaultCaFile(std::string());
    }

    std::string path(const char *name = "piece.ts") const
    {
        return folder.path().toStdString() + "/" + name;
    }
    std::string fileBytes(const char *name = "piece.ts") const
    {
        return testkit::readFile(QString::fromStdString(path(name))).toStdString();
    }

    // What the task thread does for one piece: prepare, then every chunk in order.
    int fetchPiece(taskWorker &worker, std::string address, uint64_t &done, uint64_t &length,
                   const std::string &target)
    {
        // May change all three: the address after a redirect, the length once the server has told
        // it, and the offset when the piece has to start over. The loop below therefore has to use
        // the values as they stand after this call.
        int result = worker.prepareDownloadSeg(address, length, target, done);
        if (result != 0)
            return result;
        // Lives across the loop so that one chunk can tell the next whether the connection is
        // still usable.
        bool connected = false;
        // An empty piece has length 0 and ends here without any chunk being asked.
        while (done < length) {
            // The last chunk is cut to the length, so the end offset never passes the end of the
            // piece.
            const uint64_t stop = std::min<uint64_t>(done + taskWorker::kChunk, length);
            result = worker.downloadSeg(connected, length, address, done, stop, target);
            if (result != 0)
                return result;
            done = stop;
        }
        return 0;
    }
    // Fetches a new piece from offset 0 to the default path, for tests that need neither the final
    // length nor the offset.
    int fetchPiece(taskWorker &worker, const std::string &address)
    {
        uint64_t done = 0;
        uint64_t length = 0;
        return fetchPiece(worker, address, done, length, path());
    }

    QTemporaryDir folder;
};

TEST_F(RangeClient, AResumeAsksFromTheBytesOnDisk)
{
    const std::string body = makeBody(250000);
    ScriptedPeer peer([&](const std::string &request, int) { return serveRanges(body, request); });
    ASSERT_TRUE(peer.start());
    // The file must already have the remote length, or the worker would take it for a piece of
    // another file and start over.
    ASSERT_EQ(PieceFile::createEmptyFile(path(), 250000), 0);
    taskWorker worker;
    uint64_t done = 204800;
    uint64_t length = 0;
    ASSERT_EQ(fetchPiece(worker, peer.url("/a/b.ts"), done, length, path()), 0);
    ASSERT_EQ(peer.requests().size(), 1u);
    // The range has no end because the length is not known before the first answer.
    EXPECT_NE(peer.requests()[0].find("RANGE: bytes=204800-\r\n"), std::string::npos);
    // Bytes before 204800 were never fetched in this test, so just the last 45200 are compared.
    EXPECT_EQ(fileBytes().substr(204800), body.substr(204800));
}

// A new piece is asked from its first byte with a range, and whichever way the peer answers
// (the bytes asked, the whole file, or nothing to give), the piece on disk is the peer's file.
TEST_F(RangeClient, ANewPieceIsAskedFromItsFirstByte)
{
    struct Case { const char *name; std::string body; bool honoursRanges; };
    const Case cases[] = {
        {"honours ranges", makeBody(250000), true},
        {"ignores ranges", makeBody(250000), false},
        {"empty file", "", true},
    };
    for (const Case &c : cases) {
        ScriptedPeer peer([&](const std::string &request, int) {
            if (!c.honoursRanges)
                return ScriptedPeer::Answer{ScriptedPeer::answer(200, "", c.body)};
            // An empty file has no first byte to give, so a server that honours ranges answers 416
            // with a total of 0. rangeAnswer could not express this.
            if (c.body.empty())
                return ScriptedPeer::Answer{ScriptedPeer::answer(416, "Content-Range: bytes */0\r\n", "")};
            return serveRanges(c.body, request);
        });
        ASSERT_TRUE(peer.start());
        ::unlink(path().c_str());
        taskWorker worker;
        ASSERT_EQ(fetchPiece(worker, peer.url("/v/0.ts")), 0) << c.name;
        ASSERT_FALSE(peer.requests().empty()) << c.name;
        // Matching from the line break before RANGE through to Host pins the place of the header
        // as well as its open end.
        EXPECT_NE(peer.requests()[0].find("\r\nRANGE: bytes=0-\r\nHost:"), std::string::npos) << c.name;
        EXPECT_EQ(fileBytes(), c.body) << c.name;
    }
}

TEST_F(RangeClient, AHeaderOfAtMost5119BytesIsRead)
{
    for (size_t size : {size_t(5119), size_t(5120)}) {
        std::string answer = ScriptedPeer::answer(200, "X-Pad: \r\n", "abc");
        // The padding goes into the value of X-Pad. Its length is worked out before the insertion,
        // so the header grows to exactly the wanted size, which the next line confirms.
        answer.insert(answer.find("X-Pad: ") + 7, size - headerLength(answer), 'p');
        ASSERT_EQ(headerLength(answer), size);
        ScriptedPeer peer([&](const std::string &, int) { return ScriptedPeer::Answer{answer}; });
        ASSERT_TRUE(peer.start());
        taskWorker worker;
        const int result = fetchPiece(worker, peer.url("/h"));
        // The limit counts the closing blank line: 5119 bytes pass and 5120 fail the piece.
        EXPECT_EQ(result, size == 5119 ? 0 : DL_NO_ADDRESS) << size;
        if (result == 0) {
            EXPECT_EQ(fileBytes(), "abc");
        }
    }
}

TEST_F(RangeClient, HeaderSpellingsAndLengths)
{
    // The length is compared just for accepted answers, so the -1 of the refused ones is a filler.
    // The chunked and encoded cases also carry a valid length, which shows that they are refused
    // for their encoding and not for a missing length.
    struct Case { const char *name; std::string headers; bool addLength; std::string body; int result; long long length; };
    const std::string thousand = makeBody(1000);
    const Case cases[] = {
        {"usual", "Content-Length: 1000\r\n", false, thousand, 0, 1000},
        {"lower case, no blank", "content-length:1000\r\n", false, thousand, 0, 1000},
        {"capitals, blanks", "CONTENT-LENGTH :   1000\r\n", false, thousand, 0, 1000},
        {"given twice alike", "Content-Length: 1000\r\nContent-Length: 1000\r\n", false, thousand, 0, 1000},
        {"zero: an empty piece", "Content-Length: 0\r\n", false, "", 0, 0},
        {"missing", "", false, thousand, DL_NO_ADDRESS, -1},
        {"not decimal", "Content-Length: 1e3\r\n", false, thousand, DL_NO_ADDRESS, -1},
        {"overflowing", "Content-Length: 99999999999999999999\r\n", false, thousand, DL_NO_ADDRESS, -1},
        {"given twice differently", "Content-Length: 1000\r\nContent-Length: 999\r\n", false, thousand, DL_NO_ADDRESS, -1},
        {"chunked", "Transfer-Encoding: chunked\r\n", true, thousand, DL_NO_ADDRESS, -1},
        {"encoded", "Content-Encoding: gzip\r\n", true, thousand, DL_NO_ADDRESS, -1},
    };
    for (const Case &c : cases) {
        const std::string answer = ScriptedPeer::answer(200, c.headers, c.body, c.addLength);
        ScriptedPeer peer([&](const std::string &, int) { return ScriptedPeer::Answer{answer}; });
        ASSERT_TRUE(peer.start());
        ::unlink(path().c_str());
        taskWorker worker;
        uint64_t done = 0;
        // Starts at a value no case expects, so the empty piece proves that 0 was really stored.
        uint64_t length = 7;
        EXPECT_EQ(fetchPiece(worker, peer.url("/x"), done, length, path()), c.result) << c.name;
        if (c.result == 0) {
            EXPECT_EQ(static_cast<long long>(length), c.length) << c.name;
            EXPECT_EQ(fileBytes(), c.body) << c.name;
        } else {
            // A refused header must be noticed before the piece is created, so nothing is left on
            // disk.
            EXPECT_FALSE(QFile::exists(QString::fromStdString(path()))) << c.name;
        }
    }
}

TEST_F(RangeClient, RedirectSpellingsAndTargets)
{
    struct Case { const char *name; std::string location; };
    const Case cases[] = {
        {"usual", "Location: /final\r\n"},
        {"lower case, no blank", "location:/final\r\n"},
        {"capitals, blanks", "LOCATION :  /final\r\n"},
        {"relative", "Location: final\r\n"},
    };
    for (const Case &c : cases) {
        for (int status : {301, 302, 303, 307, 308}) {
            ScriptedPeer peer([&](const std::string &request, int) {
                // The blank after the path is part of the 11 characters, so a longer path starting
                // with /final would not match.
                if (request.compare(0, 11, "GET /final ") == 0)
                    return ScriptedPeer::Answer{ScriptedPeer::answer(200, "", "done")};
                return ScriptedPeer::Answer{ScriptedPeer::answer(status, c.location, "")};
            });
            ASSERT_TRUE(peer.start());
            taskWorker worker;
            // Passed by reference and replaced by the redirect's target, so later chunks go
            // straight there. fetchPiece works on a copy and would hide this, hence the direct
            // call.
            std::string address = peer.url("/start");
            uint64_t done = 0;
            uint64_t length = 0;
            EXPECT_EQ(worker.prepareDownloadSeg(address, length, path(), done), 0) << c.name << status;
            EXPECT_EQ(address, peer.url("/final")) << c.name << status;
            EXPECT_EQ(length, 4u);
        }
    }
}

TEST_F(RangeClient, FiveRedirectsAreFollowedASixthIsRefused)
{
    for (int hops : {5, 6}) {
        ScriptedPeer peer([&](const std::string &request, int) {
            // Skips the 6 characters "GET /r" and reads the hop number, so /r3 is sent on to /r4
            // until the wanted count is reached. With 5 hops the answer at /r5 is the file; with 6
            // it is the sixth redirect, which is refused.
            const int at = std::stoi(request.substr(6));
            if (at == hops)
                return ScriptedPeer::Answer{ScriptedPeer::answer(200, "", "end")};
            return ScriptedPeer::Answer{ScriptedPeer::answer(302, "Location: /r" + std::to_string(at + 1) + "\r\n", "")};
        });
        ASSERT_TRUE(peer.start());
        taskWorker worker;
        EXPECT_EQ(fetchPiece(worker, peer.url("/r0")), hops == 5 ? 0 : DL_NO_ADDRESS) << hops;
    }
}

TEST_F(RangeClient, ACutBodyResumesWithARangeFromTheFailedChunk)
{
    const std::string body = makeBody(250000);
    const std::string full = ScriptedPeer::answer(200, "", body);
    ScriptedPeer peer([&](const std::string &request, int index) {
        // Sends the header and 205800 body bytes, which is 1000 bytes into the chunk starting at
        // 204800. Those 1000 bytes are asked again, since a chunk counts as done just when it is
        // whole.
        if (index == 0)
            return ScriptedPeer::Answer{full, headerLength(full) + 205800};
        return serveRanges(body, request);
    });
    ASSERT_TRUE(peer.start());
    taskWorker worker;
    ASSERT_EQ(fetchPiece(worker, peer.url("/a/b.ts?x=1")), 0);
    const std::vector<std::string> requests = peer.requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(askedFrom(requests[0]), 0);
    // Compares the whole request byte for byte, including the blank after the user agent and the
    // missing one after "Host:". Unlike the first request the range has an end, 249999, because
    // the length is known by now.
    EXPECT_EQ(requests[1],
              "GET /a/b.ts?x=1 HTTP/1.1\r\n"
              "Accept: text/html, application/xhtml+xml, application/xml;q=0.9,image/webp,*/*;q=0.8\r\n"
              "Accept-Language: zh-cn,zh;q=0.8\r\n"
              "Accept-Encoding: identity\r\n"
              "User-Agent: Mozilla/4.0 (compatible; MSIE 5.01; Windows NT 5.0) \r\n"
              "RANGE: bytes=204800-249999\r\n"
              "Host:127.0.0.1:" + std::to_string(peer.port()) + "\r\n\r\n");
    EXPECT_EQ(fileBytes(), body);
}

TEST_F(RangeClient, AServerThatIgnoresRangesGivesThePieceFromItsStart)
{
    const std::string body = makeBody(150000);
    const std::string full = ScriptedPeer::answer(200, "", body);
    ScriptedPeer peer([&](const std::string &, int index) {
        // The first answer breaks off inside the second chunk; every answer ignores the range.
        return ScriptedPeer::Answer{full, index == 0 ? headerLength(full) + 120000 : std::string::npos};
    });
    ASSERT_TRUE(peer.start());
    taskWorker worker;
    ASSERT_EQ(fetchPiece(worker, peer.url("/norange.ts")), 0);
    // Two requests are enough: the second answer again starts at byte 0, and the bytes before the
    // wanted chunk have to be passed over rather than written there.
    EXPECT_EQ(peer.requests().size(), 2u);
    EXPECT_EQ(fileBytes(), body);

    // A resume answered with the whole file restarts the piece at 0.
    uint64_t done = 102400;
    uint64_t length = 0;
    ASSERT_EQ(fetchPiece(worker, peer.url("/norange.ts"), done, length, path()), 0);
    EXPECT_EQ(fileBytes(), body);
}

TEST_F(RangeClient, AnAnswerForOtherBytesIsNeverWritten)
{
    const std::string body = makeBody(150000);
    const std::string full = ScriptedPeer::answer(200, "", body);
    // Has the right total and the right size, 150000 - 102400 = 47600 bytes, but is labelled as
    // starting at 0. Just the start in Content-Range tells that these are not the bytes asked for.
    const std::string wrong = ScriptedPeer::answer(
        206, "Content-Range: bytes 0-47599/150000\r\n", std::string(47600, 'Z'));
    ScriptedPeer peer([&](const std::string &request, int index) {
        if (index == 0)
            return ScriptedPeer::Answer{full, headerLength(full) + 110000};
        if (index == 1)
            return ScriptedPeer::Answer{wrong};
        return serveRanges(body, request);
    });
    ASSERT_TRUE(peer.start());
    taskWorker worker;
    ASSERT_EQ(fetchPiece(worker, peer.url("/w.ts")), 0);
    // One request for the cut answer, one for the mislabelled answer and one for the right bytes.
    EXPECT_EQ(peer.requests().size(), 3u);
    EXPECT_EQ(fileBytes(), body);
}

TEST_F(RangeClient, ARemoteFileOfAnotherLengthStartsThePieceOver)
{
    const std::string body = makeBody(2000);
    ScriptedPeer peer([&](const std::string &request, int) { return serveRanges(body, request); });
    ASSERT_TRUE(peer.start());
    // An old piece of 1000 bytes, half of it counted as done, while the server now holds 2000.
    ASSERT_TRUE(testkit::writeFile(QString::fromStdString(path()), QByteArray(1000, 'o')));
    taskWorker worker;
    uint64_t done = 500;
    uint64_t length = 0;
    ASSERT_EQ(fetchPiece(worker, peer.url("/grown.ts"), done, length, path()), 0);
    EXPECT_EQ(length, 2000u);
    const std::vector<std::string> requests = peer.requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(askedFrom(requests[0]), 500);
    // The answer to the first request gave a total of 2000 against 1000 on disk, so the 500 old
    // bytes are not kept and the piece is asked again from 0.
    EXPECT_EQ(askedFrom(requests[1]), 0);
    EXPECT_EQ(fileBytes(), body);

    // A length that changes between chunks fails the piece instead of mixing two files.
    bool connected = false;
    // The caller expects 3000 bytes, the peer reports 2000.
    EXPECT_EQ(worker.downloadSeg(connected, 3000, peer.url("/grown.ts"), 0, 1000, path()), DL_NO_ADDRESS);
}

TEST_F(RangeClient, ANamedHostWithAPort)
{
    const std::string body = makeBody(3000);
    ScriptedPeer peer([&](const std::string &request, int) { return serveRanges(body, request); });
    ASSERT_TRUE(peer.start());
    taskWorker worker;
    const std::string authority = "localhost:" + std::to_string(peer.port());
    ASSERT_EQ(fetchPiece(worker, "http://" + authority + "/n.ts"), 0);
    // The Host header must repeat the name and the port as written in the address, not the numeric
    // address it resolves to.
    EXPECT_NE(peer.requests()[0].find("Host:" + authority + "\r\n"), std::string::npos);
    EXPECT_EQ(fileBytes(), body);
}

TEST_F(RangeClient, HttpsIsVerifiedAndNeverLeftForPlainHttp)
{
    const std::string body = makeBody(300000);
    ASSERT_TRUE(testkit::writeFile(folder.path() + "/served/s.ts", QByteArray::fromStdString(body)));
    FixtureServer secure(FixtureServer::Scheme::Https);
    secure.serveFiles("/files/", folder.path() + "/served");
    // Leads from https to plain http, which must fail the piece instead of being followed.
    secure.redirect("/down", "http://127.0.0.1:9/files/s.ts");
    ASSERT_TRUE(secure.start());

    comnettool_testing::setDefaultCaFile(secure.caCertificatePath().toStdString());
    taskWorker worker;
    ASSERT_EQ(fetchPiece(worker, secure.url("/files/s.ts").toStdString()), 0);
    EXPECT_EQ(fileBytes(), body);
    // Counted before the next fetch, which may open a connection of its own.
    EXPECT_EQ(secure.connectionCount(), 1) << "one connection serves every chunk";
    EXPECT_EQ(fetchPiece(worker, secure.url("/down").toStdString()), DL_NO_ADDRESS);

    comnettool_testing::setDefaultCaFile(secure.untrustedCaCertificatePath().toStdString());
    // A new worker holds no connection that was verified under the earlier certificate, so this
    // one has to verify afresh. The piece from the first fetch is removed before it, or the check
    // for a missing file would find the old one.
    taskWorker untrusting;
    ::unlink(path().c_str());
    EXPECT_EQ(fetchPiece(untrusting, secure.url("/files/s.ts").toStdString()), DL_NO_ADDRESS);
    EXPECT_FALSE(QFile::exists(QString::fromStdString(path())));
}

TEST_F(RangeClient, AStopEndsAStalledReceive)
{
    taskWorker::Timings slow = taskWorker::timings();
    // With the fixture's 2000 ms the receive would give up by itself within the 5 s allowed below,
    // so the limit is raised well above that.
    slow.idleMs = 10000;
    slow.sliceMs = 100;
    taskWorker::setTimings(slow);
    const std::string answer = ScriptedPeer::answer(200, "", makeBody(300000));
    ScriptedPeer peer([&](const std::string &, int) {
        // The header and 1000 bytes arrive, enough for the preparation to succeed; then the peer
        // keeps the connection open and sends nothing more.
        return ScriptedPeer::Answer{answer.substr(0, headerLength(answer) + 1000), std::string::npos, true};
    });
    ASSERT_TRUE(peer.start());
    taskWorker worker;
    std::string address = peer.url("/stall.ts");
    uint64_t done = 0;
    uint64_t length = 0;
    ASSERT_EQ(worker.prepareDownloadSeg(address, length, path(), done), 0);
    // From here to the join no ASSERT may be used: returning early would destroy a thread that is
    // still joinable, which ends the process.
    std::thread stopper([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        worker.put(nullptr);
    });
    const auto began = std::chrono::steady_clock::now();
    bool connected = false;
    // The stop has a code of its own, apart from the DL_NO_ADDRESS of a failed transfer.
    EXPECT_EQ(worker.downloadSeg(connected, length, address, 0, taskWorker::kChunk, path()), DL_SYSTEM_ERROR + ECANCELED);
    const auto waited = std::chrono::steady_clock::now() - began;
    stopper.join();
    // Far below the 10 s that a receive without data may otherwise wait.
    EXPECT_LT(waited, std::chrono::seconds(5));
}

QStringList g_logLines;
void collectLog(QtMsgType, const QMessageLogContext &, const QString &text)
{
    g_logLines << text;
}

TEST_F(RangeClient, LogLinesNeverCarryAQuery)
{
    ScriptedPeer peer([&](const std::string &, int) {
        return ScriptedPeer::Answer{ScriptedPeer::answer(302, "Location: http://127.0.0.1:9/x?token=secret1\r\n", "")};
    });
    ASSERT_TRUE(peer.start());
    g_logLines.clear();
    // The handler is process-wide, so it is put back before the first ASSERT that could leave the
    // test.
    QtMessageHandler previous = qInstallMessageHandler(&collectLog);
    {
        // The block ends the worker while the handler is still in place, so lines logged during
        // its destruction are collected too.
        taskWorker worker;
        EXPECT_EQ(fetchPiece(worker, peer.url("/a.ts?token=secret2")), DL_NO_ADDRESS);
        std::string address = "http://127.0.0.1:9/x";
        uint64_t done = 0;
        uint64_t length = 0;
        // The folder "missing" does not exist, and the query here is in the local path, so
        // messages about files are covered as well as those about addresses. The result does not
        // matter.
        worker.prepareDownloadSeg(address, length, path("missing/seg.ts?token=secret3"), done);
    }
    qInstallMessageHandler(previous);
    // Without any line the loop below would pass without having checked anything.
    ASSERT_FALSE(g_logLines.isEmpty());
    for (const QString &line : g_logLines)
        EXPECT_FALSE(line.contains("secret")) << line.toStdString();
}

// Stands in for posix_fallocate, which returns its error number and does not report it through
// errno.
int diskFull(int, off_t, off_t) { return ENOSPC; }
int cannotReserve(int, off_t, off_t) { return EOPNOTSUPP; }
// Follows pwrite instead: the result is -1 and the reason is in errno.
ssize_t writeFails(int, const void *, size_t, off_t)
{
    errno = ENOSPC;
    return -1;
}

TEST_F(RangeClient, AFullDiskGives103AndLeavesNoPartialFile)
{
    const std::string body = makeBody(5000);
    ScriptedPeer peer([&](const std::string &request, int) { return serveRanges(body, request); });
    ASSERT_TRUE(peer.start());
    {
        // Fails while the piece is being created, so the preparation reports the error and no file
        // stays behind.
        piecefile_testing::setReserve(&diskFull);
        taskWorker worker;
        EXPECT_EQ(fetchPiece(worker, peer.url("/f.ts")), DL_FILE_ERROR);
        EXPECT_FALSE(QFile::exists(QString::fromStdString(path())));
        piecefile_testing::setReserve(nullptr);
    }
    {
        taskWorker worker;
        std::string address = peer.url("/f.ts");
        uint64_t done = 0;
        uint64_t length = 0;
        ASSERT_EQ(worker.prepareDownloadSeg(address, length, path(), done), 0);
        // Set after the preparation, so that the space is reserved normally and it is the writing
        // of the chunk that fails.
        piecefile_testing::setWrite(&writeFails);
        bool connected = false;
        EXPECT_EQ(worker.downloadSeg(connected, length, address, 0, length, path()), DL_FILE_ERROR);
    }
}

TEST_F(RangeClient, WithoutReservationEachBlockStartsWithTheMarker)
{
    // The file system cannot reserve space, which is no error for the piece: the file is filled by
    // writing to it instead.
    piecefile_testing::setReserve(&cannotReserve);
    ASSERT_EQ(PieceFile::createEmptyFile(path(), 4097), 0);
    const std::string bytes = fileBytes();
    ASSERT_EQ(bytes.size(), 4097u);
    std::string expected(4097, '\0');
    // 4097 bytes are one full block of 4096 and one byte of the next, so the marker stands at 0
    // and at 4096, the latter being the last byte of the file.
    expected[0] = expected[4096] = '\x01';
    EXPECT_EQ(bytes, expected);
    // The same path again with length 0: the 4097 bytes already there must be gone afterwards.
    ASSERT_EQ(PieceFile::createEmptyFile(path(), 0), 0);
    EXPECT_TRUE(fileBytes().empty());
}

TEST_F(RangeClient, ADirectDownloadLandsWholeOrNotAtAll)
{
    const std::string body = makeBody(40000);
    const std::string full = ScriptedPeer::answer(200, "", body);
    ScriptedPeer peer([&](const std::string &request, int) {
        // Breaks off after 100 of the 40000 bytes announced, which must count as a failure
        // although the status was 200.
        if (request.compare(0, 10, "GET /short") == 0)
            return ScriptedPeer::Answer{full, headerLength(full) + 100};
        if (request.compare(0, 10, "GET /whole") == 0)
            return ScriptedPeer::Answer{full};
        return ScriptedPeer::Answer{ScriptedPeer::answer(404, "", "no")};
    });
    ASSERT_TRUE(peer.start());
    taskWorker worker;
    EXPECT_EQ(worker.directDownload(peer.url("/whole"), path("whole")), 0);
    EXPECT_EQ(fileBytes("whole"), body);
    EXPECT_EQ(worker.directDownload(peer.url("/short"), path("short")), DL_NO_ADDRESS);
    EXPECT_EQ(worker.directDownload(peer.url("/missing"), path("missing")), DL_NO_ADDRESS);
    // Listing the folder, rather than looking for the two failed names, also catches a temporary
    // file left under some other name.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{"whole"});
}

} // namespace
