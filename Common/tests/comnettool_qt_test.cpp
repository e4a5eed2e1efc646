#include "Common/net/comversioninfo.h"
#include "Common/nettool/comnettool.h"
#include "Common/toolkit/comtool.h"

#include "TestKit/fixtureserver.h"

#include <QElapsedTimer>
#include <QHttpMultiPart>
#include <gtest/gtest.h>
#include <thread>

using testkit::FixtureReply;
using testkit::FixtureServer;
using testkit::RecordedRequest;

namespace {

class QtRequests : public ::testing::Test
{
protected:
    void SetUp() override
    {
        server.on("", "/echo", [](const RecordedRequest &r) {
            return FixtureReply::text(200, r.method + " " + r.body);
        });
        ASSERT_TRUE(server.start());
    }
    QNetworkRequest request(const char *path) const { return QNetworkRequest(QUrl(server.url(path))); }

    FixtureServer server;
};

TEST_F(QtRequests, GetFlagAndBodyChooseTheMethod)
{
    struct Case { bool isGet; std::string body; std::string reply; };
    const Case cases[] = {
        {true, "", "GET "},
        {true, "a=1", "POST a=1"}, // a body makes it a POST
        {false, "", "POST "},
        {false, "b=2", "POST b=2"},
    };
    for (const Case &c : cases) {
        QNetworkRequest r = request("/echo");
        QList<QNetworkCookie> cookies;
        EXPECT_EQ(ComNetTool::GetHttpInfo(r, cookies, c.body, c.isGet, 10), c.reply);
    }
}

TEST_F(QtRequests, CookiesOfTheReplyComeBackAndFailuresEmptyThem)
{
    server.on("GET", "/qrcheck", FixtureReply::text(200, "{}").withHeader("Set-Cookie", "verifycode=v1; Path=/"));
    server.on("GET", "/gone", FixtureReply::json(404, "{\"errcode\":1}"));
    QNetworkRequest r = request("/qrcheck");
    QList<QNetworkCookie> cookies;
    EXPECT_EQ(ComNetTool::GetHttpInfo(r, cookies, "", true, 10), "{}");
    ASSERT_EQ(cookies.size(), 1);
    EXPECT_EQ(cookies.first().name(), "verifycode");
    EXPECT_EQ(cookies.first().value(), "v1");

    QNetworkRequest gone = request("/gone");
    EXPECT_EQ(ComNetTool::GetHttpInfo(gone, cookies, "", true, 10), "");
    EXPECT_TRUE(cookies.isEmpty());
    const ComNetTool::OldHttpResult record = ComNetTool::OldHttpRequestBase(gone, "", true, 10);
    EXPECT_EQ(record.status, 404);
    EXPECT_FALSE(record.errText.empty());
    EXPECT_EQ(record.body, "");
}

TEST_F(QtRequests, EmptyUrlIsRefused)
{
    QNetworkRequest r;
    const ComNetTool::OldHttpResult record = ComNetTool::OldHttpRequestBase(r, "", true, 10);
    EXPECT_EQ(record.errText, "url is empty");
    EXPECT_EQ(record.status, 0);
}

TEST_F(QtRequests, TimeoutGives408)
{
    server.on("GET", "/slow", FixtureReply::text(200, "late").withDelay(6000));
    QNetworkRequest r = request("/slow");
    QElapsedTimer clock;
    clock.start();
    const ComNetTool::OldHttpResult record = ComNetTool::OldHttpRequestBase(r, "", true, 3);
    EXPECT_GE(clock.elapsed(), 2900);
    EXPECT_LT(clock.elapsed(), 5500);
    EXPECT_EQ(record.status, 408);
    EXPECT_EQ(record.errText, "Http request timeout");
    EXPECT_EQ(record.body, "");
}

TEST_F(QtRequests, RedirectsAreResolvedAgainstTheCurrentAddressAndCapped)
{
    server.on("POST", "/dir/target", [](const RecordedRequest &r) { return FixtureReply::text(200, "got " + r.body); });
    server.redirect("/dir/start", "target", 302); // relative to /dir/
    for (int i = 0; i < 7; ++i)
        server.redirect(QByteArray("/loop") + QByteArray::number(i), QByteArray("/loop") + QByteArray::number(i + 1), 301);
    server.on("", "/loop7", FixtureReply::text(200, "end"));
    server.redirect("/see", "/echo", 303);
    server.redirect("/tofile", "file:///etc/hostname", 302);

    QNetworkRequest r = request("/dir/start");
    QList<QNetworkCookie> cookies;
    EXPECT_EQ(ComNetTool::GetHttpInfo(r, cookies, "k=v", false, 10), "got k=v"); // body re-sent
    EXPECT_EQ(r.url().toString(), server.url("/dir/target"));

    QNetworkRequest within = request("/loop2"); // five redirects
    EXPECT_EQ(ComNetTool::GetHttpInfo(within, cookies, "", true, 10), "end");
    QNetworkRequest beyond = request("/loop0"); // seven
    const ComNetTool::OldHttpResult record = ComNetTool::OldHttpRequestBase(beyond, "", true, 10);
    EXPECT_EQ(record.status, 301);
    EXPECT_EQ(record.body, "");
    EXPECT_FALSE(record.errText.empty());

    // 303 and 307 are not followed: their own (empty) body is the answer.
    QNetworkRequest see = request("/see");
    const ComNetTool::OldHttpResult seeRecord = ComNetTool::OldHttpRequestBase(see, "", true, 10);
    EXPECT_EQ(seeRecord.status, 303);
    EXPECT_EQ(seeRecord.errText, "");
    EXPECT_EQ(see.url().toString(), server.url("/see"));

    QNetworkRequest toFile = request("/tofile");
    EXPECT_EQ(ComNetTool::GetHttpInfo(toFile, cookies, "", true, 10), "");
}

TEST_F(QtRequests, UserAgentFilledInUnlessTheCallerSetOne)
{
    ComVersionInfo::instance()->setOrvaFileVersion("2.1.0.1");
    server.on("GET", "/ua", [](const RecordedRequest &r) { return FixtureReply::text(200, r.header("User-Agent")); });
    QList<QNetworkCookie> cookies;
    QNetworkRequest plain = request("/ua");
    EXPECT_EQ(ComNetTool::GetHttpInfo(plain, cookies, "", true, 10), "PKETU/2.1.0.1/" + ComTool::getSystemInfo());
    QNetworkRequest own = request("/ua");
    own.setRawHeader("User-Agent", "Mine/1");
    EXPECT_EQ(ComNetTool::GetHttpInfo(own, cookies, "", true, 10), "Mine/1");
}

TEST_F(QtRequests, WorksOnAWorkerThread)
{
    std::string reply;
    std::thread worker([&] {
        QNetworkRequest r(QUrl(server.url("/echo")));
        QList<QNetworkCookie> cookies;
        reply = ComNetTool::GetHttpInfo(r, cookies, "w=1", false, 10);
    });
    worker.join();
    EXPECT_EQ(reply, "POST w=1");
}

QHttpMultiPart *avatarUpload(QObject *parent)
{
    auto *multi = new QHttpMultiPart(QHttpMultiPart::FormDataType, parent);
    QHttpPart part;
    part.setHeader(QNetworkRequest::ContentDispositionHeader, "form-data; name=\"file\"; filename=\"a.png\"");
    part.setBody("PNGDATA");
    multi->append(part);
    return multi;
}

TEST_F(QtRequests, MultipartUploadReturnsTheReplyOrNothing)
{
    server.on("POST", "/upload", [](const RecordedRequest &r) {
        return FixtureReply::text(200, r.body.contains("PNGDATA") ? "stored" : "missing");
    });
    server.on("POST", "/slowupload", FixtureReply::text(200, "partial reply").withChunks({4}, 3000));
    server.on("POST", "/reject", FixtureReply::text(500, "no"));
    QObject owner;
    QNetworkRequest ok = request("/upload");
    EXPECT_EQ(ComNetTool::GetHttpInfo(ok, avatarUpload(&owner), 10), "stored");
    QNetworkRequest rejected = request("/reject");
    EXPECT_EQ(ComNetTool::GetHttpInfo(rejected, avatarUpload(&owner), 10), "");
    // A time-out is a failure, not the bytes that arrived so far.
    QNetworkRequest slow = request("/slowupload");
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(ComNetTool::GetHttpInfo(slow, avatarUpload(&owner), 1), "");
    EXPECT_LT(clock.elapsed(), 2500);
    QNetworkRequest immediate = request("/upload");
    EXPECT_EQ(ComNetTool::GetHttpInfo(immediate, avatarUpload(&owner), 0), "");
    QNetworkRequest none;
    EXPECT_EQ(ComNetTool::GetHttpInfo(none, avatarUpload(&owner), 10), "");
}

} // namespace
