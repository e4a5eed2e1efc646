#include "OrvaBusinessData/common/commandid.h"
#include "OrvaBusinessData/tests/usercentertest.h"
#include "OrvaBusinessData/usercenter/usercentertext.h"

using namespace usercentertest;

TEST(UserCenterText, EscapesAreKeptAndRestoredExactly)
{
    struct Case
    {
        const char *name;
        std::string json;
        std::string kept;
    } keep[] = {
        {"character escapes", R"({"t":"\u4e2d\u6587"})", R"({"t":"/u4e2d/u6587"})"},
        {"escaped backslash before u", R"({"t":"a\\u"})", R"({"t":"a\\u"})"},
        {"other escapes", R"({"t":"q\"\/\n"})", R"({"t":"q\"\/\n"})"},
        {"trailing backslash", "x\\", "x\\"},
    };
    for (const Case &c : keep)
        EXPECT_EQ(usercentertext::keepEscapes(c.json), c.kept) << c.name;

    struct Restore
    {
        const char *name;
        // A slash and u count only with four hex digits behind them, so "News/update" and "/u12"
        // stay as they are. The halves d83d and de00 join into the one character U+1F600; a half
        // without its partner becomes U+FFFD and the text after it is kept.
        std::string stored;
        QString shown;
    } restore[] = {
        {"two characters", "/u4e2d/u6587", QStringLiteral("中文")},
        {"upper-case digits", "/u4E2D", QStringLiteral("中")},
        {"a pair of halves", "/ud83d/ude00", QString::fromUtf8("\xF0\x9F\x98\x80")},
        {"a lone high half", "/ud83dx", QString(QChar(0xFFFD)) + "x"},
        {"a lone low half", "a/ude00", "a" + QString(QChar(0xFFFD))},
        {"a path", "News/update", "News/update"},
        {"short", "/u12", "/u12"},
        {"backslash", "a\\b", "a\\b"},
        {"UTF-8 around", "\xE4\xB8\xAD/u6587!", QStringLiteral("中文!")},
    };
    for (const Restore &c : restore)
        EXPECT_EQ(usercentertext::restoreEscapes(c.stored), c.shown) << c.name;
}

TEST_F(UserCenterTest, TitlesKeepTheirStoredFormAndReachTheUserUnchanged)
{
    account.logout();
    struct Case
    {
        const char *name;
        std::string titleJson; // the title as it stands in the user interface's JSON text
        std::string stored;
        QString shown;
    } cases[] = {
        {"Chinese escapes", R"(\u4e2d\u6587)", "/u4e2d/u6587", QStringLiteral("中文")},
        {"a path", "News/update", "News/update", QStringLiteral("News/update")},
        {"a backslash", R"(C:\\new\\up)", R"(C:\new\up)", QStringLiteral(R"(C:\new\up)")},
        {"quote and backslash-u", R"(say \"hi\" \\u)", R"(say "hi" \u)", QStringLiteral(R"(say "hi" \u)")},
    };
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A new id per case, because the rows of earlier cases stay in the table and the lists.
        const std::string id = "live" + std::to_string(n++);
        // Built by hand because a JSON writer could put the character itself in place of the
        // escape, and the form under test would be lost.
        const std::string record = R"({"vid":")" + id + R"(","vsId":"","title":")" + c.titleJson
                                   + R"(","playUrl":"","type":0,"length":0,"position":0})";
        CommandResult added = add(record);
        ASSERT_EQ(success(added), 1);

        // Table and detail keep the stored form.
        std::vector<std::shared_ptr<HistoryData>> rows;
        ASSERT_TRUE(real->selectAllHistoryData(rows));
        bool inTable = false;
        // The id and the title must match in the same row, as another case's row could hold the
        // title alone.
        for (const auto &row : rows)
            inTable = inTable || (row->id == id && row->title == c.stored);
        EXPECT_TRUE(inTable);
        QJsonParseError error;
        const QJsonObject detail =
            QJsonDocument::fromJson(QByteArray::fromStdString(text(added, "record")), &error).object();
        // A title with quotes or backslashes that was not escaped again would break the reply, and
        // the failed parse would otherwise look like an empty title.
        ASSERT_EQ(error.error, QJsonParseError::NoError);
        EXPECT_EQ(detail.value("title").toString().toStdString(), c.stored);

        // The list and the play information show the character.
        Poco::DynamicStruct all;
        // Type 0 asks for today's entries, where a record that was just added belongs.
        all.insert("type", 0);
        const QJsonArray listed =
            QJsonDocument::fromJson(QByteArray::fromStdString(text(run(cmd::HistoryList, all), "data_today")), &error)
                .array();
        ASSERT_EQ(error.error, QJsonParseError::NoError);
        QString listedTitle;
        for (const QJsonValue &entry : listed)
            if (entry.toObject().value("vid").toString().toStdString() == id)
                listedTitle = entry.toObject().value("title").toString();
        // The command gives the shown form here, while the detail above keeps the stored one, so
        // the two must not be compared with each other.
        EXPECT_EQ(listedTitle, c.shown);
        const QJsonObject info =
            QJsonDocument::fromJson(QByteArray::fromStdString(history().ToPlayInfo(id)), &error).object();
        ASSERT_EQ(error.error, QJsonParseError::NoError);
        EXPECT_EQ(info.value("videoTitle").toString(), c.shown);

        // The first-page entries pass the stored form on.
        const QJsonArray first =
            QJsonDocument::fromJson(QByteArray::fromStdString(history().OnGetFirstpage8History()), &error).array();
        ASSERT_EQ(error.error, QJsonParseError::NoError);
        bool firstHasIt = false;
        for (const QJsonValue &entry : first)
            firstHasIt = firstHasIt
                         || (entry.toObject().value("mediaId").toString().toStdString() == id
                             && entry.toObject().value("videoTitle").toString().toStdString() == c.stored);
        // Whoever reads the first-page entries still gets /u4e2d and not the character.
        EXPECT_TRUE(firstHasIt);
    }
}

TEST_F(UserCenterTest, LookBackTitlesTakeTheirPrefix)
{
    account.logout();
    struct Case
    {
        // The title is cut at its first semicolon and then given the prefix. Without a semicolon
        // it is used whole; with one in front, only the prefix is left.
        const char *title;
        QString shown;
    } cases[] = {
        {"CCTV-1;News", QStringLiteral("[回看]CCTV-1")},
        {"Whole", QStringLiteral("[回看]Whole")},
        {";Lead", QStringLiteral("[回看]")},
    };
    int n = 0;
    for (const Case &c : cases) {
        HistoryData row;
        row.id = "lb" + std::to_string(n++);
        row.title = c.title;
        row.type = 1;
        row.recordId = row.id;
        // n has already been raised, so the rows get kNow - 1, - 2 and - 3. Newest first is then
        // the order of the cases, which the comparison by index below needs.
        row.playTime = kNow - n;
        ASSERT_TRUE(real->insertOneHistoryData(row));
    }
    Poco::DynamicStruct all;
    all.insert("type", -1);
    const QJsonArray listed =
        QJsonDocument::fromJson(QByteArray::fromStdString(text(run(cmd::HistoryList, all), "data_today"))).array();
    // Stops the test before the loop would index entries that are not there.
    ASSERT_EQ(listed.size(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(listed[i].toObject().value("title").toString(), cases[i].shown) << cases[i].title;
}
