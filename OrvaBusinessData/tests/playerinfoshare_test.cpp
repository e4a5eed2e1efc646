/*
 * Checks the share command, which builds a link to one of three share services from a title and a
 * video id without sending any request. The expected links are assembled from the fixture's base
 * address and the same texts the command uses, then compared whole or taken apart again with QUrl.
 * Encoding is the main concern, since the page address is itself a value inside the link.
 */
#include "OrvaBusinessData/common/commandid.h"
#include "OrvaBusinessData/tests/playerinfotest.h"

#include <QUrl>
#include <QUrlQuery>

namespace {

const std::string kOpening = "我正在使用凯途影音客户端观看：";
const std::string kClosing = "邀请您一同观看！";
const std::string kSummary = "最全面最强大的中国电视直播应用！聚合了凯途旗下海量独家资源";

// toPercentEncoding leaves only letters, digits and -._~ as they are, so a whole address can be
// nested as one query value.
std::string enc(const std::string &text)
{
    return QUrl::toPercentEncoding(QString::fromStdString(text)).toStdString();
}

Poco::DynamicStruct share(const Poco::Dynamic::Var &type, const std::string &title, const std::string &id)
{
    Poco::DynamicStruct params;
    params["shareType"] = type;
    params["videoTitle"] = title;
    params["videoId"] = id;
    return params;
}

} // namespace

TEST_F(PlayerInfoTest, ShareLinksAreComposedForEachService)
{
    putSetting("Service/share_app_key", "123456789");
    const std::string base = server.baseUrl().toStdString();
    const std::string page = base + "/phone/video/index.shtml?guid=X1";
    const std::string picture = base + "/apple3g/orva/pc/shareImg.png";
    const std::string text = kOpening + "abc" + kClosing;
    // The index is the share type. Parameters stand in alphabetical order, and the blank assname
    // is still written. Type 2 differs in that its title also carries the page address after the
    // text.
    const std::string links[] = {
        base + "/share/share.php?pic=" + enc(picture) + "&title=" + enc(text) + "&url=" + enc(page),
        base + "/index.php?a=index&appkey=123456789&assname=&c=share&pic=" + enc(picture) + "&title=" + enc(text)
            + "&url=" + enc(page),
        base + "/cgi-bin/qzshare/cgi_qzshare_onekey?pics=" + enc(picture) + "&summary=" + enc(kSummary)
            + "&title=" + enc(text + page) + "&url=" + enc(page),
    };
    for (int type = 0; type < 3; ++type) {
        const CommandResult result = runOne(cmd::OnShare, share(type, "abc", "X1"));
        EXPECT_EQ(result->getValue<int>("SUCCESS"), 1);
        EXPECT_EQ(result->getValue<int>("shareType"), type);
        EXPECT_EQ(result->getValue<std::string>("videoshare"), links[type]) << type;
    }
    EXPECT_EQ(server.requestCount(), 0);
}

// The id is encoded twice, once in the page address and once with that address in the link, so it
// takes two rounds of decoding to get "x&y=1%+#" back. A single round would turn its & into a
// second page parameter, which the item count would reveal.
TEST_F(PlayerInfoTest, ShareTextsCannotCutTheLinkOrAddParameters)
{
    for (int type = 0; type < 3; ++type) {
        const CommandResult result = runOne(cmd::OnShare, share(type, "a&b=c#d", "x&y=1%+#"));
        const QUrl link(QString::fromStdString(result->getValue<std::string>("videoshare")));
        EXPECT_TRUE(link.fragment().isEmpty()) << type;
        const QUrlQuery query(link);
        // Only the start is compared because type 2 appends the page address to the title.
        EXPECT_TRUE(query.queryItemValue("title", QUrl::FullyDecoded).startsWith(QString::fromStdString(kOpening + "a&b=c#d" + kClosing)))
            << type;
        const QUrl page(query.queryItemValue("url", QUrl::FullyDecoded));
        EXPECT_EQ(QUrlQuery(page).queryItemValue("guid", QUrl::FullyDecoded), "x&y=1%+#") << type;
        EXPECT_EQ(QUrlQuery(page).queryItems().size(), 1) << type;
    }
}

TEST_F(PlayerInfoTest, ShareOfAnUnknownTypeGivesAnEmptyLinkAndAMissingIdFails)
{
    // The text "0" is not taken for type 0. Like the unknown number 5, it succeeds with an empty
    // link, whereas the missing id below is a failure.
    for (const Poco::Dynamic::Var &type : {Poco::Dynamic::Var(5), Poco::Dynamic::Var(std::string("0"))}) {
        const CommandResult result = runOne(cmd::OnShare, share(type, "abc", "X1"));
        EXPECT_EQ(result->getValue<int>("SUCCESS"), 1);
        EXPECT_EQ(result->getValue<std::string>("videoshare"), "");
    }
    Poco::DynamicStruct noId;
    noId["shareType"] = 0;
    noId["videoTitle"] = std::string("abc");
    EXPECT_EQ(text(runOne(cmd::OnShare, noId)), R"({"SUCCESS":0})");
}
