#pragma once

#include "OrvaBusinessData/playerinfo/ctalkservice.h"
#include "OrvaBusinessData/tests/fakeaccount.h"
#include "OrvaBusinessData/tests/playerinfotest.h"

#include <QMap>
#include <QUrlQuery>

// The player side information's search, feedback and live-comment routes on the fixture, the
// account double in place of the user's account, and a fresh current comment item per case.
class SideInfoTest : public PlayerInfoTest
{
protected:
    void SetUp() override
    {
        PlayerInfoTest::SetUp();
        QJsonObject main = mainConfiguration(QString());
        main.insert("cms_hot_wrods", server.url(kHotWords));
        main.insert("so_ravo", server.url(kSuggest));
        main.insert("chat_get_comment_list", server.url(kCommentList));
        main.insert("chat_comment_post", server.url(kCommentPost));
        main.insert("chat_comment_agree", server.url(kCommentAgree));
        useMain(main);
        for (const QByteArray &path : {kHotWords, kSuggest, kCommentList, kCommentPost, kCommentAgree, kFeedback})
            server.on("", path, [this, path](const testkit::RecordedRequest &) { return routeReply(path); });
        setPlayAccount(&account);
        ASSERT_TRUE(object->Init());
        forgetCurrentItem();
    }

    void TearDown() override
    {
        forgetCurrentItem();
        setPlayAccount(nullptr);
        PlayerInfoTest::TearDown();
    }

    // What the route answers from now on (404 until set).
    void answer(const QByteArray &path, const testkit::FixtureReply &reply)
    {
        std::lock_guard<std::mutex> lock(m_routeMutex);
        m_routes[path] = reply;
    }
    void answerJson(const QByteArray &path, const QByteArray &body)
    {
        answer(path, testkit::FixtureReply::json(200, body));
    }

    // The live-comment service is one per process: each case starts without a current item.
    static void forgetCurrentItem()
    {
        if (!CTalkService::GetInstance()->currentItem().empty())
            CTalkService::GetInstance()->GetTalkHistoryLog(1, 1, std::string());
    }

    void logIn()
    {
        account.logged = true;
        account.userId = "U7";
        account.userName = "ann";
        account.nickName = "Ann";
        account.verifyCode = "VC1";
    }

    // The requests made to one path, in order.
    QList<testkit::RecordedRequest> requestsTo(const QByteArray &path) const
    {
        QList<testkit::RecordedRequest> out;
        for (const testkit::RecordedRequest &request : server.requests())
            if (request.path == path)
                out.append(request);
        return out;
    }

    // Everything a request carried: target, header fields and body.
    static QByteArray wholeRequest(const testkit::RecordedRequest &request)
    {
        QByteArray out = request.method + ' ' + request.target + '\n';
        for (const auto &field : request.headers.fields())
            out += field.first + ": " + field.second + '\n';
        return out + request.body;
    }

    // The names of a query or form body, in order.
    static QStringList names(const QByteArray &encoded)
    {
        QStringList out;
        for (const QByteArray &pair : encoded.split('&'))
            out << QString::fromUtf8(pair.left(pair.indexOf('=')));
        return out;
    }

    // A form body or query as a form decoder reads it ("+" a blank, "%XX" a byte).
    static QMap<QString, QString> formFields(const QByteArray &encoded)
    {
        QMap<QString, QString> out;
        for (const QByteArray &pair : encoded.split('&')) {
            const int equals = pair.indexOf('=');
            QByteArray value = pair.mid(equals + 1);
            value.replace('+', ' ');
            out.insert(QString::fromUtf8(pair.left(equals)), QString::fromUtf8(QByteArray::fromPercentEncoding(value)));
        }
        return out;
    }

    static Poco::DynamicStruct params(std::initializer_list<std::pair<std::string, Poco::Dynamic::Var>> entries)
    {
        Poco::DynamicStruct out;
        for (const auto &entry : entries)
            out[entry.first] = entry.second;
        return out;
    }

    static inline const QByteArray kHotWords = "/api/hotSearch";
    static inline const QByteArray kSuggest = "/service/orva_suggest.php";
    static inline const QByteArray kCommentList = "/comment/list";
    static inline const QByteArray kCommentPost = "/comment/post";
    static inline const QByteArray kCommentAgree = "/comment/agree";
    static inline const QByteArray kFeedback = "/fb/service";

    recordtest::FakeAccount account;

private:
    testkit::FixtureReply routeReply(const QByteArray &path)
    {
        std::lock_guard<std::mutex> lock(m_routeMutex);
        return m_routes.value(path, testkit::FixtureReply::notFound());
    }

    std::mutex m_routeMutex;
    QMap<QByteArray, testkit::FixtureReply> m_routes;
};
