#include "Common/base/comcode.h"
#include "OrvaBusinessData/common/commandid.h"
#include "OrvaBusinessData/playerinfo/orvaindexword.h"
#include "OrvaBusinessData/tests/sideinfotest.h"

#include <QCryptographicHash>

namespace {

QStringList logged;

void keepLog(QtMsgType, const QMessageLogContext &, const QString &message)
{
    logged << message;
}

} // namespace

TEST_F(SideInfoTest, HotWordAnswersBecomeIndentedTitleLists)
{
    const struct
    {
        const char *name;
        testkit::FixtureReply reply;
        int success;
        const char *titles; // compact form of the list, when answered
    } cases[] = {
        {"two words", testkit::FixtureReply::json(200, R"({"code":200,"data":[{"name":"a"},{"name":"b"}]})"), 1,
         R"([{"title":"a"},{"title":"b"}])"},
        {"code as text", testkit::FixtureReply::json(200, R"({"code":"200","data":[{"name":"a"}]})"), 0, nullptr},
        {"other code", testkit::FixtureReply::json(200, R"({"code":500,"data":[{"name":"a"}]})"), 0, nullptr},
        {"items that are no named objects", testkit::FixtureReply::json(200, R"({"code":200,"data":[1,{"x":2}]})"), 1,
         R"([{"title":""},{"title":""}])"},
        {"no data", testkit::FixtureReply::json(200, R"({"code":200})"), 1, "[]"},
        {"empty body", testkit::FixtureReply::json(200, ""), 0, nullptr},
        {"not JSON", testkit::FixtureReply::json(200, "<html>"), 0, nullptr},
        {"status 500", testkit::FixtureReply::json(500, R"({"code":200,"data":[]})"), 0, nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        answer(kHotWords, c.reply);
        const CommandResult result = runOne(cmd::LoadHotWord);
        EXPECT_EQ(result->getValue<int>("SUCCESS"), c.success);
        if (!c.titles) {
            EXPECT_FALSE(result->has("hotword"));
            continue;
        }
        const QByteArray hotword = QByteArray::fromStdString(result->getValue<std::string>("hotword"));
        EXPECT_EQ(QJsonDocument::fromJson(hotword).toJson(QJsonDocument::Compact), QByteArray(c.titles));
        EXPECT_EQ(hotword, QJsonDocument::fromJson(hotword).toJson(QJsonDocument::Indented));
        if (QByteArray(c.titles) != "[]") {
            EXPECT_TRUE(hotword.contains("\n    {")) << hotword.toStdString();
        }
    }
    EXPECT_EQ(requestsTo(kHotWords).size(), 8);
}

TEST_F(SideInfoTest, TypedTextIsEncodedForTheSuggestionQuery)
{
    const std::pair<std::string, std::string> cases[] = {
        {"a b_c/d~", "a+b%5Fc%2Fd~"},
        {"\xE4\xB8\xAD", "%E4%B8%AD"},
        {"Az09!'()*-.~", "Az09!'()*-.~"},
        {"&=+%", "%26%3D%2B%25"},
        {"", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(OrvaIndexWord::urlencodeAssociationalWord(c.first), c.second) << c.first;
}

TEST_F(SideInfoTest, SuggestionRequestIsSignedWithTheSettings)
{
    const QString key = "00112233445566778899aabbccddeeff";
    const QString secret = "A1B2C3D4E5F60718293A4B5C6D7E8F90";
    putSetting("Service/suggest_app_key", key);
    putSetting("Service/suggest_secret", secret);
    clock = 4102444800LL; // past 2^31: the seconds must not wrap
    answerJson(kSuggest, "[]");

    logged.clear();
    const QtMessageHandler previous = qInstallMessageHandler(keepLog);
    const CommandResult result =
        runOne(cmd::LoadAssociationalWord, params({{"associationalword", std::string("a b_c/d~")}}));
    const CommandResult empty = runOne(cmd::LoadAssociationalWord, params({{"associationalword", std::string()}}));
    qInstallMessageHandler(previous);
    EXPECT_EQ(result->getValue<int>("SUCCESS"), 1);
    EXPECT_EQ(empty->getValue<int>("SUCCESS"), 1);

    const auto sent = requestsTo(kSuggest);
    ASSERT_EQ(sent.size(), 2);
    EXPECT_EQ(names(sent[0].rawQuery), (QStringList{"api_sign", "app_key", "q", "signature"}));
    const QString expectedQuery = QString("api_sign=,,4102444800&app_key=%1&q=a+b%5Fc%2Fd~&signature=").arg(key);
    EXPECT_TRUE(QString::fromUtf8(sent[0].rawQuery).startsWith(expectedQuery)) << sent[0].rawQuery.toStdString();
    EXPECT_TRUE(QString::fromUtf8(sent[1].rawQuery).contains("&q=&signature=")) << sent[1].rawQuery.toStdString();

    const auto md5 = [](const QString &text) {
        return QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Md5).toHex();
    };
    const QString signed0 = "api_sign&,,4102444800&app_key&" + key + "&q&a+b%5Fc%2Fd~&";
    EXPECT_EQ(sent[0].rawQuery.mid(sent[0].rawQuery.lastIndexOf('=') + 1), md5(signed0 + secret));
    // The case of every letter counts.
    EXPECT_NE(md5(signed0 + secret.toLower()), md5(signed0 + secret));
    EXPECT_NE(OrvaIndexWord::signature(",,1", key.toUpper().toStdString(), "q", secret.toStdString()),
              OrvaIndexWord::signature(",,1", key.toStdString(), "q", secret.toStdString()));

    // The secret stays in the process.
    for (const testkit::RecordedRequest &request : server.requests())
        EXPECT_FALSE(wholeRequest(request).toUpper().contains(secret.toUtf8()));
    EXPECT_TRUE(logged.filter(secret, Qt::CaseInsensitive).isEmpty()) << logged.join('\n').toStdString();
}

TEST_F(SideInfoTest, SuggestionAnswersThatAreNoTitleListAreFailures)
{
    const struct
    {
        const char *body;
        int success;
        const char *titles;
    } cases[] = {
        {"[]", 1, "[]"},
        {R"([{"name":"ab"}])", 1, R"([{"title":"ab"}])"},
        {R"([{"name":5}])", 1, R"([{"title":"5"}])"},
        {R"([{"name":true,"x":1}])", 1, R"([{"title":"true"}])"},
        {R"({"name":"ab"})", 0, ""},
        {R"(["x"])", 0, ""},
        {R"([{"x":"ab"}])", 0, ""},
        {R"([{"name":null}])", 0, ""},
        {R"([{"name":{"a":1}}])", 0, ""},
        {"not json", 0, ""},
        {"", 0, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.body);
        answerJson(kSuggest, c.body);
        const CommandResult result =
            runOne(cmd::LoadAssociationalWord, params({{"associationalword", std::string("ab")}}));
        EXPECT_EQ(result->getValue<int>("SUCCESS"), c.success);
        EXPECT_EQ(result->getValue<std::string>("associationalword"), c.titles);
    }
    // Without the typed text nothing is asked.
    server.clearRequests();
    EXPECT_EQ(runOne(cmd::LoadAssociationalWord)->getValue<int>("SUCCESS"), 0);
    EXPECT_EQ(text(runOne(cmd::LoadAssociationalWord, params({{"associationalword", Poco::Dynamic::Var()}}))),
              R"({"SUCCESS":0,"associationalword":""})");
    EXPECT_EQ(server.requestCount(), 0);
}
