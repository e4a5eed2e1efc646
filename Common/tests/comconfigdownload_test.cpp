/*
 * Checks how the settings object picks the download folder and builds the JSON text of the
 * download settings. The fixture tests work on real files under home() and userData(). The choice
 * between several disks is tested apart, through a static function that takes the list of roots,
 * so free space and write access can be made up.
 */
#include "Common/tests/settingsfixture.h"

#include "Common/config/comconfig.h"

#include <QTemporaryDir>

using orvatest::SettingsTest;

TEST_F(SettingsTest, DownloadSettingsDefaultToHomeWithKeysInOrder)
{
    // The expected default lies under home(), so a value inherited from the outer environment is
    // removed first.
    qunsetenv("USERPROFILE");
    ComConfig *c = ComConfig::instance();
    const std::string expected = "{\"downloadPath\":\"" + home().toStdString()
                                 + "/Documents/Ravo/Download\",\"isAutoDownload\":false,"
                                   "\"isAutoShutdown\":false,\"isDownOkNotTip\":false,"
                                   "\"isHdResource\":true,\"maxDownloadCount\":1}";
    EXPECT_EQ(c->getDownloadSetParam(), expected);
    // The first read has also stored the default, in a file open to its owner only.
    const QString file = userData() + "downloadparaminit.txt";
    EXPECT_EQ(readFile(file).toStdString(), expected);
    EXPECT_EQ(fileMode(file), 0600);

    // A stored text is returned as it is, valid JSON or not.
    writeFile(file, "{\"downloadPath\":\"/media/films\"");
    EXPECT_EQ(c->getDownloadSetParam(), "{\"downloadPath\":\"/media/films\"");
    // An empty file counts as nothing stored, so the default comes back.
    writeFile(file, "");
    EXPECT_EQ(c->getDownloadSetParam(), expected);
}

TEST_F(SettingsTest, DefaultDownloadFolderNeverFallsToTheRoot)
{
    qunsetenv("USERPROFILE");
    const QString dir = ComConfig::instance()->getUserDefaultDownloadDir();
    EXPECT_EQ(dir, home() + "/Documents/Ravo/Download");
    EXPECT_FALSE(QFileInfo::exists(dir)); // proposed, not created
}

TEST(DefaultDownloadDir, ChoosesTheLastRootWithSpaceButNeverTheFirst)
{
    QTemporaryDir a, b, c;
    const auto root = [](const QTemporaryDir &dir, qint64 bytesFree, bool writable = true) {
        DownloadRootInfo info;
        info.path = dir.path() + "/";
        info.readable = true;
        info.writable = writable;
        info.bytesFree = bytesFree;
        return info;
    };
    // 2000 * 1024 * 1024 bytes. The limit is inclusive: exactly this much is enough, one byte less
    // is not.
    const qint64 enough = 2097152000LL;
    struct Case { const char *name; QList<DownloadRootInfo> roots; QString expected; };
    // In the second case c is one byte short, so b, the last root that qualifies, wins over a. In
    // the third only a qualifies, and the first root gives way to the home folder.
    const Case cases[] = {
        {"single root", {root(a, enough * 10)}, "/home/u/Documents/Ravo/Download"},
        {"third short by one byte", {root(a, enough), root(b, enough), root(c, enough - 1)},
         b.path() + "/Ravo/Download"},
        {"only the first has space", {root(a, enough), root(b, 0), root(c, 0)},
         "/home/u/Documents/Ravo/Download"},
        {"last not writable", {root(a, 0), root(b, enough), root(c, enough, false)},
         b.path() + "/Ravo/Download"},
    };
    for (const Case &tc : cases)
        EXPECT_EQ(ComConfig::defaultDownloadDirFor(tc.roots, "/home/u"), tc.expected) << tc.name;
    EXPECT_TRUE(QFileInfo(b.path() + "/Ravo").isDir());
    EXPECT_FALSE(QFileInfo::exists(a.path() + "/Ravo"));
}

TEST_F(SettingsTest, DownloadFolderIsCreatedOnceUnderUserData)
{
    ComConfig *c = ComConfig::instance();
    const QString first = c->getMacDownloadDir();
    EXPECT_EQ(first, userData() + "download/");
    EXPECT_TRUE(QFileInfo(first).isDir());
    EXPECT_EQ(c->getUserDownloadDir(), first);
    // Equal addresses show that both calls return a reference to one stored string.
    EXPECT_EQ(&c->getMacDownloadDir(), &c->getMacDownloadDir());
}
