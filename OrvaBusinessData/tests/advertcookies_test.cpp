#include "OrvaBusinessData/tests/advertfixture.h"

#include "Common/config/comconfig.h"

#include <QDateTime>

namespace {

QNetworkCookie cookie(const char *name, const char *value, const char *domain, const char *path = "/",
                      bool secure = false)
{
    QNetworkCookie made(name, value);
    made.setDomain(domain);
    made.setPath(path);
    made.setSecure(secure);
    return made;
}

} // namespace

TEST_F(AdvertTest, RequestsCarryOnlyTheirOwnCookies)
{
    QNetworkCookie expired = cookie("old", "1", "ads.example");
    expired.setExpirationDate(QDateTime::currentDateTimeUtc().addDays(-1));
    advert->setAdCookie(QList<QNetworkCookie>{cookie("host", "1", "ads.example"), cookie("dom", "2", ".example.org"),
                                              cookie("deep", "3", "ads.example", "/slots"),
                                              cookie("sec", "4", "ads.example", "/", true), cookie("none", "", "ads.example"),
                                              expired});
    const std::pair<const char *, const char *> cases[] = {
        {"http://ads.example/x", "host=1;"},
        {"https://ads.example/x", "host=1;sec=4;"},
        {"http://ads.example/slots/a", "deep=3;host=1;"},
        {"http://sub.ads.example/x", ""},
        {"http://a.example.org/x", "dom=2;"},
        {"http://example.org/x", "dom=2;"},
        {"http://other.example/x", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(advert->getAdCookie(QUrl(c.first)), c.second) << c.first;

    // The scope survives a restart of the settings; the old unscoped form seeds nothing.
    ComConfig::freeinstance();
    AdvertData reborn;
    for (const auto &c : cases)
        EXPECT_EQ(reborn.getAdCookie(QUrl(c.first)), c.second) << "after restart " << c.first;
    ComConfig::instance()->setAdCookie("a=1;b=2;");
    AdvertData oldForm;
    EXPECT_EQ(oldForm.getAdCookie(), "");
    EXPECT_EQ(oldForm.getAdCookie(QUrl("http://ads.example/")), "");
}

TEST_F(AdvertTest, ReplyCookieWithEmptyValueKeepsTheOldOne)
{
    advert->setAdCookie(QList<QNetworkCookie>{cookie("id", "1", "ads.example")});
    advert->setAdCookie(QList<QNetworkCookie>{cookie("id", "", "ads.example")});
    EXPECT_EQ(advert->getAdCookie(QUrl("http://ads.example/")), "id=1;");
    EXPECT_EQ(advert->getAdCookie(), "id=1;");
}

TEST_F(AdvertTest, CookieTextParser)
{
    struct Case
    {
        const char *text;
        AdvertData::CookieMap expected;
    };
    const Case cases[] = {
        {" a = 1 ; b=2;", {{"a", "1"}, {"b", "2"}}},
        {"k=v=w", {{"k", "v=w"}}},
        {"solo", {{"solo", "solo"}}},
        {"", {}},
        {"a=1;a=2", {{"a", "2"}}},
    };
    for (const Case &c : cases) {
        AdvertData::CookieMap map;
        AdvertData::setAdCookie(std::string(c.text), map);
        EXPECT_EQ(map, c.expected) << c.text;
    }
    std::string blanks = "  x  ";
    AdvertData::trimSpace(blanks, ' ');
    EXPECT_EQ(blanks, "x");
    std::string only = "   ";
    AdvertData::trimSpace(only, ' ');
    EXPECT_EQ(only, "");
}

TEST_F(AdvertTest, SlotCookiesStayWithTheirHostOnTheWire)
{
    server.on("GET", "/slot", testkit::FixtureReply::json(200, "[]").withHeader("Set-Cookie", "adck=1"));
    server.redirect("/hop", server.url("/slot").toUtf8());
    advert->getAdJsonObject("banner", localhostUrl("/slot"), 0);
    ASSERT_EQ(advert->getAdCookie(), "adck=1;");

    server.clearRequests();
    advert->getAdJsonObject("banner", localhostUrl("/slot"), 0);
    advert->getAdJsonObject("banner", server.url("/slot").toStdString(), 0);
    advert->getAdJsonObject("banner", localhostUrl("/hop"), 0);
    const QList<testkit::RecordedRequest> seen = server.requests();
    ASSERT_EQ(seen.size(), 4);
    EXPECT_EQ(seen[0].header("Cookie"), "adck=1;");
    EXPECT_FALSE(seen[1].headers.contains("Cookie"));
    EXPECT_EQ(seen[2].header("Cookie"), "adck=1;");
    EXPECT_EQ(seen[3].path, "/slot");
    EXPECT_FALSE(seen[3].headers.contains("Cookie"));
}
