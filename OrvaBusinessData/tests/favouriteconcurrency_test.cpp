// The play side asks about favourites while the commands change them.
#include "OrvaBusinessData/playlistadvert/playlistuserdata.h"
#include "OrvaBusinessData/tests/favouritestest.h"
#include "OrvaBusinessData/videorecord/recordlookups.h"

#include <thread>

using namespace favouritestest;

using FavouriteConcurrency = FavouritesTest;

// One thread keeps asking for ids, sets and list copies while the test thread adds and deletes 200
// times. Even rounds use the live favourite "v" in list 0, odd rounds the episode "e" in list 3,
// so both kinds of lookup meet changes. Nothing is expected of the lookup results during the run,
// as either answer may be right at that moment.
TEST_F(FavouriteConcurrency, ThePlaySideReadsWhileCommandsChangeTheLists)
{
    const std::string series = set("SER");
    album(series, "0");
    // Without a table: its writes would set the pace, and the lists are what is shared.
    makeFactory().setComDataBase(nullptr);
    CUserCenterFavorite &item = favourites();
    ASSERT_TRUE(settleFav(1));
    IFavouriteLookup *lookup = favouriteLookup(factory.get());
    ASSERT_NE(lookup, nullptr);
    PlaylistUserData userData(factory.get());

    std::atomic<bool> done{false};
    std::atomic<int> reads{0};
    std::thread playList([&] {
        while (!done) {
            lookup->HasId("v");
            lookup->HasVSetId(series);
            const std::optional<std::vector<FavoriteData>> sets =
                userData.favouriteList(IPlaylistUserData::SetFavourites);
            ASSERT_TRUE(sets.has_value());
            // The loop walks a returned vector while the other thread changes the lists, so an
            // entry must be complete, with its set id filled in.
            for (const FavoriteData &f : *sets)
                EXPECT_EQ(f.setId, series);
            userData.favouriteList(IPlaylistUserData::ColumnFavourites);
            ++reads;
        }
    });
    const std::string episode = uiFavourite("e", 2, "E", {{"vsId", QString::fromStdString(series)}});
    for (int i = 0; i < 200; ++i) {
        const bool even = i % 2 == 0;
        ASSERT_EQ(success(addFav(even ? uiFavourite("v", 0, "V") : episode)), 1) << i;
        ASSERT_EQ(success(deleteFav(even ? "v" : "e", even ? "" : series, even ? 0 : 3)), 1) << i;
    }
    // The reader stops on this flag alone; joining before it is set would wait for ever.
    done = true;
    playList.join();
    EXPECT_GT(reads.load(), 0);
    ASSERT_TRUE(settleFav());
    EXPECT_FALSE(item.HasId("v"));
    EXPECT_FALSE(item.HasVSetId(series));
}
