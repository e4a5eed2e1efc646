/*
 * Checks what the video library keeps on disk and when it uses it: index.json for the root list
 * and one node file for each opened folder. Tests fill the cache through ordinary commands, then
 * stop the server, damage files or start a fresh library, and compare the answers.
 */
#include "OrvaBusinessData/common/commandid.h"
#include "OrvaBusinessData/tests/videolibrarytest.h"

#include <QDateTime>
#include <QDir>

// A new run with the service down answers from what the last run kept on disk.
TEST_F(VideoLibraryTest, RestartAnswersFromTheCache)
{
    const std::string root = run(cmd::LoadCatalogList)->getValue<std::string>("data");
    const std::string firstPage = children(nodeRequest("big", "node/big.json"))->getValue<std::string>("data");
    server.stop();
    library = freshLibrary();

    EXPECT_EQ(run(cmd::LoadCatalogList)->getValue<std::string>("data"), root);
    // Only the first page was requested before the restart, yet page 3 is answered, so the cache
    // holds the whole list of 45 children and not just the page shown.
    EXPECT_EQ(vidsOf(dataOf(page("big", "3"))), range("c", 40, 44));
    EXPECT_EQ(children(nodeRequest("big", "node/big.json"))->getValue<std::string>("data"), firstPage);
}

// A kept file counts only when it is whole, of this format and for the asked node.
TEST_F(VideoLibraryTest, DamagedOrForeignCacheFilesAreNotUsed)
{
    // Both commands run once against the working service to obtain intact files, from which the
    // cases below are derived.
    children(nodeRequest("big", "node/big.json"));
    run(cmd::LoadCatalogList);
    const QByteArray good = readFile(nodeFile("big"));
    const QByteArray goodIndex = readFile(cacheDir() + "/index.json");
    server.stop();
    struct Case
    {
        const char *name;
        QByteArray node;
        // The index is spoiled in its own way: it lacks only its last byte, has its version as the
        // text "1", or names a vid where the root has an empty one.
        QByteArray index;
    } cases[] = {
        {"truncated", good.left(good.size() / 2), goodIndex.left(goodIndex.size() - 1)},
        {"version", QByteArray(good).replace("\"version\":1", "\"version\":2"),
         QByteArray(goodIndex).replace("\"version\":1", "\"version\":\"1\"")},
        {"vid", QByteArray(good).replace("\"vid\":\"big\"", "\"vid\":\"other\""),
         QByteArray(goodIndex).replace("\"vid\":\"\"", "\"vid\":\"big\"")},
    };
    for (const Case &c : cases) {
        writeFile(nodeFile("big"), c.node);
        writeFile(cacheDir() + "/index.json", c.index);
        // A fresh library has no lists in memory, so with the server stopped only the damaged
        // files could answer.
        library = freshLibrary();
        EXPECT_TRUE(failed(page("big", "1"))) << c.name;
        EXPECT_TRUE(failed(children(nodeRequest("big", "node/big.json")))) << c.name;
        EXPECT_TRUE(failed(run(cmd::LoadCatalogList))) << c.name;
    }
}

// A cache that cannot be written costs the next run its fallback, never this answer.
TEST_F(VideoLibraryTest, UnwritableCacheStillAnswers)
{
    // A plain file where the folder belongs makes creating the folder and writing into it fail.
    writeFile(cacheDir(), "a plain file");
    EXPECT_EQ(dataOf(run(cmd::LoadCatalogList)).size(), 4);
    EXPECT_EQ(dataOf(children(nodeRequest("big", "node/big.json"))).size(), 20);
    EXPECT_EQ(dataOf(page("big", "2")).size(), 20);
    EXPECT_EQ(readFile(cacheDir()), "a plain file");
}

TEST_F(VideoLibraryTest, OldestNodeFilesGoBeyondThreeHundred)
{
    QDir().mkpath(cacheDir());
    const QDateTime start = QDateTime::currentDateTime().addDays(-2);
    for (int i = 0; i < VideoLibraryCache::kMaxNodeFiles; ++i) {
        const QString path = nodeFile(QStringLiteral("old%1").arg(i));
        writeFile(path, "{}");
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        // Each file is one second younger than the one before, which makes old0 the oldest.
        // Starting two days back keeps them all older than what the commands write.
        ASSERT_TRUE(file.setFileTime(start.addSecs(i), QFileDevice::FileModificationTime));
    }
    run(cmd::LoadCatalogList);
    children(nodeRequest("big", "node/big.json"));
    const QStringList nodeFiles = QDir(cacheDir()).entryList({"node_*.json"}, QDir::Files);
    // Opening "big" adds one node file to a full cache, so exactly one, old0, has to go. The index
    // is no node file and takes no place in the count.
    EXPECT_EQ(nodeFiles.size(), VideoLibraryCache::kMaxNodeFiles);
    EXPECT_FALSE(QFile::exists(nodeFile("old0")));
    EXPECT_TRUE(QFile::exists(nodeFile("old1")));
    EXPECT_TRUE(QFile::exists(nodeFile("big")));
    EXPECT_TRUE(QFile::exists(cacheDir() + "/index.json"));
}

TEST_F(VideoLibraryTest, InitNeedsAUserDataFolderAndTouchesNoFile)
{
    // The fixture's library is already set up here, which shows that setting up creates no folder;
    // the first loaded list does.
    EXPECT_FALSE(QFileInfo::exists(cacheDir()));
    OrvaVideolibraryData homeless(&store);
    EXPECT_FALSE(homeless.initAt(QString()));
    EXPECT_FALSE(failed(run(cmd::LoadCatalogList)));
    EXPECT_TRUE(QFileInfo::exists(cacheDir() + "/index.json"));
}
