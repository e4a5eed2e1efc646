// Episode titles lose a leading bracketed owner name; every other text keeps its escapes.
#include "OrvaBusinessData/tests/playlisttest.h"

#include "OrvaBusinessData/playlistadvert/cvideoonplaylistvod.h"

#include <functional>

using namespace playlisttest;

namespace {

// Checks how four list readers clean episode titles and carry escapes through, using one table so
// that they all meet the same cases. An entry pairs a builder for the source's own document shape
// with the call that reads it. firstRecord serves the built document, runs the reader and returns
// the first record written. In that record videoTitle holds the cleaned title and videoInfo the
// full one, so a single read shows both what was removed and what was kept. The last test looks at
// a set header instead.
class PlaylistTitles : public PlaylistTest
{
protected:
    // The text of a JSON string literal body, decoded.
    static QString decoded(const QByteArray &literal)
    {
        // The JSON parser does the unescaping. The literal is wrapped in an array because it needs
        // a document around the string; a body with an unescaped quote would fail to parse and
        // give an empty string.
        return QJsonDocument::fromJson("[\"" + literal + "\"]").array().at(0).toString();
    }

    // One-item documents of the four sources whose titles are cleaned.
    struct Reader
    {
        const char *name;
        QByteArray path;
        // The arguments are pasted in unchanged as the inside of JSON strings, so they must
        // already be escaped. A broken escape passed here breaks the whole document, which one
        // test relies on.
        std::function<QByteArray(const QByteArray &owner, const QByteArray &title, const QByteArray &picture)> document;
        std::function<bool(const std::string &address, const std::string &category, std::string &out)> read;
    };

    static std::vector<Reader> readers()
    {
        return {
            {"qvr", "/qvr/s1.json",
             [](const QByteArray &owner, const QByteArray &title, const QByteArray &picture) {
                 // The owner stands in each record as username here; in the other three shapes it
                 // is the title of the set.
                 return R"({"data":[{"username":")" + owner + R"(","playid":"P","title":")" + title +
                        R"(","thumbpath":")" + picture + R"("}]})";
             },
             [](const std::string &a, const std::string &c, std::string &o) {
                 return CVideoOnPlayListVod::GetQVRVideoListStr(a, o, 0, c, "");
             }},
            {"cms", "/cms/s1.json",
             [](const QByteArray &owner, const QByteArray &title, const QByteArray &picture) {
                 return R"({"data":{"title":")" + owner + R"(","itemList":[{"itemId":"I","title":")" + title +
                        R"(","imgUrl":")" + picture + R"(","order":"1"}]}})";
             },
             [](const std::string &a, const std::string &c, std::string &o) {
                 return CVideoOnPlayListVod::GetCMSVideoListStr(a, o, 0, c, "", "");
             }},
            {"set 23", "/set23/s1.json",
             [](const QByteArray &owner, const QByteArray &title, const QByteArray &picture) {
                 return R"({"data":{"title":")" + owner + R"(","itemList":[{"vid":"V","title":")" + title +
                        R"(","imgUrl":")" + picture + R"(","order":"1"}]}})";
             },
             [](const std::string &a, const std::string &c, std::string &o) {
                 return CVideoOnPlayListVod::Get23VideoListData(a, o, 0, c, "");
             }},
            {"set 24", "/set24/s1.json",
             [](const QByteArray &owner, const QByteArray &title, const QByteArray &picture) {
                 // The same record is placed twice in templateData, so the first record written
                 // has the same values whichever of the two it comes from.
                 const QByteArray video = R"({"vid":"V","title":")" + title + R"(","imgUrl":")" + picture +
                                          R"(","order":"1"})";
                 return R"({"data":{"title":")" + owner + R"(","itemList":[{"templateData":[)" + video + "," + video +
                        "]}]}}";
             },
             [](const std::string &a, const std::string &c, std::string &o) {
                 return CVideoOnPlayListVod::Get24VideoListData(a, o, 0, c, "");
             }},
        };
    }

    // The first record of the list a reader writes for one document.
    QJsonObject firstRecord(const Reader &reader, const QByteArray &document, const std::string &category = "c")
    {
        // Serving the path again has to replace the document of the previous case, since all cases
        // of a reader share one path.
        serve(reader.path, document);
        std::string text;
        EXPECT_TRUE(reader.read(address(reader.path.constData()), category, text));
        const QJsonArray items = parsedList(text);
        // This does not stop the test: at(0) of an empty array gives an undefined value and so an
        // empty object, and the caller's comparisons then fail without a crash.
        EXPECT_FALSE(items.isEmpty()) << text;
        return items.at(0).toObject();
    }
};

} // namespace

TEST_F(PlaylistTitles, BracketedOwnerNameIsRemovedFromTheStartOnce)
{
    const struct
    {
        // The row in plain UTF-8 splits its literal before "Episode", because C++ would otherwise
        // read the E as another hex digit of \x8b.
        QByteArray title;
        QByteArray owner;
        QByteArray cleaned;
    } cases[] = {
        {R"(\u300aOwner\u300bEpisode 1)", "Owner", "Episode 1"},
        {R"(\u3010Owner\u3011Episode 1)", "Owner", "Episode 1"},
        {R"(Episode 1\u300aOwner\u300b)", "Owner", R"(Episode 1\u300aOwner\u300b)"},
        {R"(\u300aOwner\u300b\u300aOwner\u300bX)", "Owner", R"(\u300aOwner\u300bX)"},
        {R"(\u300aOwner\u300b Episode 1)", "Owner", " Episode 1"},
        {R"(\u300AOwner\u300BEpisode 1)", "Owner", R"(\u300AOwner\u300BEpisode 1)"},
        {"\xe3\x80\x8aOwner\xe3\x80\x8b" "Episode 1", "Owner", "\xe3\x80\x8aOwner\xe3\x80\x8b" "Episode 1"},
        {"OwnerEpisode", "Owner", "OwnerEpisode"},
        {R"(\u300aOwner\u300bEpisode)", R"(\u300aOwner\u300b)", "Episode"},
        {R"(\u300a\u300bX)", "", "X"},
    };
    for (const Reader &reader : readers()) {
        for (const auto &c : cases) {
            SCOPED_TRACE(std::string(reader.name) + " " + c.title.toStdString() + " / " + c.owner.toStdString());
            const QJsonObject record = firstRecord(reader, reader.document(c.owner, c.title, "p"));
            EXPECT_EQ(record.value("videoTitle").toString(), decoded(c.cleaned));
            EXPECT_EQ(record.value("videoInfo").toString(), decoded(c.title));
        }
    }
}

TEST_F(PlaylistTitles, TextsThatOnlyLookLikeEscapesComeBackUnchanged)
{
    const struct
    {
        const char *name;
        QByteArray title;
        QByteArray picture;
        // The category is handed to the reader and is not part of the document. It is plain text,
        // so it is compared without decoding, unlike the title and the picture.
        std::string category;
    } cases[] = {
        {"folder starting with u", "t", "http://h/upload/u1.jpg", "c"},
        {"escaped backslash before u300a", R"(\\u300aOwner\\u300bX)", "p", "c"},
        {"character references", "&#12298;Owner&#12299;X", "p", "c"},
        {"slash u in the title", "a/u300aOwner/u300bX", "p", "c"},
        {"tilde u in the reply", R"(~u300a~~u\u300aOwner\u300b)", "~u1", "c"},
        {"tilde u in the category", "t", "p", "x~u300a~~uy"},
        {"escaped quote", R"(say \u0022hi\u0022 \"there\")", "p", "c"},
        {"astral character", R"(\ud83d\ude00 smile)", "p", "c"},
    };
    for (const Reader &reader : readers()) {
        for (const auto &c : cases) {
            SCOPED_TRACE(std::string(reader.name) + " " + c.name);
            const QJsonObject record = firstRecord(reader, reader.document("Owner", c.title, c.picture), c.category);
            EXPECT_EQ(record.value("videoInfo").toString(), decoded(c.title));
            EXPECT_EQ(record.value("videoSnapImg").toString(), decoded(c.picture));
            EXPECT_EQ(record.value("videoCid").toString(), QString::fromStdString(c.category));
        }
    }
}

TEST_F(PlaylistTitles, EscapesInTheWrittenListAreStandard)
{
    for (const Reader &reader : readers()) {
        SCOPED_TRACE(reader.name);
        serve(reader.path, reader.document("Owner", R"(\u300aOwner\u300bEp)", "p"));
        std::string text;
        ASSERT_TRUE(reader.read(address(reader.path.constData()), "c", text));
        EXPECT_NE(text.find(R"("videoInfo":"\u300aOwner\u300bEp")"), std::string::npos) << text;
        EXPECT_NE(text.find(R"("videoTitle":"Ep")"), std::string::npos) << text;
    }
}

TEST_F(PlaylistTitles, BrokenEscapeFailsTheReplyInsteadOfWritingBrokenText)
{
    for (const Reader &reader : readers()) {
        SCOPED_TRACE(reader.name);
        // The escape has two hex digits where JSON requires four, so the whole reply is unreadable
        // and not just this title.
        serve(reader.path, reader.document("Owner", R"(bad \u30 escape)", "p"));
        std::string text = kSentinel;
        LogCapture log;
        // The reader still returns true and empties the text, with one logged error. The return
        // value alone therefore does not tell a caller that a list was written.
        EXPECT_TRUE(reader.read(address(reader.path.constData()), "c", text));
        EXPECT_EQ(text, "");
        EXPECT_EQ(log.countContaining("Poco::Exception error: "), 1);
    }
}

TEST_F(PlaylistTitles, HeadersCarryDecodedCharacters)
{
    serve("/cms/s1.json", R"({"data":{"title":"\u300aS\u300b","imgUrl":"i","brief":"b","first_time":"f","itemList":[]}})");
    std::string text;
    ASSERT_TRUE(CVideoOnPlayListVod::GetCMSVideoSetData(address("/cms/s1.json"), text));
    EXPECT_EQ(parsedObject(text).value("videVsTitle").toString(), QString::fromUtf8("\xe3\x80\x8aS\xe3\x80\x8b"));
}
