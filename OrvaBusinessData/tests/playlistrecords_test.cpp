// The records every playlist source writes: field values, numbering, layout and pictures.
#include "OrvaBusinessData/tests/playlisttest.h"

#include "OrvaBusinessData/playlistadvert/cvideoonplaylistcolumn.h"
#include "OrvaBusinessData/playlistadvert/cvideoonplaylistvod.h"

#include <functional>

using namespace playlisttest;

namespace {

class PlaylistRecordsTest : public PlaylistTest
{
};

struct Source
{
    const char *name;
    QByteArray path;
    QByteArray body;
    // Reads the list with position 4, category "cid" and advert "AD" where the source takes them.
    std::function<std::string(const std::string &address)> list;
    std::function<std::string(const std::string &address)> set;
    QStringList orders;
    int vodType; // 0: no such key
    QStringList videoIds;
    QString setCount;
    bool addressIsSet;
};

QByteArray threeOf(const char *format)
{
    QByteArray out;
    for (int i = 1; i <= 3; ++i)
        out += (i > 1 ? "," : "") + QString::fromLatin1(format).arg(i).toUtf8();
    return out;
}

std::vector<Source> sources()
{
    return {
        {"vms", kSetListPath,
         R"({"data":{"id":"VS01","title":"T","brief":"B","image":"i","total":3,"list":[)" +
             threeOf(R"({"guid":"V%1","vsetid":"VS01","title":"t%1","image":"p%1","url":"u%1"})") + "]}}",
         [](const std::string &) {
             std::string out;
             EXPECT_TRUE(CVideoOnPlayListVod::GetVMSVideoListStr("VS01", out, 4, "cid", 0, "AD"));
             return out;
         },
         [](const std::string &) {
             std::string out;
             int total = 0;
             EXPECT_TRUE(CVideoOnPlayListVod::GetVMSVideoSetData("VS01", out, total));
             return out;
         },
         {"1", "2", "3"}, 1, {"V1", "V2", "V3"}, "3", false},
        {"cms", "/cms/s1.json",
         R"({"data":{"title":"S","imgUrl":"i","brief":"b","first_time":20240101,"itemList":[)"
         R"({"itemId":"I1","title":"t1","imgUrl":"p1","order":"3"},{"itemId":2,"title":"t2","imgUrl":"p2","order":1},)"
         R"({"itemId":"I3","title":"t3","imgUrl":"p3","order":"2"}]}})",
         [](const std::string &a) {
             std::string out;
             EXPECT_TRUE(CVideoOnPlayListVod::GetCMSVideoListStr(a, out, 4, "cid", "AD", ""));
             return out;
         },
         [](const std::string &a) {
             std::string out;
             EXPECT_TRUE(CVideoOnPlayListVod::GetCMSVideoSetData(a, out));
             return out;
         },
         {"3", "1", "2"}, 2, {"I1", "2", "I3"}, "3", true},
        {"qvr", "/qvr/s1.json",
         R"({"lastupdate":"L","data":[)" +
             threeOf(R"({"username":"u%1","headpic":"h%1","description":"d%1","playid":"P%1","title":"t%1","thumbpath":"p%1"})") +
             "]}",
         [](const std::string &a) {
             std::string out;
             EXPECT_TRUE(CVideoOnPlayListVod::GetQVRVideoListStr(a, out, 4, "cid", "AD"));
             return out;
         },
         [](const std::string &a) {
             std::string out;
             EXPECT_TRUE(CVideoOnPlayListVod::GetQVRVideoSetData(a, out));
             return out;
         },
         {"0", "1", "2"}, 3, {"P1", "P2", "P3"}, "3", true},
        {"set 23", "/set23/s1.json",
         R"({"data":{"title":"S","itemList":[{"vid":"V1","title":"t1","imgUrl":"p1","order":5},)"
         R"({"vid":"V2","title":"t2","imgUrl":"p2","order":"1"},{"vid":3,"title":"t3","imgUrl":"p3","order":"1"}]}})",
         [](const std::string &a) {
             std::string out;
             EXPECT_TRUE(CVideoOnPlayListVod::Get23VideoListData(a, out, 4, "cid", "AD"));
             return out;
         },
         [](const std::string &a) {
             std::string out;
             EXPECT_TRUE(CVideoOnPlayListVod::Get23VideoSetData(a, out));
             return out;
         },
         {"5", "1", "1"}, 2, {"V1", "V2", "3"}, "3", true},
        {"set 24", "/set24/s1.json",
         R"({"data":{"title":"S","itemList":[{"templateData":[{"vid":"V1","title":"t1","imgUrl":"p1","order":"7"},)"
         R"({"vid":"V2","title":"t2","imgUrl":"p2","order":5}]},{"templateData":[{"vid":"V3","title":"t3","imgUrl":"p3","order":"7"}]}]}})",
         [](const std::string &a) {
             std::string out;
             EXPECT_TRUE(CVideoOnPlayListVod::Get24VideoListData(a, out, 4, "cid", "AD"));
             return out;
         },
         [](const std::string &a) {
             std::string out;
             EXPECT_TRUE(CVideoOnPlayListVod::Get24VideoSetData(a, out));
             return out;
         },
         {"7", "5", "7"}, 2, {"V1", "V2", "V3"}, "2", true},
        {"column", kSetListPath,
         R"({"data":{"id":"C1","title":"T","brief":"B","image":"i","list":[)" +
             threeOf(R"({"guid":"V%1","vsetid":"VS0%1","title":"t%1","image":"p%1","url":"u%1"})") + "]}}",
         [](const std::string &) {
             CVideoOnPlayListColumn column;
             column.advertId = "AD";
             return column.GetColumnVideoData("C1", 1, 30, 4);
         },
         [](const std::string &) {
             std::string out;
             EXPECT_TRUE(CVideoOnPlayListColumn::GetColumnSetData("C1", out));
             return out;
         },
         {"1", "2", "3"}, 0, {"V1", "V2", "V3"}, "", false},
    };
}

} // namespace

TEST_F(PlaylistRecordsTest, ThreeEpisodesBecomeThreeCompactRecords)
{
    for (const Source &source : sources()) {
        SCOPED_TRACE(source.name);
        serve(source.path, source.body);
        const std::string address = this->address(source.path.constData());
        const std::string text = source.list(address);
        const QJsonArray items = parsedList(text);
        EXPECT_EQ(rewritten(items), text);
        ASSERT_EQ(items.size(), 3);
        for (int i = 0; i < 3; ++i) {
            const QJsonObject item = items.at(i).toObject();
            EXPECT_EQ(item.value("videoIndex"), QJsonValue(i + 1));
            EXPECT_EQ(item.value("videoOrder"), QJsonValue(source.orders.at(i)));
            EXPECT_EQ(item.value("videoId"), QJsonValue(source.videoIds.at(i)));
            EXPECT_EQ(item.value("videoTitle"), QJsonValue(QString("t%1").arg(i + 1)));
            EXPECT_EQ(item.value("videoInfo"), item.value("videoTitle"));
            EXPECT_EQ(item.value("videoSnapImg"), QJsonValue(QString("p%1").arg(i + 1)));
            EXPECT_EQ(item.value("videoPosition"), QJsonValue(4));
            EXPECT_EQ(item.value("videoType"), QJsonValue(2));
            EXPECT_EQ(item.value("adid"), QJsonValue("AD"));
            EXPECT_EQ(item.value("videoCid"), QJsonValue(source.vodType == 0 ? "lanmu=1" : "cid"));
            if (source.vodType == 0)
                EXPECT_FALSE(item.contains("videoVodType"));
            else
                EXPECT_EQ(item.value("videoVodType"), QJsonValue(source.vodType));
            if (source.addressIsSet) {
                EXPECT_EQ(item.value("videoVsid"), QJsonValue(QString::fromStdString(address)));
                EXPECT_EQ(item.value("videoUrl"), QJsonValue(""));
            } else {
                EXPECT_EQ(item.value("videoUrl"), QJsonValue(QString("u%1").arg(i + 1)));
            }
            EXPECT_EQ(item.keys().size(), source.vodType == 0 ? 12 : 13);
        }

        const std::string setText = source.set(address);
        const QJsonObject set = parsedObject(setText);
        EXPECT_EQ(rewritten(set), setText);
        EXPECT_EQ(set.keys(), (QStringList{"videVsTitle", "videoVsCount", "videoVsDesc", "videoVsImg", "videoVsPlayTime",
                                           "videoVsid"}));
        EXPECT_EQ(set.value("videoVsCount"), QJsonValue(source.setCount));
        if (source.addressIsSet) {
            EXPECT_EQ(set.value("videoVsid"), QJsonValue(QString::fromStdString(address)));
        }
    }
}

TEST_F(PlaylistRecordsTest, HeadersTakeTheirSourcesFields)
{
    const struct
    {
        const char *name;
        QByteArray path;
        QByteArray body;
        std::function<bool(const std::string &, std::string &)> read;
        QJsonObject expected; // without "videoVsid" for the document sources
    } cases[] = {
        {"vms", kSetListPath, R"({"data":{"id":"VS01","title":"T","brief":"B","image":"i","total":12}})",
         [](const std::string &, std::string &o) {
             int total = 0;
             return CVideoOnPlayListVod::GetVMSVideoSetData("VS01", o, total);
         },
         {{"videoVsid", "VS01"}, {"videVsTitle", "T"}, {"videoVsImg", "i"}, {"videoVsDesc", "B"}, {"videoVsPlayTime", "-"},
          {"videoVsCount", "12"}}},
        {"cms", "/cms/s1.json",
         R"({"data":{"title":"S","imgUrl":"i","brief":"b","first_time":20240101,"itemList":[1,2]}})",
         [](const std::string &a, std::string &o) { return CVideoOnPlayListVod::GetCMSVideoSetData(a, o); },
         {{"videVsTitle", "S"}, {"videoVsImg", "i"}, {"videoVsDesc", "b"}, {"videoVsPlayTime", "20240101"},
          {"videoVsCount", "2"}}},
        {"qvr", "/qvr/s1.json",
         R"({"lastupdate":99,"data":[{"username":"first","headpic":"h","description":"d"},{"username":"second"}]})",
         [](const std::string &a, std::string &o) { return CVideoOnPlayListVod::GetQVRVideoSetData(a, o); },
         {{"videVsTitle", "first"}, {"videoVsImg", "h"}, {"videoVsDesc", "d"}, {"videoVsPlayTime", "99"},
          {"videoVsCount", "2"}}},
        {"set 23", "/set23/s1.json", R"({"data":{"title":"S","itemList":[{"imgUrl":"first"},{"imgUrl":"second"}]}})",
         [](const std::string &a, std::string &o) { return CVideoOnPlayListVod::Get23VideoSetData(a, o); },
         {{"videVsTitle", "S"}, {"videoVsImg", "first"}, {"videoVsDesc", ""}, {"videoVsPlayTime", ""},
          {"videoVsCount", "2"}}},
        {"set 23 without items", "/set23/s1.json", R"({"data":{"title":"S","itemList":[]}})",
         [](const std::string &a, std::string &o) { return CVideoOnPlayListVod::Get23VideoSetData(a, o); },
         {{"videVsTitle", "S"}, {"videoVsImg", ""}, {"videoVsDesc", ""}, {"videoVsPlayTime", ""}, {"videoVsCount", "0"}}},
        {"set 24", "/set24/s1.json",
         R"({"data":{"title":"S","itemList":[{"templateData":[{"imgUrl":"first"},{"imgUrl":"x"}]},{"templateData":[{"imgUrl":"y"}]},{}]}})",
         [](const std::string &a, std::string &o) { return CVideoOnPlayListVod::Get24VideoSetData(a, o); },
         {{"videVsTitle", "S"}, {"videoVsImg", "first"}, {"videoVsDesc", ""}, {"videoVsPlayTime", ""},
          {"videoVsCount", "3"}}},
        {"column", kSetListPath, R"({"data":{"id":"VS7","title":"T","brief":"B","image":"i"}})",
         [](const std::string &, std::string &o) { return CVideoOnPlayListColumn::GetColumnSetData("C1", o); },
         {{"videoVsid", "VS7"}, {"videVsTitle", "T"}, {"videoVsImg", "i"}, {"videoVsDesc", "B"}, {"videoVsPlayTime", "-"},
          {"videoVsCount", ""}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        serve(c.path, c.body);
        const std::string address = this->address(c.path.constData());
        std::string text;
        ASSERT_TRUE(c.read(address, text));
        QJsonObject expected = c.expected;
        if (!expected.contains("videoVsid"))
            expected.insert("videoVsid", QString::fromStdString(address));
        EXPECT_EQ(parsedObject(text), expected);
        EXPECT_EQ(rewritten(expected), text);
    }
}

TEST_F(PlaylistRecordsTest, VmsElementThatIsNotAnObjectStillMakesAnItem)
{
    serve(kSetListPath, R"({"data":{"list":[7,{"guid":5,"title":"t"}]}})");
    std::string text;
    ASSERT_TRUE(CVideoOnPlayListVod::GetVMSVideoListStr("VS01", text, 0, "c", 0, ""));
    const QJsonArray items = parsedList(text);
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items.at(0).toObject().value("videoId"), QJsonValue(""));
    EXPECT_EQ(items.at(0).toObject().value("videoIndex"), QJsonValue(1));
    EXPECT_EQ(items.at(1).toObject().value("videoId"), QJsonValue(""));
    EXPECT_EQ(items.at(1).toObject().value("videoTitle"), QJsonValue("t"));
}

TEST_F(PlaylistRecordsTest, SecurePicturesRewriteOnlyPlainHttpOfHeadersAndVmsItems)
{
    const struct
    {
        const char *image;
        const char *setting; // null: the configuration has no such key
        const char *written;
    } cases[] = {
        // Without the key first: the main configuration only ever merges.
        {"http://h/a.jpg", nullptr, "http://h/a.jpg"},
        {"http://h/a.jpg", "true", "https://h/a.jpg"},
        {"https://h/a.jpg", "true", "https://h/a.jpg"},
        {"HTTP://h/a.jpg", "true", "HTTP://h/a.jpg"},
        {"x http://h/a.jpg", "true", "x http://h/a.jpg"},
        {"http://h/a.jpg", "TRUE", "http://h/a.jpg"},
        {"http://h/a.jpg", "false", "http://h/a.jpg"},
        {"https://h/a.jpg", "false", "https://h/a.jpg"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.image) + " " + (c.setting ? c.setting : "no key"));
        configure(server.url(QString::fromLatin1(kSetListPath)), c.setting);
        const QString image = QString::fromLatin1(c.image);
        const QJsonObject element{{"guid", "V1"}, {"image", image}};
        const QJsonObject data{{"id", "S"}, {"image", image}, {"total", 1}, {"list", QJsonArray{element}}};
        serve(kSetListPath, QJsonDocument(QJsonObject{{"data", data}}).toJson(QJsonDocument::Compact));

        std::string text;
        int total = 0;
        ASSERT_TRUE(CVideoOnPlayListVod::GetVMSVideoSetData("S", text, total));
        EXPECT_EQ(parsedObject(text).value("videoVsImg"), QJsonValue(c.written));
        ASSERT_TRUE(CVideoOnPlayListVod::GetVMSVideoListStr("S", text, 0, "", 0, ""));
        EXPECT_EQ(parsedList(text).at(0).toObject().value("videoSnapImg"), QJsonValue(c.written));
        ASSERT_TRUE(CVideoOnPlayListColumn::GetColumnSetData("S", text));
        EXPECT_EQ(parsedObject(text).value("videoVsImg"), QJsonValue(c.written));
        text = CVideoOnPlayListColumn().GetColumnVideoData("S", 1, 30, 0);
        EXPECT_EQ(parsedList(text).at(0).toObject().value("videoSnapImg"), QJsonValue(image));
    }
}
