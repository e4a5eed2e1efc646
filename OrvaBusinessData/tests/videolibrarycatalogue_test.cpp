/*
 * Checks the answers of the video library to its three catalogue commands: the root list, the
 * children of a folder and a further page of them. Requests go through the command interface to a
 * library that fetches from a local server, and the tests compare the returned JSON text, the
 * requests the server saw and the cache files. Together they fix the rules for cleaning up
 * records, paging, falling back to the last good list, resolving addresses and refusing bad
 * parameters.
 */
#include "OrvaBusinessData/common/commandid.h"
#include "OrvaBusinessData/tests/videolibrarytest.h"

#include <QDirIterator>
#include <QtGlobal>

namespace {

// Returns the first match, or an empty object. A missing node thus shows up as a failed comparison
// of its members.
QJsonObject byVid(const QJsonArray &nodes, const QString &vid)
{
    for (const QJsonValue &node : nodes)
        if (node.toObject().value(QStringLiteral("vid")).toString() == vid)
            return node.toObject();
    return {};
}

// Global because a Qt message handler is a plain function and can't carry a pointer to the test.
QStringList logged;
void keepLog(QtMsgType, const QMessageLogContext &, const QString &message)
{
    logged << message;
}

} // namespace

// Served records become the tree's node records: unusable ones dropped, numbers and texts
// read in either spelling, defaults filled, references decoded.
TEST_F(VideoLibraryTest, ServedRecordsAreNormalised)
{
    const QJsonArray nodes = dataOf(run(cmd::LoadCatalogList));
    EXPECT_EQ(vidsOf(nodes), (QStringList{"lib-live", "1001", "quote", "later"}));
    struct Case
    {
        const char *vid;
        const char *member;
        // Comparison includes the type, so an expected 1 does not match the text "1", and an
        // absent member matches nothing. The start time is given as a double, being too large for
        // a 32-bit integer.
        QJsonValue expected;
    } cases[] = {
        {"lib-live", "haschildren", 1},       {"lib-live", "vipFlag", -1},
        {"lib-live", "title", ""},            {"1001", "firetype", 2},
        {"1001", "catalogname", "中文"},      {"1001", "contenturl", "node/big.json"},
        {"quote", "catalogname", "a\"b"},     {"quote", "title", "x&#y"},
        {"quote", "firetype", 0},             {"quote", "vipFlag", 3},
        {"quote", "startTime", 1700000000123.0}, {"later", "style", 1},
        {"later", "flower", 0},               {"later", "haschildren", 1},
    };
    for (const Case &c : cases)
        EXPECT_EQ(byVid(nodes, c.vid).value(c.member), c.expected) << c.vid << " " << c.member;
    // Each record has the same 18 members whatever was served, so a default that was not filled in
    // fails here.
    for (const QJsonValue &node : nodes)
        EXPECT_EQ(node.toObject().size(), 18) << node.toObject().keys().join(',').toStdString();
    EXPECT_FALSE(byVid(nodes, "1001").contains("extra"));
}

// The model passes "data" through its reference decoding: every label must survive it.
TEST_F(VideoLibraryTest, DataSurvivesTheModelsTextDecoding)
{
    const std::string data = run(cmd::LoadCatalogList)->getValue<std::string>("data");
    // One title contains this very sequence, so it has to be written in an escaped form that the
    // JSON parser turns back. Left as it is, the model's decoding could take it for a reference.
    EXPECT_EQ(data.find("&#"), std::string::npos);
    const QJsonDocument decoded = QJsonDocument::fromJson(ComCode::changeCode(data).toUtf8());
    ASSERT_TRUE(decoded.isArray()) << data;
    const QJsonArray nodes = decoded.array();
    EXPECT_EQ(byVid(nodes, "1001").value("catalogname"), "中文");
    EXPECT_EQ(byVid(nodes, "quote").value("title"), "x&#y");
    EXPECT_EQ(byVid(nodes, "later").value("catalogname"), "后来的标签");
    EXPECT_EQ(byVid(nodes, "lib-live").value("catalogname"), "直播频道");
}

// A good root list is kept: a broken service never replaces it, on disk or in the answer.
TEST_F(VideoLibraryTest, RootFallsBackToTheLastGoodListWhenTheServiceFails)
{
    const CommandResult first = run(cmd::LoadCatalogList);
    EXPECT_EQ(first->getValue<int>("SUCCESS"), 1);
    const std::string data = first->getValue<std::string>("data");
    const QByteArray index = readFile(cacheDir() + "/index.json");
    // Without this check, the comparisons below would also pass if the file had never been
    // written.
    ASSERT_FALSE(index.isEmpty());

    // The first has a usable list but an error status, the second is not JSON, and the third is
    // valid JSON without a "list". None of them may count as a good answer.
    const testkit::FixtureReply failures[] = {
        testkit::FixtureReply::json(500, R"({"list":[{"vid":"bad"}]})"),
        testkit::FixtureReply::text(200, "<html>maintenance</html>"),
        testkit::FixtureReply::json(200, R"({"items":[]})"),
    };
    for (const testkit::FixtureReply &failure : failures) {
        answer("index.json", failure);
        EXPECT_EQ(run(cmd::LoadCatalogList)->getValue<std::string>("data"), data);
        EXPECT_EQ(readFile(cacheDir() + "/index.json"), index);
    }
    server.stop();
    EXPECT_EQ(run(cmd::LoadCatalogList)->getValue<std::string>("data"), data);
    EXPECT_EQ(readFile(cacheDir() + "/index.json"), index);
}

TEST_F(VideoLibraryTest, RootWithoutServiceOrCacheFails)
{
    server.stop();
    EXPECT_TRUE(failed(run(cmd::LoadCatalogList)));
    // An empty index address must fail as well, not only a server that doesn't respond.
    pointIndexAt(QString());
    EXPECT_TRUE(failed(run(cmd::LoadCatalogList)));
}

// Non-live folders come twenty at a time; later pages continue the list of the first.
TEST_F(VideoLibraryTest, FolderChildrenArePagedByTwenty)
{
    const CommandResult first = children(nodeRequest("big", "node/big.json"));
    EXPECT_EQ(first->getValue<std::string>("id"), "big");
    // The folder has 45 children: pages 1 and 2 hold twenty each, and page 3 the remaining five,
    // c40 to c44. The page number may arrive as text or as a number.
    EXPECT_EQ(vidsOf(dataOf(first)), range("c", 0, 19));
    EXPECT_EQ(vidsOf(dataOf(page("big", std::string("2")))), range("c", 20, 39));
    EXPECT_EQ(vidsOf(dataOf(page("big", 3))), range("c", 40, 44));
    // A page beyond the end is a success with an empty list, unlike an unusable page number, which
    // fails.
    const CommandResult past = page("big", "4");
    EXPECT_EQ(past->getValue<std::string>("data"), "[]");
    EXPECT_EQ(past->getValue<std::string>("id"), "big");
    // The largest signed 64-bit number is still a valid page. Multiplying it by twenty would
    // overflow, so the offset can't be computed without a check.
    EXPECT_EQ(page("big", "9223372036854775807")->getValue<std::string>("data"), "[]");
    // A single fetch serves all pages: later ones are cut from the list kept since the folder was
    // opened.
    EXPECT_EQ(requestsFor("node/big.json"), 1);
}

TEST_F(VideoLibraryTest, PageRequestsWithoutAUsablePageOrVidFail)
{
    children(nodeRequest("big", "node/big.json"));
    // Pages count from 1, so zero and below are refused, as are texts that are not a number to
    // their last character and numbers too large for 64 bits.
    for (const char *bad : {"0", "-1", "x", "", "2x", "99999999999999999999"})
        EXPECT_TRUE(failed(page("big", std::string(bad)))) << bad;
    EXPECT_TRUE(failed(page("", "1")));
    EXPECT_TRUE(failed(page("never-opened", "1")));
    Poco::DynamicStruct withoutPage;
    withoutPage.insert("vid", "big");
    EXPECT_TRUE(failed(run(cmd::LoadCatalogMorePage, withoutPage)));
    Poco::DynamicStruct structPage;
    structPage.insert("vid", "big");
    // A structure in place of a plain value can't be converted to a number and must end in a
    // failed answer, not in an exception that leaves the command.
    structPage.insert("pageindex", Poco::DynamicStruct());
    EXPECT_TRUE(failed(run(cmd::LoadCatalogMorePage, structPage)));
}

// Lists 1 and 5 are live lists: whole at once, nothing on later pages.
TEST_F(VideoLibraryTest, LiveListsAreWholeAndNeverPaged)
{
    for (int type : {1, 5}) {
        EXPECT_EQ(dataOf(children(nodeRequest("lib-live", "node/lib-live.json", type))).size(), 25) << type;
        EXPECT_EQ(page("lib-live", "2", type)->getValue<std::string>("data"), "[]") << type;
        EXPECT_EQ(dataOf(page("lib-live", "1", type)).size(), 25) << type;
    }
    // The same folder asked for as type 0 gives the last 5 of its 25 entries on page 2. The full
    // list is kept, and the type in the request decides whether it is paged.
    EXPECT_EQ(dataOf(page("lib-live", "2", 0)).size(), 5);
}

TEST_F(VideoLibraryTest, EmptyFolderIsASuccessWithAnEmptyList)
{
    const CommandResult result = children(nodeRequest("later", "node/empty.json"));
    EXPECT_EQ(result->getValue<int>("SUCCESS"), 1);
    // "[]" with SUCCESS 1 lets the caller tell an empty folder from one that could not be loaded.
    EXPECT_EQ(result->getValue<std::string>("data"), "[]");
}

// Only web addresses are fetched; relative references resolve against the index address.
TEST_F(VideoLibraryTest, FolderAddressesAreResolvedAndOnlyWebAddressesFetched)
{
    server.on("GET", "/elsewhere/abs.json", testkit::FixtureReply::json(200, R"({"list":[{"vid":"a1"}]})"));
    // The folder has 25 entries but is requested without a live type, so the first page stops at
    // 20.
    EXPECT_EQ(vidsOf(dataOf(children(nodeRequest("rel", "node/lib-live.json")))).size(), 20);
    EXPECT_EQ(requestsFor("node/lib-live.json"), 1);
    EXPECT_EQ(vidsOf(dataOf(children(nodeRequest("abs", server.url("/elsewhere/abs.json"))))),
              QStringList{"a1"});

    // Clearing the record first makes the zero below prove that none of these addresses led to a
    // request.
    server.clearRequests();
    // Covers a local file, another scheme on the same server, a web address without a host, and no
    // address at all.
    for (const QString &address : {QStringLiteral("file:///etc/passwd"), server.url("/x").replace("http:", "ftp:"),
                                   QStringLiteral("http:///nohost.json"), QString()})
        EXPECT_TRUE(failed(children(nodeRequest("refused", address)))) << address.toStdString();
    EXPECT_EQ(server.requestCount(), 0);
    EXPECT_FALSE(QFile::exists(nodeFile("refused")));
}

TEST_F(VideoLibraryTest, ChildrenRequestThatIsNotANodeFails)
{
    logged.clear();
    // The handler applies to the whole process, so the previous one is put back right after the
    // command and before the remaining checks.
    const QtMessageHandler previous = qInstallMessageHandler(keepLog);
    Poco::DynamicStruct notJson;
    notJson.insert("id", "{vid:");
    EXPECT_TRUE(failed(run(cmd::LoadCatalogSecondList, notJson)));
    qInstallMessageHandler(previous);
    EXPECT_TRUE(logged.filter("OrvaVideolibraryData::LoadCatalogSecondList std::exception error: ").size() == 1)
        << logged.join('\n').toStdString();

    EXPECT_TRUE(failed(run(cmd::LoadCatalogSecondList)));
    Poco::DynamicStruct structId;
    structId.insert("id", Poco::DynamicStruct());
    EXPECT_TRUE(failed(run(cmd::LoadCatalogSecondList, structId)));
    EXPECT_TRUE(failed(children(nodeRequest("", "node/big.json"))));
    // A boolean is no usable id, whereas the number below is accepted.
    EXPECT_TRUE(failed(children(QJsonObject{{"vid", true}, {"parentId", "node/big.json"}})));
    // A numeric vid is the same node as its decimal text.
    EXPECT_EQ(children(QJsonObject{{"vid", 7}, {"parentId", "node/big.json"}})->getValue<std::string>("id"), "7");
}

// Served ids never name files: the cache stays inside its folder whatever the vid says.
TEST_F(VideoLibraryTest, ServedIdsNeverBecomeFileNames)
{
    EXPECT_EQ(children(nodeRequest("../../x", "node/big.json"))->getValue<int>("SUCCESS"), 1);
    // nodeFile gives the cache path for an id, so the list was stored although the id itself is no
    // usable file name.
    EXPECT_TRUE(QFile::exists(nodeFile("../../x")));
    // Walks the whole user-data folder, hidden files included, since a path built from the id
    // could end anywhere in it.
    QDirIterator files(userData(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        EXPECT_FALSE(path.endsWith("/x")) << path.toStdString();
    }
    // Looks beside the user-data folder too, because the two steps up in the id could lead out of
    // it.
    EXPECT_FALSE(QFile::exists(QFileInfo(userData()).dir().filePath("x")));
}
