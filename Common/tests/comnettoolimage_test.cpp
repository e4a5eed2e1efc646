/*
 * Runs the picture calls of ComNetTool against a local fixture server and compares the files,
 * strings and requests that result. The fixture registers its routes, starts the server and
 * prepares an empty picture folder; some tests then add routes of their own to the running server.
 * The saving tests look at the target file and at the whole folder, so a leftover under another
 * name is noticed too. The address tests feed their templates through useMain, which has to happen
 * before the call that reads them.
 */
#include "Common/tests/servicefixture.h"

#include "TestKit/fixtureserver.h"

#include <QNetworkRequest>

using testkit::FixtureReply;
using testkit::FixtureServer;
using testkit::RecordedRequest;

namespace {

class Pictures : public servicetest::ServiceTest
{
protected:
    // The ASSERT at the end of the routes makes gtest skip the test body when the server cannot
    // start, so the tests may use its address without checking.
    void SetUp() override
    {
        ServiceTest::SetUp();
        server.on("GET", "/pic.png", FixtureReply::text(200, "PNGDATA", "image/png"));
        server.on("GET", "/missing.png", FixtureReply::text(404, "not here"));
        server.redirect("/moved.png", "/pic.png", 302);
        // Promises 1000 bytes, sends 8 and hangs up.
        FixtureReply cut = FixtureReply::text(200, "PARTIAL!", "image/png").withClose();
        cut.headers.add("Content-Length", "1000");
        server.on("GET", "/cut.png", cut);
        ASSERT_TRUE(server.start());
        // The path keeps its trailing slash because the tests append bare file names to it.
        folder = userData() + "pics/";
        QDir().mkpath(folder);
    }

    FixtureServer server;
    QString folder;
};

TEST_F(Pictures, FileAppearsOnlyAfterACompleteReply)
{
    // content is what the target must read after the call; for a failed save the file is gone and
    // readFile is expected to give nothing.
    struct Case { const char *path; bool ok; QByteArray content; };
    const Case cases[] = {
        {"/pic.png", true, "PNGDATA"},
        {"/moved.png", true, "PNGDATA"}, // the final body after a redirect
        {"/missing.png", false, ""},
        {"/cut.png", false, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path);
        const QString target = folder + "out.png";
        // An old picture has to be there first. Without it a failing save that left the target
        // alone would pass the checks below just as well as one that removes it.
        writeFile(target, "OLD PICTURE");
        EXPECT_EQ(ComNetTool::SaveNetImage(server.url(c.path).toStdString(), target.toStdString()), c.ok);
        // ok also serves as the expected existence: after a 404 or a cut reply the old picture
        // must be gone, not merely left unchanged.
        EXPECT_EQ(QFile::exists(target), c.ok);
        EXPECT_EQ(readFile(target), c.content);
        // No temporary file stays behind either.
        EXPECT_EQ(filesIn(folder), c.ok ? QStringList{"out.png"} : QStringList{});
        QFile::remove(target);
    }
    // An empty address or an empty target path is answered with false.
    EXPECT_FALSE(ComNetTool::SaveNetImage("", (folder + "x.png").toStdString()));
    EXPECT_FALSE(ComNetTool::SaveNetImage(server.url("/pic.png").toStdString(), ""));
}

TEST_F(Pictures, RequestDownloadSendsHeadersAndReturnsTheReplyHeaders)
{
    // Registered with an empty method because the same path is asked first with GET and then with
    // POST. The reply repeats method, body and X-Client, so the saved file itself shows what was
    // sent.
    server.on("", "/captcha", [](const RecordedRequest &r) {
        return FixtureReply::text(200, "IMG:" + r.method + ":" + r.body + ":" + r.header("X-Client"), "image/png")
            .withHeader("Set-Cookie", "captchaKey=abc");
    });
    const QString target = folder + "captcha.png";
    QNetworkRequest request(QUrl(server.url("/captcha")));
    request.setRawHeader("X-Client", "orva");

    writeFile(target, "OLD CAPTCHA");
    // The second argument decides the method: empty text gives a GET without a body, "phone=1"
    // gives a POST with that body. The pair returned holds the success flag and the reply headers.
    auto result = ComNetTool::SaveNetImage(request, "", target.toStdString());
    EXPECT_TRUE(result.first);
    EXPECT_EQ(readFile(target), "IMG:GET::orva");
    bool cookieSeen = false;
    // The headers are searched instead of indexed, since the reply may carry others in any order.
    for (const auto &header : result.second)
        cookieSeen = cookieSeen || (header.first == "Set-Cookie" && header.second.trimmed() == "captchaKey=abc");
    EXPECT_TRUE(cookieSeen);

    result = ComNetTool::SaveNetImage(request, "phone=1", target.toStdString());
    EXPECT_TRUE(result.first);
    EXPECT_EQ(readFile(target), "IMG:POST:phone=1:orva");

    // A failure leaves neither the old picture nor a part of the new one.
    request.setUrl(QUrl(server.url("/missing.png")));
    // The target still holds the picture of the POST here, so its absence afterwards proves that
    // the failed call removed it.
    result = ComNetTool::SaveNetImage(request, "", target.toStdString());
    EXPECT_FALSE(result.first);
    EXPECT_TRUE(result.second.isEmpty());
    EXPECT_FALSE(QFile::exists(target));
    EXPECT_TRUE(filesIn(folder).isEmpty());
}

TEST_F(Pictures, ScreenshotAddresses)
{
    // The template names the channel twice and both places are filled. The id is percent-encoded:
    // "a&b" becomes "a%26b", so its "&" cannot start a new query parameter.
    useMain({{"channel_screen_shot", "http://img.example/pic/{channel}_2.png?c={channel}"}});
    EXPECT_EQ(ComNetTool::GetLiveVideoImg("cctv1"), "http://img.example/pic/cctv1_2.png?c=cctv1");
    EXPECT_EQ(ComNetTool::GetLiveVideoImg("a&b"), "http://img.example/pic/a%26b_2.png?c=a%26b");

    // A key is the channel id followed by year, month, day, hour and optional minutes.
    // "abc202305011230" less "abc" reads as 2023-05-01 12:30, and without the last two digits the
    // minutes become 00. Compared with the template, the expected address has _01 for _2 and
    // livingrnd for c.
    struct Case { const char *key; const char *channel; std::string address; };
    const Case cases[] = {
        {"abc202305011230", "abc", "http://img.example/pic/abc_01.png?livingrnd=2023-05-01 12:30:00_+0000"},
        {"abc2023050112", "abc", "http://img.example/pic/abc_01.png?livingrnd=2023-05-01 12:00:00_+0000"},
        {"xyz202305011230", "abc", ""},   // the key is not the channel's
        {"ab", "abc", ""},                // shorter than the channel id
        {"abc2023050", "abc", ""},        // no hour: no picture
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(ComNetTool::GetLookBackVideoImg(c.key, c.channel), c.address);
    }
}

TEST_F(Pictures, VideoInformationGivesThumbnailAndPlayAddress)
{
    server.on("GET", "/video/videoinfoByGuid", [](const RecordedRequest &r) {
        if (r.queryValue("serviceId") != "roveda")
            return FixtureReply::text(400, "");
        // Two reply shapes are served: a guid of 36 characters gets the picture nested under data,
        // the id "short" gets picture and play address at the top level.
        if (r.queryValue("guid").size() == 36)
            return FixtureReply::json(200, R"({"data":{"thumbpath":"http://img.example/t.jpg"}})");
        if (r.queryValue("guid") == "short")
            return FixtureReply::json(200, R"({"img":"http://img.example/s.jpg","url":"http://v.example/s.m3u8"})");
        if (r.queryValue("guid") == "bare")
            return FixtureReply::json(200, R"({"title":"x"})");
        return FixtureReply::text(200, "oops");
    });
    const std::string guid36 = "0123456789abcdef0123456789abcdef0123";
    // img and play are the values expected in the caller's variables after the call. With https
    // on, the scheme of the picture changes even when the reply brought none ("bare"), while the
    // play address keeps http. A 36-character id empties the play address.
    struct Case { std::string id; bool https; bool ok; std::string img; std::string play; };
    const Case cases[] = {
        {guid36, false, true, "http://img.example/t.jpg", ""},
        {guid36, true, true, "https://img.example/t.jpg", ""},
        {"short", false, true, "http://img.example/s.jpg", "http://v.example/s.m3u8"},
        {"short", true, true, "https://img.example/s.jpg", "http://v.example/s.m3u8"},
        {"bare", true, true, "https://img.example/keep.jpg", "keep-play"}, // the caller's values stay
        {"broken", false, false, "http://img.example/keep.jpg", "keep-play"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.id + (c.https ? " https" : ""));
        useMain({{"ravo_video_info", server.url("/video/videoinfoByGuid")},
                 {"pic_use_https", c.https ? "true" : "false"}});
        // Both variables start with recognisable text, so a value left alone can be told from one
        // that was cleared.
        std::string img = "http://img.example/keep.jpg";
        std::string play = "keep-play";
        EXPECT_EQ(ComNetTool::GetVideoImgAndPlayUrl(c.id, img, play), c.ok);
        EXPECT_EQ(img, c.img);
        EXPECT_EQ(play, c.play);
    }
    EXPECT_EQ(server.request(0).rawQuery.toStdString(), "guid=" + guid36 + "&serviceId=roveda");
}

} // namespace
