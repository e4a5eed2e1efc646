// A play address the service names is played from the network only. One that names a file on
// this computer is not handed to the engine, and the failure the statistics report carries is
// the same whether that file exists or not.
#include "OrvaPlayer/tests/playermanagertest.h"

#include <QTemporaryDir>
#include <functional>

namespace {

using Build = std::function<MediaPlayerData(const std::string &address)>;

// One row of the table: build puts an address into the field that this kind of request plays from,
// and command is the entry the fake records if the address is accepted.
struct Kind
{
    const char *name;
    Build build;
    const char *command; // what the engine would have been handed
};

// What reaches the statistics and the status when the request is played.
struct Failure
{
    QStringList commands;
    QString status;
    QString parameter;
    int errors = 0;
    // Keeps -1, and the texts below stay empty, when no error was signalled.
    int type = -1;
    QString message;
    QString code;
    QString url;
};

class PlayAddressTest : public PlayerManagerTest
{
protected:
    // Plays one request on a new manager and copies out everything a test compares. The results
    // must be taken before returning, because the next call replaces the manager and its fake
    // player.
    Failure playWith(const Build &build, const std::string &address, const std::string &timeshiftStart)
    {
        makeManager();
        manager->setMediaPlayerData(build(address));
        // Play data alone starts the other kinds; a time shift plays only after it is also given a
        // start time.
        if (!timeshiftStart.empty())
            manager->timeshiftPlay(timeshiftStart);
        Failure seen;
        seen.commands = player->commands;
        seen.status = manager->getStatusName();
        seen.parameter = lastStatusParameter();
        seen.errors = errors->count();
        if (!errors->isEmpty()) {
            // Takes the latest error and unpacks it from the signal's first argument. The count is
            // kept separately, so a second error would still be noticed.
            const OrvaError error = errors->last().at(0).value<OrvaError>();
            seen.type = int(error.getErrType());
            seen.message = error.getErrMsg();
            seen.code = error.getErrCode();
            seen.url = error.getErrUrl();
        }
        return seen;
    }
};

// Each kind is played five times: once from a network address, then from an existing and a missing
// file, each written in two forms. The refusal is first checked against fixed values, then the two
// results are compared with each other.
TEST_F(PlayAddressTest, ALocalAddressFromTheServiceIsRefusedAlikeForFilesThereAndNot)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string there = dir.filePath("local.m3u8").toStdString();
    // Opening for writing creates the file. The temporary QFile closes it at the end of the
    // statement, and an empty file stays until the directory object is destroyed.
    ASSERT_TRUE(QFile(QString::fromStdString(there)).open(QIODevice::WriteOnly));
    const std::string missing = dir.filePath("missing.m3u8").toStdString();

    const Kind kinds[] = {
        {"vod",
         [](const std::string &a) {
             MediaPlayerData d = vod();
             d.vodHlsUrl = a;
             return d;
         },
         "play:vod"},
        {"live",
         [](const std::string &a) {
             MediaPlayerData d = live();
             d.hls1Url = a;
             return d;
         },
         "play:live"},
        {"look-back", [](const std::string &a) { return lookBack(a.c_str()); }, "play:lookback"},
        {"time shift", [](const std::string &a) { return timeShift(a.c_str()); }, "play:timeshift"},
    };
    for (const Kind &kind : kinds) {
        SCOPED_TRACE(kind.name);
        // An empty text makes playWith skip the time shift call for the other kinds.
        const std::string shift = std::string(kind.name) == "time shift" ? "1700000000" : "";
        // The network address plays, as before.
        const Failure played = playWith(kind.build, "http://127.0.0.1:9/x/index.m3u8", shift);
        // Shows that the request can play at all; otherwise the refusals below would also pass for
        // a kind that never reaches the engine.
        EXPECT_TRUE(played.commands.contains(kind.command)) << played.commands.join(' ').toStdString();

        // The same path is tried as a file URL and as a bare path, so looking for the "file:"
        // scheme alone would not be enough to pass.
        const std::pair<std::string, std::string> forms[] = {
            {"file://" + there, "file://" + missing},
            {there, missing},
        };
        for (const auto &form : forms) {
            SCOPED_TRACE(form.first);
            const Failure onFile = playWith(kind.build, form.first, shift);
            const Failure onNothing = playWith(kind.build, form.second, shift);
            EXPECT_FALSE(onFile.commands.contains(kind.command)) << onFile.commands.join(' ').toStdString();
            EXPECT_EQ(onFile.status, "Status_Error");
            EXPECT_EQ(onFile.errors, 1);
            EXPECT_EQ(onFile.message, "play address is not a network address");
            // The error carries no address. The two file names differ, so an address in the report
            // would make the two failures differ as well.
            EXPECT_TRUE(onFile.url.isEmpty()) << onFile.url.toStdString();
            // Whole lists are compared, so an additional command sent in only one of the two cases
            // fails too.
            EXPECT_EQ(onFile.commands, onNothing.commands);
            EXPECT_EQ(onFile.status, onNothing.status);
            EXPECT_EQ(onFile.parameter, onNothing.parameter);
            EXPECT_EQ(onFile.errors, onNothing.errors);
            EXPECT_EQ(onFile.type, onNothing.type);
            EXPECT_EQ(onFile.message, onNothing.message);
            EXPECT_EQ(onFile.code, onNothing.code);
        }
    }
}

// An advert clip named as a local file is left out; the programme after it still plays.
TEST_F(PlayAddressTest, ALocalAdvertClipIsLeftOutAndTheProgrammePlays)
{
    MediaPlayerData d = vod();
    // An ordinary five-second clip with only its address changed, so the address is the only
    // reason to leave it out.
    OrvaMediaSlice local = advertClip(5)->slices.first();
    local.url = QStringLiteral("file:///etc/hostname");
    d.pasterSlices = {local, advertClip(10)->slices.first()};
    manager->setMediaPlayerData(d);
    // Losing one clip of two still leaves an advert to play first, so the programme is appended
    // behind it.
    EXPECT_EQ(player->commands, QStringList({"stopNoReturn", "play:ad", "append:vod"}));
    ASSERT_EQ(player->media.size(), 2);
    ASSERT_EQ(player->media.at(0)->slices.size(), 1);
    EXPECT_EQ(player->media.at(0)->slices.first().url, advertClip(10)->slices.first().url);

    makeManager();
    d.pasterSlices = {local};
    manager->setMediaPlayerData(d);
    // With its only clip gone there must be no advert media without slices: the programme is
    // handed over by play, not by append.
    EXPECT_EQ(player->commands, QStringList({"stopNoReturn", "play:vod"}));
}

// The program's own local files, a download, keep their road.
TEST_F(PlayAddressTest, ADownloadedVideoStillPlaysFromItsFiles)
{
    manager->setMediaPlayerData(localVod());
    EXPECT_EQ(player->commands, QStringList({"stopNoReturn", "play:vod"}));
    // A bare path is accepted here although the first test sees one refused. A check on the form
    // of the address alone, without regard to the request it came from, would stop downloads from
    // playing.
    EXPECT_EQ(lastUrl(), "/tmp/part1.mp4");
    EXPECT_NE(manager->getStatusName(), "Status_Error");
}

} // namespace
