#include "Common/base/comcode.h"
#include "Common/nettool/comnettool.h"
#include "OrvaBusinessData/common/commandid.h"
#include "OrvaBusinessData/playerinfo/feedbackpictures.h"
#include "OrvaBusinessData/tests/sideinfotest.h"

#include <QDir>
#include <QTemporaryDir>
#include <QUrl>
#include <chrono>
#include <fcntl.h>
#include <future>
#include <sys/stat.h>
#include <unistd.h>

namespace {

struct FormPart
{
    QByteArray disposition;
    QByteArray contentType;
    QByteArray body;
};

// The parts of a multipart/form-data body, split at the boundary its Content-Type names.
QList<FormPart> formParts(const testkit::RecordedRequest &request)
{
    QList<FormPart> parts;
    const QByteArray type = request.header("Content-Type");
    const int at = type.indexOf("boundary=");
    if (!type.startsWith("multipart/form-data") || at < 0)
        return parts;
    QByteArray boundary = type.mid(at + 9);
    if (boundary.startsWith('"'))
        boundary = boundary.mid(1, boundary.indexOf('"', 1) - 1);
    const QByteArray delimiter = "--" + boundary;
    const QByteArray &body = request.body;
    int from = body.indexOf(delimiter);
    while (from >= 0) {
        from += delimiter.size();
        if (body.mid(from, 2) == "--")
            break;
        const int next = body.indexOf("\r\n" + delimiter, from);
        if (next < 0)
            break;
        const QByteArray chunk = body.mid(from + 2, next - from - 2);
        const int split = chunk.indexOf("\r\n\r\n");
        FormPart part;
        for (const QByteArray &line : chunk.left(split).split('\n')) {
            const QByteArray field = line.trimmed();
            if (field.toLower().startsWith("content-disposition:"))
                part.disposition = field.mid(20).trimmed();
            else if (field.toLower().startsWith("content-type:"))
                part.contentType = field.mid(13).trimmed();
        }
        part.body = chunk.mid(split + 4);
        parts.append(part);
        from = next + 2;
    }
    return parts;
}

QByteArray fileUrl(const QString &path)
{
    return QUrl::fromLocalFile(path).toEncoded();
}

} // namespace

class FeedbackTest : public SideInfoTest
{
protected:
    void SetUp() override
    {
        SideInfoTest::SetUp();
        ASSERT_TRUE(folder.isValid());
    }

    std::string listUrl(const QString &query = "?cmd=3&versionId=5") const
    {
        return server.url(QString::fromUtf8(kFeedback) + query).toStdString();
    }

    Poco::DynamicStruct postParams(const std::string &tel, const std::string &pictures = std::string())
    {
        return params({{"new_feedback_loginpost_url", server.url(QString::fromUtf8(kFeedback) + "?cmd=4").toStdString()},
                       {"feedbackid", std::string("44,60")},
                       {"feedbackcontent", std::string("It \xE4\xB8\xAD stops")},
                       {"feedbackemail", std::string("a@b.example")},
                       {"feedbacktel", tel},
                       {"osver", std::string("Debian 12")},
                       {"appver", std::string("5.1.0")},
                       {"feedback_picture", pictures}});
    }

    QString makeFile(const QString &name, qint64 size)
    {
        const QString path = folder.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(static_cast<int>(size), 'p'));
        return path;
    }

    static std::string pictureList(const QList<QByteArray> &urls)
    {
        QJsonArray array;
        for (const QByteArray &url : urls)
            array.append(QString::fromUtf8(url));
        return QJsonDocument(QJsonObject{{"picture", array}}).toJson(QJsonDocument::Compact).toStdString();
    }

    static std::string deviceId() { return ComCode::getMd5(ComNetTool::GetMacAddress()); }

    QTemporaryDir folder;
};

TEST_F(FeedbackTest, CategoryListIsAskedWithTheDeviceId)
{
    answerJson(kFeedback, R"({"errtype":"0","data":[{"id":44,"type":"a"}]})");
    runOne(cmd::GetFeedbackInfo, params({{"new_feedback_list_url", listUrl()}}));
    runOne(cmd::GetFeedbackInfo, params({{"new_feedback_list_url", listUrl(QString())}}));
    const auto sent = requestsTo(kFeedback);
    ASSERT_EQ(sent.size(), 2);
    EXPECT_EQ(sent[0].rawQuery.toStdString(), "cmd=3&versionId=5&utdid=" + deviceId());
    EXPECT_EQ(sent[1].rawQuery.toStdString(), "utdid=" + deviceId());
    for (const auto &request : sent) {
        EXPECT_EQ(request.method, "GET");
        EXPECT_EQ(request.header("User-Agent"), "RAVO_APP_CLIENT_uc_client");
    }
}

TEST_F(FeedbackTest, CategoryListOutcomes)
{
    const struct
    {
        const char *name;
        testkit::FixtureReply reply;
        int success;
        const char *data;
    } cases[] = {
        {"categories", testkit::FixtureReply::json(200, R"({"errtype":"0","data":[{"type":"a","id":44}]})"), 1,
         R"([{"type":"a","id":44}])"},
        {"numeric type 0", testkit::FixtureReply::json(200, R"({"errtype":0,"data":"x"})"), 1, "x"},
        {"other type", testkit::FixtureReply::json(200, R"({"errtype":"1"})"), 1, ""},
        {"status 500", testkit::FixtureReply::json(500, R"({"errtype":"0","data":[]})"), 0, ""},
        {"empty body", testkit::FixtureReply::json(200, ""), 0, ""},
        {"not JSON", testkit::FixtureReply::json(200, "<html>"), 0, ""},
        {"an array", testkit::FixtureReply::json(200, "[]"), 0, ""},
        {"no type", testkit::FixtureReply::json(200, R"({"data":[]})"), 0, ""},
        {"type 0 without data", testkit::FixtureReply::json(200, R"({"errtype":"0"})"), 0, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        answer(kFeedback, c.reply);
        const CommandResult result = runOne(cmd::GetFeedbackInfo, params({{"new_feedback_list_url", listUrl()}}));
        EXPECT_EQ(result->getValue<int>("SUCCESS"), c.success);
        EXPECT_EQ(result->getValue<std::string>("data"), c.data);
    }
    server.clearRequests();
    EXPECT_TRUE(run(cmd::GetFeedbackInfo).empty());
    EXPECT_EQ(text(runOne(cmd::GetFeedbackInfo, params({{"new_feedback_list_url", Poco::Dynamic::Var()}}))),
              R"({"SUCCESS":0,"data":""})");
    EXPECT_EQ(server.requestCount(), 0);
}

TEST_F(FeedbackTest, PostCarriesItsFieldsInNameOrder)
{
    answerJson(kFeedback, R"({"code":"0","desc":"success"})");
    const std::string utdid = deviceId();
    const std::string mac = ComNetTool::GetMacAddress();
    const struct
    {
        const char *name;
        bool logged;
        std::string tel;
        std::vector<std::pair<std::string, std::string>> fields;
        const char *cookie;
    } cases[] = {
        {"without telephone, logged out", false, "",
         {{"appSystem", "Debian 12"}, {"appVersion", "5.1.0"}, {"category", "1"}, {"content", "It \xE4\xB8\xAD stops"},
          {"email", "a@b.example"}, {"feedbackId", "44,60"}, {"phoneSystem", "windows"}, {"productId", "4"},
          {"terminalId", "1"}, {"url", mac}, {"userId", ""}, {"userName", ""}, {"utdid", utdid}, {"versionId", "5"}},
         "verifycode="},
        {"with telephone, logged in", true, "0123",
         {{"appSystem", "Debian 12"}, {"appVersion", "5.1.0"}, {"category", "1"}, {"content", "It \xE4\xB8\xAD stops"},
          {"email", "a@b.example"}, {"feedbackId", "44,60"}, {"phoneSystem", "windows"}, {"productId", "4"},
          {"tel", "0123"}, {"terminalId", "1"}, {"url", mac}, {"userId", "U7"}, {"userName", "ann"},
          {"utdid", utdid}, {"versionId", "5"}},
         "verifycode=VC1"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.logged)
            logIn();
        server.clearRequests();
        const CommandResult result = runOne(cmd::SetFeedbackInfo, postParams(c.tel));
        EXPECT_EQ(text(result), R"({"SUCCESS":1,"code":"0","desc":"success"})");
        ASSERT_EQ(server.requestCount(), 1);
        const testkit::RecordedRequest request = server.request(0);
        EXPECT_EQ(request.method, "POST");
        EXPECT_EQ(request.rawQuery, "cmd=4");
        EXPECT_EQ(request.header("User-Agent"), "RAVO_APP_CLIENT_uc_client");
        EXPECT_EQ(request.header("Cookie"), c.cookie);
        const QList<FormPart> parts = formParts(request);
        ASSERT_EQ(parts.size(), static_cast<int>(c.fields.size()));
        for (int i = 0; i < parts.size(); ++i) {
            EXPECT_EQ(parts[i].disposition.toStdString(), "form-data; name=\"" + c.fields[i].first + "\"");
            EXPECT_EQ(parts[i].body.toStdString(), c.fields[i].second) << c.fields[i].first;
        }
    }
}

TEST_F(FeedbackTest, PostOutcomes)
{
    const struct
    {
        const char *name;
        testkit::FixtureReply reply;
        const char *result;
    } cases[] = {
        {"accepted", testkit::FixtureReply::json(200, R"({"code":"0","desc":"success"})"),
         R"({"SUCCESS":1,"code":"0","desc":"success"})"},
        {"numeric code", testkit::FixtureReply::json(200, R"({"code":3,"desc":"busy"})"),
         R"({"SUCCESS":1,"code":"3","desc":"busy"})"},
        {"code alone", testkit::FixtureReply::json(200, R"({"code":0})"), R"({"SUCCESS":0,"code":"","desc":""})"},
        {"not JSON", testkit::FixtureReply::json(200, "<html>"), R"({"SUCCESS":0,"code":"","desc":""})"},
        {"status 500", testkit::FixtureReply::json(500, R"({"code":"0","desc":"success"})"),
         R"({"SUCCESS":0,"code":"","desc":""})"},
        {"empty body", testkit::FixtureReply::json(200, ""), R"({"SUCCESS":0,"code":"","desc":""})"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        answer(kFeedback, c.reply);
        EXPECT_EQ(text(runOne(cmd::SetFeedbackInfo, postParams(""))), c.result);
    }
    server.clearRequests();
    EXPECT_EQ(text(runOne(cmd::SetFeedbackInfo)), R"({"SUCCESS":0,"code":"","desc":""})");
    EXPECT_EQ(text(runOne(cmd::SetFeedbackInfo, params({{"feedbackemail", Poco::Dynamic::Var()}}))),
              R"({"SUCCESS":0,"code":"","desc":""})");
    EXPECT_EQ(server.requestCount(), 0);
}

TEST_F(FeedbackTest, ReplySlowerThanTheTimeOutIsAFailure)
{
    object->setFeedbackTimeout(1);
    answer(kFeedback, testkit::FixtureReply::json(200, R"({"code":"0","desc":"success"})").withDelay(3000));
    EXPECT_EQ(text(runOne(cmd::SetFeedbackInfo, postParams(""))), R"({"SUCCESS":0,"code":"","desc":""})");
}

TEST_F(FeedbackTest, OnlyRegularPicturesWithinTheLimitAreAttached)
{
    answerJson(kFeedback, R"({"code":"0","desc":"success"})");
    const QString small = makeFile("a.png", 10);
    const QString tooLarge = makeFile("big.png", playerinfo::kMaxFeedbackPictureBytes + 1);
    const QString atLimit = makeFile("exact.png", playerinfo::kMaxFeedbackPictureBytes);
    const QString odd = makeFile("my \xE4\xB8\xAD \"pic\".png", 3);
    const QString linked = folder.filePath("link.png");
    ASSERT_TRUE(QFile::link(small, linked));
    const QString fifo = folder.filePath("pipe.png");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString deviceLink = folder.filePath("zero.png");
    ASSERT_TRUE(QFile::link("/dev/zero", deviceLink));

    const std::string pictures = pictureList({fileUrl(small), fileUrl(tooLarge), fileUrl(atLimit),
                                              small.toUtf8(), fileUrl(fifo), "file:///dev/zero",
                                              fileUrl(deviceLink), fileUrl(odd), fileUrl(linked)});
    // Run on a thread of its own, so that a read that blocks fails the case instead of hanging it.
    auto done = std::async(std::launch::async, [&] { return run(cmd::SetFeedbackInfo, postParams("", pictures)); });
    if (done.wait_for(std::chrono::seconds(60)) != std::future_status::ready) {
        const int writer = ::open(QFile::encodeName(fifo).constData(), O_WRONLY | O_NONBLOCK);
        if (writer >= 0)
            ::close(writer);
        FAIL() << "a picture blocked the post";
    }
    ASSERT_EQ(done.get().size(), 1u);
    ASSERT_EQ(server.requestCount(), 1);
    const QList<FormPart> parts = formParts(server.request(0));
    ASSERT_EQ(parts.size(), 14 + 4);
    const struct
    {
        const char *disposition;
        int size;
    } files[] = {
        {"form-data; name=\"file1\"; filename=\"a.png\"", 10},
        {"form-data; name=\"file2\"; filename=\"exact.png\"", static_cast<int>(playerinfo::kMaxFeedbackPictureBytes)},
        {"form-data; name=\"file3\"; filename=\"my \xE4\xB8\xAD %22pic%22.png\"", 3},
        {"form-data; name=\"file4\"; filename=\"link.png\"", 10},
    };
    for (int i = 0; i < 4; ++i) {
        const FormPart &part = parts[14 + i];
        EXPECT_EQ(part.disposition, files[i].disposition);
        EXPECT_EQ(part.contentType, "application/octet-stream");
        EXPECT_EQ(part.body, QByteArray(files[i].size, 'p'));
    }
}

TEST_F(FeedbackTest, AtMostFivePicturesAreAttached)
{
    answerJson(kFeedback, R"({"code":"0","desc":"success"})");
    QList<QByteArray> urls;
    for (int i = 0; i < 7; ++i)
        urls << fileUrl(makeFile(QString("p%1.png").arg(i), 1));
    runOne(cmd::SetFeedbackInfo, postParams("", pictureList(urls)));
    const QList<FormPart> parts = formParts(server.request(0));
    ASSERT_EQ(parts.size(), 14 + 5);
    EXPECT_EQ(parts.last().disposition, "form-data; name=\"file5\"; filename=\"p4.png\"");
}

TEST_F(FeedbackTest, FileNamesCannotBreakTheirHeader)
{
    const std::pair<QString, QByteArray> cases[] = {
        {"a.png", "\"a.png\""},
        {"a b.png", "\"a b.png\""},
        {"\"x\".png", "\"%22x%22.png\""},
        {"a\r\nContent-Type: text/html", "\"a%0D%0AContent-Type: text/html\""},
        {QString::fromUtf8("\xE4\xB8\xAD.png"), "\"\xE4\xB8\xAD.png\""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(playerinfo::quotedFileName(c.first), c.second) << c.first.toStdString();
}
