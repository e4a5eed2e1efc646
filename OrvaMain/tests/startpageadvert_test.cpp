// The start-page advert: its picture cached on disk before the start page shows it.
#include "Common/config/comconfig.h"
#include "OrvaBusinessData/common/commandid.h"
#include "OrvaMain/qmlmodel/ad/adstartpage.h"
#include "OrvaMain/tests/advertfixture.h"
#include "TestKit/fixtureserver.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>

namespace {

using namespace adverttest;
using testkit::FixtureReply;
using testkit::FixtureServer;

// Encodes an 8 by 8 red picture in memory, so the server hands out a real JPEG and no picture file
// is needed on disk. The buffer writes straight into the byte array it points to, so the array is
// declared first and outlives it.
QByteArray jpeg()
{
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG");
    return bytes;
}

class StartPageAdvertTest : public AdvertTest
{
protected:
    // The base fixture comes first. If the server does not start, the fatal assertion ends the
    // set-up and gtest skips the test body. "/img/" has a route of its own for the case of a URL
    // whose last path segment is empty.
    void SetUp() override
    {
        AdvertTest::SetUp();
        ASSERT_TRUE(server.start());
        server.on("GET", "/img/a.jpg", FixtureReply::text(200, jpeg(), "image/jpeg"));
        server.on("GET", "/img/b.jpg", FixtureReply::text(200, jpeg(), "image/jpeg"));
        server.on("GET", "/img/", FixtureReply::text(200, jpeg(), "image/jpeg"));
        // The path ends in a slash, so tests append file names directly and use chopped(1) where
        // the folder itself must be named.
        cache = ComConfig::instance()->getUserDataDir() + "tmpImages/";
    }
    // The switch is stored as the text "true" or "false", not as a JSON boolean.
    void switchOn(bool on)
    {
        ASSERT_TRUE(ComServerConfig::instance()->initServerConfig(
            configtest::document(QJsonObject{{"loading_ad_enable", on ? "true" : "false"}})));
    }
    std::string advert(const QString &picture, const char *click = "https://c.test/go")
    {
        return text(QJsonObject{{"url", picture}, {"click", click}});
    }
    // The cached file the display text names, or "" when it names none.
    QString shownFile() const
    {
        const QString html = media.getStartPageAdData();
        if (!html.startsWith("imagead"))
            return QString();
        return QUrl(html.mid(7).section('`', 0, 0)).toLocalFile();
    }
    // System and Hidden widen the listing to broken links and dot files, so such leftovers show up
    // too. Subfolders are not listed, and a folder that does not exist gives an empty list.
    QStringList cached() const { return QDir(cache).entryList(QDir::Files | QDir::System | QDir::Hidden); }

    FixtureServer server;
    QString cache;
};

TEST_F(StartPageAdvertTest, PictureIsCachedUnderTheLastSegmentOfItsPath)
{
    switchOn(true);
    // The folder must not exist yet, which shows that handing over the advert creates it.
    ASSERT_FALSE(QDir(cache).exists());
    model->setAdData(AD_STARTPAGE, advert(server.url("/img/a.jpg?x=1#f")));
    EXPECT_EQ(cached(), QStringList{"a.jpg"});
    EXPECT_EQ(shownFile(), cache + "a.jpg");
    EXPECT_TRUE(media.getStartPageAdData().startsWith("imageadfile:///"));
    EXPECT_TRUE(media.getStartPageAdData().endsWith("`https://c.test/go"));
    EXPECT_EQ(media.getStartPageClickUrl(), "https://c.test/go");
    EXPECT_TRUE(media.getHasStartPageAd());

    // The next advert empties the folder first.
    model->setAdData(AD_STARTPAGE, advert(server.url("/img/b.jpg")));
    EXPECT_EQ(cached(), QStringList{"b.jpg"});

    // A failed download leaves the network address to the start page.
    model->setAdData(AD_STARTPAGE, advert(server.url("/img/missing.jpg")));
    // Either outcome of a failed download is accepted: no file, or one without content. size() is
    // 0 for a missing file as well.
    EXPECT_TRUE(cached().isEmpty() || !QFileInfo(cache + "missing.jpg").size());
    EXPECT_EQ(media.getStartPageAdData(), "imagead" + server.url("/img/missing.jpg") + "`https://c.test/go");
}

TEST_F(StartPageAdvertTest, FileNamesThatCannotBeFilesBecomeStartpage)
{
    // Each pair holds a URL and the expected name. Escapes are decoded before the last segment is
    // taken: "a%2F..%2F..%2Fx.jpg" becomes "a/../../x.jpg" and leaves "x.jpg". A backslash
    // separates segments too. Dot names, empty names and control characters fall back to
    // "startpage", as does a name of 256 characters, while 255 are still kept.
    const std::pair<QString, QString> cases[] = {
        {"http://h.test/img/a.jpg?x=1#f", "a.jpg"},
        {"http://h.test/img/..", "startpage"},
        {"http://h.test/img/.", "startpage"},
        {"http://h.test/img/", "startpage"},
        {"http://h.test", "startpage"},
        {"http://h.test/img/%01x.jpg", "startpage"},
        {"http://h.test/a%2F..%2F..%2Fx.jpg", "x.jpg"},
        {"http://h.test/a\\b.jpg", "b.jpg"},
        {"http://h.test/" + QString(255, 'n'), QString(255, 'n')},
        {"http://h.test/" + QString(256, 'n'), "startpage"},
        {"pic.jpg", "pic.jpg"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(AdStartPage::cacheFileName(c.first), c.second) << c.first.toStdString();

    switchOn(true);
    model->setAdData(AD_STARTPAGE, advert(server.url("/img/")));
    EXPECT_EQ(cached(), QStringList{"startpage"});
}

TEST_F(StartPageAdvertTest, EmptyingTheFolderNeverFollowsALink)
{
    // This folder lies outside the cache and is reached only through links; its file must survive
    // the emptying.
    QTemporaryDir outside;
    ASSERT_TRUE(outside.isValid());
    QFile keep(outside.path() + "/keep.jpg");
    ASSERT_TRUE(keep.open(QIODevice::WriteOnly));
    keep.write("x");
    keep.close();
    ASSERT_TRUE(QDir().mkpath(cache + "sub"));
    // One link leads to a folder and sits a level down, the other leads to a file at the top, so
    // both the recursion and the plain file case meet a link.
    ASSERT_TRUE(QFile::link(outside.path(), cache + "sub/dir-link"));
    ASSERT_TRUE(QFile::link(outside.path() + "/keep.jpg", cache + "file-link"));
    QFile old(cache + "sub/old.jpg");
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.close();

    AdStartPage::delFiles(cache);
    EXPECT_TRUE(QFile::exists(outside.path() + "/keep.jpg"));
    // isSymLink() looks at the link itself, whereas exists() would follow it to its target.
    EXPECT_FALSE(QFileInfo(cache + "sub/dir-link").isSymLink());
    EXPECT_FALSE(QFileInfo(cache + "file-link").isSymLink());
    EXPECT_FALSE(QFile::exists(cache + "sub/old.jpg"));
    EXPECT_TRUE(QDir(cache + "sub").exists());

    // The cache folder itself as a link: the link goes, a real folder takes its place.
    ASSERT_TRUE(QDir(cache).removeRecursively());
    // The real folder had to go first, since a link cannot be made where an entry already exists.
    // The link's own name is given without the final slash.
    ASSERT_TRUE(QFile::link(outside.path(), cache.chopped(1)));
    AdStartPage::delFiles(cache.chopped(1));
    EXPECT_TRUE(QFile::exists(outside.path() + "/keep.jpg"));
    EXPECT_FALSE(QFileInfo(cache.chopped(1)).isSymLink());
    EXPECT_TRUE(QDir(cache).exists());
}

TEST_F(StartPageAdvertTest, DisplayTextNamesTheFileUnderAnyFolderName)
{
    switchOn(true);
    // This is a reference to the configuration's own string, so the assignment below moves the
    // user folder for the whole process until the saved value is put back.
    QString &userData = ComConfig::instance()->getUserDataDir();
    const QString saved = userData;
    // The blank and the "#" matter inside a URL: left unescaped, "#" would start a fragment and
    // cut the path off after "a b".
    userData = saved + "a b#c/";
    model->setAdData(AD_STARTPAGE, advert(server.url("/img/a.jpg")));
    EXPECT_EQ(shownFile(), saved + "a b#c/tmpImages/a.jpg");
    EXPECT_TRUE(QFile::exists(shownFile()));
    userData = saved;
}

TEST_F(StartPageAdvertTest, WithoutAWebPictureOnlyTheEventsArrive)
{
    switchOn(true);
    const QJsonArray list = events({{"1", "https://m.test/s1"}});
    // The rows are a click without a picture, a picture without a click, and two pictures whose
    // scheme is not a web one. Each leaves the start page empty, yet its events still arrive.
    const QJsonObject cases[] = {
        {{"eventype", "miaozhen"}, {"events", list}, {"click", "https://c.test/"}},
        {{"eventype", "miaozhen"}, {"events", list}, {"url", server.url("/img/a.jpg")}},
        {{"eventype", "miaozhen"}, {"events", list}, {"url", "ftp://h.test/a.jpg"}, {"click", "https://c.test/"}},
        {{"eventype", "miaozhen"}, {"events", list}, {"url", "file:///etc/passwd"}, {"click", "https://c.test/"}},
    };
    for (const QJsonObject &c : cases) {
        SCOPED_TRACE(text(c));
        media.setStartPageData(QString());
        model->setAdData(AD_STARTPAGE, text(c));
        EXPECT_EQ(media.getStartPageAdData(), "");
        EXPECT_FALSE(media.getHasStartPageAd());
        EXPECT_EQ(media.getMonitorEventType(), "miaozhen");
        EXPECT_EQ(playlisttest::parsed(media.getMonitorUrl(1).toStdString()).value("url"), "https://m.test/s1");
        // No folder means that no download was prepared.
        EXPECT_FALSE(QDir(cache).exists());
    }
    model->setAdData(AD_STARTPAGE, "not json");
    EXPECT_FALSE(QDir(cache).exists());
}

TEST_F(StartPageAdvertTest, TheSynchronousRequestFollowsTheSwitch)
{
    int asked = 0;
    // The handler answers in place, by adding "data" to the parameters it was given.
    hub.businessInto[cmd::GetStartPageAdInfo] = [&](Poco::DynamicStruct &params) {
        ++asked;
        params["data"] = advert(server.url("/img/a.jpg"));
    };
    // With the switch off the question is not even asked.
    switchOn(false);
    model->reqStartPageAdInfo();
    EXPECT_EQ(asked, 0);
    EXPECT_FALSE(QDir(cache).exists());
    EXPECT_EQ(media.getStartPageAdData(), "");

    switchOn(true);
    model->reqStartPageAdInfo();
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(shownFile(), cache + "a.jpg");

    // An answer without "data" hands nothing on.
    media.setStartPageData(QString());
    hub.businessInto[cmd::GetStartPageAdInfo] = [&](Poco::DynamicStruct &) { ++asked; };
    model->reqStartPageAdInfo();
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(media.getStartPageAdData(), "");
}

} // namespace
