#include "Common/loader/loadorder.h"
#include "MediaKit/mediaplayer.h"
#include "MediaKit/mpvcore.h"
#include "MediaKit/mpvlibrary.h"
#include "MediaKit/playerlibrary.h"
#include "MediaKit/tests/playertestkit.h"
#include "MediaKit/videoitem.h"
#include "TestKit/scopednumericlocale.h"
#include "TestKit/signalwait.h"
#include "TestKit/tempuserdata.h"
#include "TestKit/testfiles.h"

#include <QFile>
#include <QQuickView>
#include <QTest>
#include <atomic>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <link.h>
#include <thread>
#include <vector>

using namespace loader;
using namespace mediakit;
using testkit::waitUntil;

namespace {

// The path the loader gave a library of this process.
QString loadedPath(const char *soname)
{
    void *handle = dlopen(soname, RTLD_LAZY | RTLD_NOLOAD);
    if (!handle)
        return QString();
    link_map *map = nullptr;
    dlinfo(handle, RTLD_DI_LINKMAP, &map);
    const QString path = map ? QString::fromLocal8Bit(map->l_name) : QString();
    dlclose(handle);
    return path;
}

TEST(MpvLibrary, OpensOnlyALibmpvOfTheHeadersGeneration)
{
    const struct {
        QByteArray fileName;
        bool loaded;
        const char *error;
    } cases[] = {
        {MpvLibrary::defaultFileName(), true, ""},
        {"liborva-nothing-here.so.7", false, "libmpv could not be opened: liborva-nothing-here.so.7"},
        {"libz.so.1", false, "libz.so.1 is not a usable libmpv: it has no mpv_client_api_version"},
        {ORVA_OTHER_MPV_PATH, false, "speaks libmpv client API 1, the player needs 2"},
    };
    for (const auto &c : cases) {
        const MpvLibrary library(c.fileName);
        EXPECT_EQ(library.isLoaded(), c.loaded) << c.fileName.constData();
        EXPECT_TRUE(library.errorString().contains(QLatin1String(c.error))) << library.errorString().toStdString();
        EXPECT_EQ(library.entryPoints().mpv_create != nullptr, c.loaded) << c.fileName.constData();
        EXPECT_EQ(library.entryPoints().mpv_render_context_get_info != nullptr, c.loaded) << c.fileName.constData();
    }
}

// Fully in a process that has not opened libmpv yet (MediaKitOpeningTests runs it first).
TEST(LoadOrder, EveryLibraryComesAfterTheOnesItNeeds)
{
    const QByteArrayList order = loadOrder(MpvLibrary::defaultFileName());
    if (!loadedPath(MpvLibrary::defaultFileName().constData()).isEmpty()) {
        EXPECT_TRUE(order.isEmpty()) << "loaded already: " << order.join(' ').constData();
        return;
    }
    ASSERT_GT(order.size(), 10);
    EXPECT_TRUE(order.constLast().endsWith("/" + MpvLibrary::defaultFileName())) << order.constLast().constData();
    QHash<QByteArray, int> position;
    for (int i = 0; i < order.size(); ++i) {
        const QByteArray name = order.at(i).mid(order.at(i).lastIndexOf('/') + 1);
        EXPECT_FALSE(position.contains(name)) << name.constData() << " twice";
        position.insert(name, i);
    }
    // Loaded already, so left out.
    EXPECT_FALSE(position.contains("libc.so.6"));
    EXPECT_FALSE(position.contains("libQt5Core.so.5"));
    for (int i = 0; i < order.size(); ++i) {
        for (const QByteArray &needed : readElfDependencies(QFile::decodeName(order.at(i))).needed) {
            if (position.contains(needed)) {
                EXPECT_LT(position.value(needed), i) << order.at(i).constData() << " before " << needed.constData();
            }
        }
    }
}

TEST(LoadOrder, ALibraryNotFoundIsLeftToTheLoader)
{
    EXPECT_EQ(loadOrder("liborva-nothing-here.so.7"), QByteArrayList{"liborva-nothing-here.so.7"});
    EXPECT_TRUE(loadOrder("libQt5Core.so.5").isEmpty()) << "loaded already";
}

TEST(ElfDependencies, ReadsWhatTheLoaderReads)
{
    const QString core = loadedPath("libMediaKit.so");
    ASSERT_FALSE(core.isEmpty());
    const ElfDependencies own = readElfDependencies(core);
    EXPECT_TRUE(own.needed.contains("libQt5Core.so.5")) << own.needed.join(' ').constData();
    EXPECT_FALSE(own.needed.contains("libmpv.so.2")) << "libmpv is opened at run time, never linked";


    EXPECT_EQ(readElfDependencies(QStringLiteral(ORVA_OTHER_MPV_PATH)).runPath, (QByteArrayList{"$ORIGIN/lib", "/opt/orva-test"}));
}

TEST(ElfDependencies, ABrokenOrForeignFileGivesNothingOrPartOfTheTruth)
{
    const QString real = loadedPath("libMediaKit.so");
    QFile source(real);
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    const QByteArray bytes = source.readAll();
    const QByteArrayList truth = readElfDependencies(real).needed;
    testkit::TempUserData folder;
    const QString path = folder.home() + QStringLiteral("/cut.so");
    for (const int size : {0, 3, 16, 63, 64, 100, 1000, 4096, bytes.size() / 2, bytes.size() - 1}) {
        ASSERT_TRUE(testkit::writeFile(path, bytes.left(size)));
        for (const QByteArray &name : readElfDependencies(path).needed)
            EXPECT_TRUE(truth.contains(name)) << size << ": " << name.constData();
    }
    ASSERT_TRUE(testkit::writeFile(path, QByteArray("#!/bin/sh\necho not a library\n")));
    EXPECT_TRUE(readElfDependencies(path).needed.isEmpty());
    EXPECT_TRUE(readElfDependencies(folder.home() + QStringLiteral("/missing.so")).needed.isEmpty());
}

const char *const Scene = R"(
import QtQuick 2.0
import QtAV 1.6
Rectangle {
    width: 200; height: 200
    VideoOutput2 { objectName: "video"; anchors.fill: parent }
}
)";

// On a desktop whose locale writes numbers otherwise (zh_CN.UTF-8, de_DE.UTF-8), as Qt hands
// it to the process, a player still starts.
TEST(MpvCoreLocale, StartsUnderTheDesktopsLocale)
{
    QString error;
    std::shared_ptr<MpvCore> core;
    {
        testkit::ScopedNumericLocale desktop;
        if (!desktop.isActive())
            GTEST_SKIP() << "no de_DE locale can be built on this machine";
        core = MpvCore::create({{QStringLiteral("vo"), QStringLiteral("null")}, {QStringLiteral("ao"), QStringLiteral("null")}},
                               &error);
    }
    EXPECT_NE(core, nullptr) << error.toStdString();
}

// Cores start on several threads at once, each making sure of the C numbers: the desktop's
// locale is set back before every round, so that each round sets it again while others look.
// (A free of the locale's name under another thread's look shows under the address sanitizer.)
TEST(MpvCoreLocale, CoresStartingOnSeveralThreadsAtOnceSetItSafely)
{
    testkit::ScopedNumericLocale desktop;
    if (!desktop.isActive())
        GTEST_SKIP() << "no de_DE locale can be built on this machine";
    for (int round = 0; round < 200; ++round) {
        ASSERT_NE(std::setlocale(LC_NUMERIC, "de_DE.UTF-8"), nullptr);
        std::atomic<int> waiting{4};
        std::vector<std::thread> threads;
        threads.reserve(4);
        for (int t = 0; t < 4; ++t) {
            threads.emplace_back([&waiting] {
                --waiting;
                while (waiting.load() > 0) {
                }
                MpvCore::useCNumbers();
            });
        }
        for (std::thread &t : threads)
            t.join();
        ASSERT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C") << "round " << round;
    }
}

// Needs a process that has not opened libmpv yet (MediaKitOpeningTests).
TEST(PlayerLibraryOpening, PlayersMadeBeforeItOpensAreSetUpWhenItOpens)
{
    if (MpvLibrary::processOpened())
        GTEST_SKIP() << "libmpv was opened by an earlier test of this process";
    QQuickView view;
    VideoItem *item = test::loadVideoScene(view, Scene);
    ASSERT_NE(item, nullptr);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view, 5000));

    std::unique_ptr<MediaPlayer> early = test::makePlayer(true);
    std::unique_ptr<MediaPlayer> doomed = test::makePlayer(true);
    item->setSource(early.get());
    QTest::qWait(100);
    EXPECT_FALSE(MpvLibrary::processOpened()) << "a player must not open libmpv before it is needed";
    EXPECT_EQ(early->madeCore(), nullptr);

    preloadPlayerLibrary();
    // Its instance is being made elsewhere when it goes: it waits for that, and nothing of it
    // is called afterwards.
    ASSERT_TRUE(waitUntil([&] { return MpvLibrary::processOpened(); }, 30000));
    QCoreApplication::processEvents();
    doomed.reset();
    ASSERT_TRUE(waitUntil([&] { return early->madeCore() != nullptr; }, 30000));
    // The item makes its render context without a play asking for it, so that the first play
    // does not wait for the renderer.
    EXPECT_TRUE(waitUntil([&] { return early->madeCore()->hasRenderer(); }, 5000));

    std::unique_ptr<MediaPlayer> late = test::makePlayer();
    EXPECT_NE(late->madeCore(), nullptr) << "made once libmpv is open, a player has its instance at once";
}

} // namespace
