#include "OrvaBusinessData/common/cbusinessbufferdata.h"
#include "OrvaBusinessData/common/commandid.h"
#include "OrvaBusinessData/tests/usercentertest.h"
#include "OrvaBusinessData/usercenter/cusercenterhome.h"

#include <chrono>
#include <cstdlib>
#include <future>

using namespace usercentertest;

namespace {

constexpr char kHomePath[] = "/json2015/personal/cainixihuan/index.json";

class UserCenterHomeTest : public UserCenterTest
{
protected:
    void SetUp() override
    {
        UserCenterTest::SetUp();
        CBusinessBufferData::freeinstance();
        ASSERT_TRUE(UrlHosts::setValue("client_legacy_host", QStringLiteral("127.0.0.1:%1").arg(server.port())));
        makeFactory();
    }
    void TearDown() override
    {
        CBusinessBufferData::freeinstance();
        UserCenterTest::TearDown();
    }

    static QJsonObject element(int n, const QString &picture = QString())
    {
        return QJsonObject{{"title", QStringLiteral("t%1").arg(n)},
                           {"imgUrl", picture.isNull() ? QStringLiteral("http://img/%1").arg(n) : picture},
                           {"bigImgUrl", ""},
                           {"vtype", "1"},
                           {"vsetId", QStringLiteral("s%1").arg(n)},
                           {"vsetCid", "c"},
                           {"qvr", "q"},
                           {"order", n},
                           {"vid", QStringLiteral("%1").arg(n)}};
    }
    void serveHome(const QJsonArray &list)
    {
        const QJsonObject document{{"data", QJsonObject{{"list", list}}}};
        server.on("GET", kHomePath,
                  testkit::FixtureReply::json(200, QJsonDocument(document).toJson(QJsonDocument::Compact)));
    }
    void serveElements(int count)
    {
        QJsonArray list;
        for (int n = 1; n <= count; ++n)
            list.append(element(n));
        serveHome(list);
    }
    CommandResult page(unsigned long long cmd = cmd::OnHomeNext)
    {
        InputMessage message(cmd, Poco::DynamicStruct(), InputMessage::UserCenter);
        CommandResult result(new Poco::JSON::Object());
        EXPECT_EQ(factory->createUsercenterItem(UserCenter_Home)->handleMessage(message, result), 1);
        return result;
    }
    // The "vid"s of a page, or the empty list when the reply is "SUCCESS" 0.
    QJsonArray entries(unsigned long long cmd = cmd::OnHomeNext)
    {
        CommandResult result = page(cmd);
        if (success(result) == 0) {
            EXPECT_EQ(result->size(), 1u);
            return QJsonArray();
        }
        return QJsonDocument::fromJson(QByteArray::fromStdString(text(result, "data"))).array();
    }
    QList<int> ids(unsigned long long cmd = cmd::OnHomeNext)
    {
        QList<int> out;
        for (const QJsonValue &e : entries(cmd))
            out << e.toObject().value("vid").toString().toInt();
        return out;
    }
    int homeRequests() const { return requestsTo(kHomePath).size(); }
};

} // namespace

TEST_F(UserCenterHomeTest, PagesWalkTheListAndWrap)
{
    serveElements(3);
    EXPECT_EQ(ids(cmd::OnHomeFirst), (QList<int>{1, 2, 3, 1, 2, 3, 1, 2}));
    EXPECT_EQ(ids(), (QList<int>{3, 1, 2, 3, 1, 2, 3, 1}));
    EXPECT_EQ(ids(), (QList<int>{2, 3, 1, 2, 3, 1, 2, 3}));
    EXPECT_EQ(homeRequests(), 1);

    CBusinessBufferData::freeinstance();
    serveElements(20);
    EXPECT_EQ(ids(cmd::OnHomeFirst), (QList<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(ids(cmd::OnHomeNext), (QList<int>{9, 10, 11, 12, 13, 14, 15, 16}));
    EXPECT_EQ(ids(cmd::OnHomeNext), (QList<int>{17, 18, 19, 20, 1, 2, 3, 4}));
    // A first-page command goes on where the last page ended.
    EXPECT_EQ(ids(cmd::OnHomeFirst), (QList<int>{5, 6, 7, 8, 9, 10, 11, 12}));
    const QJsonObject first = entries().at(0).toObject();
    EXPECT_EQ(first.keys(), (QStringList{"bigImgUrl", "order", "qvr", "title", "vid", "vsetCid", "vsetId", "vtype"}));
    EXPECT_EQ(first.value("order").toString(), "13");
}

TEST_F(UserCenterHomeTest, ElementsAreKeptOrDroppedByKind)
{
    QJsonArray list;
    for (const QJsonValue &kind : {QJsonValue("0"), QJsonValue("5"), QJsonValue("9")})
        list.append(QJsonObject{{"vtype", kind}}); // other keys may be missing
    QJsonObject numeric = element(3);
    numeric.insert("vtype", 3);
    list.append(numeric);
    QJsonObject noVid = element(4);
    noVid.insert("vid", "");
    list.append(noVid);
    serveHome(list);
    const QJsonArray shown = entries();
    ASSERT_EQ(shown.size(), 8);
    EXPECT_EQ(shown[0].toObject().value("vtype").toString(), "3");
    EXPECT_EQ(shown[1].toObject().value("vid").toString(), "s4");
}

TEST_F(UserCenterHomeTest, PictureAddresses)
{
    QJsonObject config{{"default_protocol", "http"}, {"pic_use_https", "true"}};
    configureMain(config);
    struct Case
    {
        QString imgUrl;
        QString bigImgUrl;
        QString stored;
    } cases[] = {
        {"http://a/1.jpg", "", "https://a/1.jpg"},
        {"https://a/2.jpg", "", "https://a/2.jpg"},
        {"//a/3.jpg", "", "//a/3.jpg"},
        {"x?u=http://a", "", "x?u=http://a"},
        {"", "http://big/5.jpg", "https://big/5.jpg"},
    };
    QJsonArray list;
    int n = 0;
    for (const Case &c : cases) {
        QJsonObject e = element(++n, c.imgUrl);
        e.insert("bigImgUrl", c.bigImgUrl);
        list.append(e);
    }
    serveHome(list);
    const QJsonArray shown = entries();
    ASSERT_EQ(shown.size(), 8);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(shown[i].toObject().value("bigImgUrl").toString(), cases[i].stored) << i;
}

TEST_F(UserCenterHomeTest, FailuresAndEndlessWalks)
{
    // A null title fails the load; the next request fetches again.
    QJsonObject broken = element(1);
    broken.insert("title", QJsonValue::Null);
    serveHome(QJsonArray{broken});
    EXPECT_TRUE(entries().isEmpty());
    serveElements(1);
    EXPECT_EQ(ids(), (QList<int>{1, 1, 1, 1, 1, 1, 1, 1}));
    EXPECT_EQ(homeRequests(), 2);

    // A body that is not JSON is logged and asked for again.
    CBusinessBufferData::freeinstance();
    server.on("GET", kHomePath, testkit::FixtureReply::json(200, "<html>"));
    EXPECT_TRUE(entries().isEmpty());
    EXPECT_GE(log->countContaining(QStringLiteral("CBusinessBufferData::LoadData JSONException error:")), 1);
    EXPECT_EQ(homeRequests(), 3);

    // An empty list is a load: nothing to show and nothing asked again.
    CBusinessBufferData::freeinstance();
    serveHome(QJsonArray());
    EXPECT_TRUE(entries().isEmpty());
    EXPECT_TRUE(entries().isEmpty());
    EXPECT_EQ(homeRequests(), 4);

    // No picture anywhere: the walk ends with nothing to show.
    CBusinessBufferData::freeinstance();
    serveHome(QJsonArray{element(1, ""), element(2, "")});
    auto walk = std::async(std::launch::async, [this] { return page(); });
    if (walk.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
        ADD_FAILURE() << "the page walk did not end";
        std::_Exit(1);
    }
    EXPECT_EQ(success(walk.get()), 0);
}

TEST_F(UserCenterHomeTest, OtherCommandsLeaveTheResultAlone)
{
    serveElements(2);
    CommandResult result = page(2039);
    EXPECT_EQ(result->size(), 0u);
    EXPECT_EQ(homeRequests(), 0);
}
