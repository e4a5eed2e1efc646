#include "OrvaHlsProxy/tests/proxytest.h"
#include "TestKit/scopedtimezone.h"

#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>
#include <QTemporaryDir>

using namespace proxytest;

namespace {

using Handler = HttpHandler;

class SimpleHttpServerTest : public ServerTest
{
};

TEST_F(SimpleHttpServerTest, AnswerBytesFollowTheFixedLayout)
{
    testkit::ScopedTimeZone zone("Asia/Tokyo");
    server->RegisterRouter("/json", [](std::shared_ptr<HttpConnection> c) {
        c->SetResponHeader("Content-Type", "application/json");
        c->Send(std::string("{\"code\":0}"), 200);
        return 0;
    });
    const QByteArray answer = FetchPath("/json");

    const QRegularExpression layout(QStringLiteral(
        "^HTTP/1\\.1 200 OK\r\nconnection: close\r\ncontent-length: 10\r\nContent-Type: application/json\r\n"
        "date: ([A-Z][a-z]{2}, \\d\\d [A-Z][a-z]{2} \\d{4} \\d\\d:\\d\\d:\\d\\d) GMT\r\nserver: Qt\r\n\r\n"
        "\\{\"code\":0\\}$"));
    const QRegularExpressionMatch match = layout.match(QString::fromLatin1(answer));
    ASSERT_TRUE(match.hasMatch()) << answer.constData();

    QDateTime sent = QLocale(QLocale::English).toDateTime(match.captured(1), QStringLiteral("ddd, dd MMM yyyy hh:mm:ss"));
    ASSERT_TRUE(sent.isValid()) << match.captured(1).toStdString();
    sent.setTimeSpec(Qt::UTC);
    EXPECT_LT(qAbs(sent.secsTo(QDateTime::currentDateTimeUtc())), 120) << match.captured(1).toStdString();
}

struct AnswerCase {
    const char *name;
    Handler handler;
    QByteArray statusLine;
    QByteArray contentType;
    QByteArray body;
};

TEST_F(SimpleHttpServerTest, AnswersByWhatTheHandlerQueued)
{
    const std::vector<AnswerCase> cases = {
        {"text", [](std::shared_ptr<HttpConnection> c) { return c->Send(QByteArray("hi"), 200); },
         "HTTP/1.1 200 OK", "text/plain; charset=utf-8", "hi"},
        {"unknown status", [](std::shared_ptr<HttpConnection> c) { return c->Send(QByteArray("x"), 599); },
         "HTTP/1.1 599 <unknown>", "text/plain; charset=utf-8", "x"},
        {"nothing queued", [](std::shared_ptr<HttpConnection>) { return 0; },
         "HTTP/1.1 500 Internal Server Error", "text/plain; charset=utf-8", "500"},
        {"empty body", [](std::shared_ptr<HttpConnection> c) { return c->Send(QByteArray(), 200); },
         "HTTP/1.1 200 OK", "text/plain; charset=utf-8", ""},
        {"file", [](std::shared_ptr<HttpConnection> c) { return c->SendFile("/nonexistent/x.m3u8", 200); },
         "HTTP/1.1 404 Not Found", "text/plain; charset=utf-8", "404"},
        {"header refused",
         [](std::shared_ptr<HttpConnection> c) {
             const bool refused = c->SetResponHeader("X-A", "1\r\nX-B: 2") == -1
                 && c->SetResponHeader("", "1") == -1 && c->SetResponHeader("X\n", "1") == -1;
             return c->Send(QByteArray(refused ? "refused" : "taken"), 200);
         },
         "HTTP/1.1 200 OK", "text/plain; charset=utf-8", "refused"},
    };
    for (const AnswerCase &test : cases) {
        SCOPED_TRACE(test.name);
        server->UnRegisterRouter("/t");
        ASSERT_EQ(server->RegisterRouter("/t", test.handler), 0);
        const QByteArray answer = FetchPath("/t");
        EXPECT_EQ(HeadLines(answer).value(0), test.statusLine + "\r") << answer.constData();
        EXPECT_EQ(HeaderValue(answer, "content-type"), test.contentType);
        EXPECT_EQ(HeaderValue(answer, "content-length"), QByteArray::number(test.body.size()));
        EXPECT_FALSE(answer.contains("X-B"));
        EXPECT_TRUE(answer.endsWith("\r\n\r\n" + test.body)) << answer.constData();
    }
}

TEST_F(SimpleHttpServerTest, RoutesByExactPathAndHandsOverTheQuery)
{
    std::string query = "unset";
    int calls = 0;
    ASSERT_EQ(server->RegisterRouter("/a?y", [&](std::shared_ptr<HttpConnection> c) {
        ++calls;
        query = c->Query();
        return c->Send(QByteArray("first"), 200);
    }), 0);
    EXPECT_EQ(server->RegisterRouter("/a", [](std::shared_ptr<HttpConnection> c) {
        return c->Send(QByteArray("second"), 200);
    }), -1);

    QByteArray answer = FetchPath("/a?x=1");
    EXPECT_TRUE(answer.endsWith("first")) << answer.constData();
    EXPECT_EQ(query, "x=1");

    answer = FetchPath("/A");
    EXPECT_TRUE(answer.startsWith("HTTP/1.1 404 Not Found\r\n")) << answer.constData();
    EXPECT_TRUE(answer.endsWith("\r\n\r\n404"));

    EXPECT_EQ(server->UnRegisterRouter("/a?z"), 0);
    answer = FetchPath("/a");
    EXPECT_TRUE(answer.endsWith("\r\n\r\n404")) << answer.constData();
    EXPECT_EQ(calls, 1);
}

TEST_F(SimpleHttpServerTest, PostIsRoutedLikeGetAndItsBodyIgnored)
{
    int method = -2;
    server->RegisterRouter("/p", [&](std::shared_ptr<HttpConnection> c) {
        method = c->GetMethod();
        return c->Send(QByteArray("ok"), 200);
    });
    const QByteArray answer = Fetch("POST /p HTTP/1.1\r\nHost: localhost:" + QByteArray::number(port)
                                    + "\r\nContent-Length: 5\r\n\r\nhello");
    EXPECT_TRUE(answer.endsWith("\r\n\r\nok")) << answer.constData();
    EXPECT_EQ(method, HTTP_POST);
}

TEST_F(SimpleHttpServerTest, FileAnswersCarryTheirContentType)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("list.M3U8"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    const QByteArray content(3000, 'x');
    file.write(content);
    file.close();
    server->RegisterRouter("/f", [&](std::shared_ptr<HttpConnection> c) { return c->SendFile(path.toStdString(), 200); });
    const QByteArray answer = FetchPath("/f");
    EXPECT_EQ(HeaderValue(answer, "Content-Type"), "application/vnd.apple.mpegurl");
    EXPECT_EQ(answer.mid(answer.indexOf("\r\n\r\n") + 4), content);
}

TEST_F(SimpleHttpServerTest, PortIsReportedOnlyWhileListening)
{
    SimpleHttpServer idle;
    EXPECT_EQ(idle.Port(), 0);
    SimpleHttpServer clash;
    EXPECT_EQ(clash.Start(static_cast<unsigned short>(port)), -1);
    EXPECT_EQ(clash.Port(), 0);
    EXPECT_GT(port, 0);
}

TEST_F(SimpleHttpServerTest, ProcessServerIsSharedAndListens)
{
    std::shared_ptr<SimpleHttpServer> first;
    std::shared_ptr<SimpleHttpServer> second;
    ASSERT_EQ(GetServer(first), 0);
    ASSERT_EQ(GetServer(second), 0);
    EXPECT_EQ(first, second);
    EXPECT_GT(first->Port(), 0);
}

} // namespace
