/*
 * Puts the record code on a loopback server, with account, lookups, clock and time zone in the
 * test's hands. SetUp starts the server, points the configured service URLs at it and installs the
 * account and the clock; the lookups stay out until a test calls useLookups. A test registers
 * bodies with answer, runs the code and then inspects requestsTo or countOf. The hooks are plain
 * functions, so the state they read is static, and SetUp and TearDown must reset it around each
 * test.
 */
#pragma once

#include "Common/tests/servicefixture.h"
#include "OrvaBusinessData/common/cbusinessbufferdata.h"
#include "OrvaBusinessData/tests/fakeaccount.h"
#include "OrvaBusinessData/videorecord/playaccount.h"
#include "OrvaBusinessData/videorecord/recordclock.h"
#include "OrvaBusinessData/videorecord/recordlookups.h"
#include "TestKit/fixtureserver.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>
#include <atomic>
#include <cstdlib>
#include <ctime>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace recordtest {

// Paths of the service routes that the fixture's configuration points at.
namespace routes {
// SetUp spells the same paths out in its configuration, so a path changed here must change there
// too: kInfo, for one, is the path behind "ravo_video_info".
inline const QByteArray kSets = "/NewVideo/getVideoListByVsetId";
inline const QByteArray kAlbum = "/newVideoset/getVideoAlbumInfoByVmsId";
inline const QByteArray kInfo = "/video/videoinfoByGuid";
inline const QByteArray kSelfBuilt = "/api/getSelfBuiltVideoSet";
inline const QByteArray kRecommend = "/list/getOrvaAppRecommend";
inline const QByteArray kByPid = "/NewVideo/getVideoListByPid";
inline const QByteArray kFlag = "/epg/chlist";
inline const QByteArray kFlagship = "/newVideoset/getOrvaVideoAlbumList";
inline const QByteArray kMulti = "/newList/getMicroLiveInfo";
inline const QByteArray kMediaVideos = "/vapi/video/ocvlist.do";
inline const QByteArray kMediaInfo = "/vapi/media/info.do";
inline const QByteArray kGame = "/pc/game/game_detail";
} // namespace routes

// Favourites holding the given ids and set ids; remembers what it was asked.
class FakeFavourites : public IFavouriteLookup
{
public:
    std::set<std::string> ids;
    std::set<std::string> setIds;
    // Both lookups write to this one list, so it shows their order and repeats: HasId("7") and
    // then HasVSetId("V1") leave "HasId:7", "HasVSetId:V1".
    QStringList asked;

    bool HasId(const std::string &id) override
    {
        asked << "HasId:" + QString::fromStdString(id);
        return ids.count(id) > 0;
    }
    bool HasVSetId(const std::string &vsetId) override
    {
        asked << "HasVSetId:" + QString::fromStdString(vsetId);
        return setIds.count(vsetId) > 0;
    }
};

// Downloads that hold chapters for one video.
class FakeDownloads : public IDownloadLookup
{
public:
    std::string videoId;
    QJsonArray chapters;

    QJsonArray getLocalVideoInfoByGuid(const std::string &guid) override
    {
        return guid == videoId ? chapters : QJsonArray();
    }
    std::string GetNextTaskID(const std::string &) override { return std::string(); }
    bool FindTaskInWaitDownTask(const std::string &) override { return false; }
};

// The service of the records on a loopback server, the account, the favourites, the downloads
// and the clock under the test's control, and the time zone the test sets.
class RecordTest : public servicetest::ServiceTest
{
protected:
    void SetUp() override
    {
        ServiceTest::SetUp();
        ASSERT_TRUE(server.start());
        // Needs the started server for its URLs. The three like keys share /ktyy, so
        // countOf("/ktyy") adds up the requests of all three.
        useMain({{"vdn_live", server.url("/api2/live.do")},
                 {"vdn_vod", server.url("/api/getHttpVideoInfo.do")},
                 {"vdn_shift", server.url("/api2/liveTimeshift.do")},
                 {"live_vipflag", server.url("/epg/chlist")},
                 {"ravo_get_orva_wangpailanmu", server.url("/newVideoset/getOrvaVideoAlbumList")},
                 {"one_day_epg", server.url("/api/getEPG")},
                 {"ravo_video_info", server.url("/video/videoinfoByGuid")},
                 {"player_get_videolist_byvsetid", server.url("/NewVideo/getVideoListByVsetId")},
                 {"player_get_videolist_bypid", server.url("/NewVideo/getVideoListByPid")},
                 {"player_get_selfbuild_videoset", server.url("/api/getSelfBuiltVideoSet")},
                 {"player_get_scopeepg", server.url("/epg/getScopeEpg")},
                 {"player_get_videoalbuminfo_byvmsid", server.url("/newVideoset/getVideoAlbumInfoByVmsId")},
                 {"new_suggest_like", server.url("/list/getOrvaAppRecommend")},
                 {"multi_video_url", server.url("/newList/getMicroLiveInfo")},
                 {"media_video_url", server.url("/vapi/video/ocvlist.do")},
                 {"media_sub_info_url", server.url("/vapi/media/info.do")},
                 {"media_sub_url", server.url("/vapi/media/sub.do")},
                 {"media_unsub_url", server.url("/vapi/media/unsub.do")},
                 {"add_like_url", server.url("/ktyy")},
                 {"del_like_url", server.url("/ktyy")},
                 {"GetWhetherTheVideoIsLikedByCurUserAndLikedCount", server.url("/ktyy")},
                 {"player_get_gamedetail", server.url("/pc/game/game_detail")}});
        const char *zone = std::getenv("TZ");
        m_zoneSet = zone != nullptr;
        // Copied, because a later setenv may invalidate the pointer from getenv. m_zoneSet tells
        // an unset TZ from one set to an empty value, which TearDown restores differently.
        m_zone = zone ? zone : "";
        setPlayAccount(&account);
        s_favourites = &favouritesDouble;
        s_downloads = &downloadsDouble;
        // The static outlives each test, so the clock goes back to 0 here and a time set by an
        // earlier test cannot leak in.
        s_now = 0;
        setRecordClock(&fixedNow);
    }

    void TearDown() override
    {
        // The clock, lookup and account hooks are taken back before the doubles they lead to are
        // destroyed with the fixture.
        setRecordClock(nullptr);
        setFavouriteLookupSource(nullptr);
        setDownloadLookupSource(nullptr);
        s_favourites = nullptr;
        s_downloads = nullptr;
        setPlayAccount(nullptr);
        if (m_zoneSet)
            setenv("TZ", m_zone.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
        server.stop();
        ServiceTest::TearDown();
    }

    static void setZone(const char *zone)
    {
        // Changes the zone of the whole process, and tzset makes the C library reread it. TearDown
        // restores the earlier value, so a test need not.
        setenv("TZ", zone, 1);
        tzset();
    }

    // The value is atomic, so a test may move the clock while another thread reads it.
    static void setNow(qint64 seconds) { s_now = seconds; }

    // The doubles answer only for the record's factory.
    static void useLookups()
    {
        setFavouriteLookupSource(&favouriteSource);
        setDownloadLookupSource(&downloadSource);
    }

    // An opaque factory: the records only hand it to the lookup sources.
    static CUsercenterFactory *factory()
    {
        // The address of this static is the same on each call and serves only as an identity. No
        // CUsercenterFactory lives there, so the pointer must never be dereferenced.
        static char token;
        return reinterpret_cast<CUsercenterFactory *>(&token);
    }

    static std::string currentPlayId() { return CBusinessBufferData::instance()->getCurrentPlayId(); }

    static QJsonObject object(const std::string &text)
    {
        // Text that does not parse, or whose top level is an array, gives an empty object: "[1]"
        // gives {}.
        return QJsonDocument::fromJson(QByteArray::fromStdString(text)).object();
    }

    static QJsonObject object(const char *text) { return object(std::string(text)); }

    void answer(const QByteArray &path, const QByteArray &body)
    {
        // Covers GET with status 200; another method or status needs server.on directly.
        server.on("GET", path, testkit::FixtureReply::json(200, body));
    }

    // The requests made to one path, in order.
    QList<testkit::RecordedRequest> requestsTo(const QByteArray &path) const
    {
        QList<testkit::RecordedRequest> found;
        // Compares the path alone and ignores the method: a GET and a POST to one path make
        // countOf return 2.
        for (const testkit::RecordedRequest &request : server.requests()) {
            if (request.path == path)
                found << request;
        }
        return found;
    }

    int countOf(const QByteArray &path) const { return requestsTo(path).size(); }

    testkit::FixtureServer server;
    FakeAccount account;
    FakeFavourites favouritesDouble;
    FakeDownloads downloadsDouble;

private:
    static qint64 fixedNow() { return s_now.load(); }
    static IFavouriteLookup *favouriteSource(CUsercenterFactory *f)
    {
        // Any other factory gets a null lookup, so code that passes the wrong one does not reach
        // the doubles.
        return f == factory() ? s_favourites : nullptr;
    }
    static IDownloadLookup *downloadSource(CUsercenterFactory *f)
    {
        return f == factory() ? s_downloads : nullptr;
    }

    // inline lets these statics be defined in a header that several test files include.
    static inline std::atomic<qint64> s_now{0};
    static inline IFavouriteLookup *s_favourites = nullptr;
    static inline IDownloadLookup *s_downloads = nullptr;
    bool m_zoneSet = false;
    std::string m_zone;
};

} // namespace recordtest
