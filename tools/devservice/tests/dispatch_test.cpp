// Video dispatch: the "vc" signature, channel and video states, broadcast rights and the
// addresses each answer names.
#include "tools/devservice/crypto.h"
#include "tools/devservice/tests/mediaprobe.h"
#include "tools/devservice/tests/testservice.h"

using namespace devservice;

namespace {

// The helpers are static so that the lambdas of the case tables, which capture nothing, can call
// them. They read the service's own clock and data, so signatures stay right after a test moves
// the clock.
class DispatchTest : public devtest::ServiceTest
{
protected:
    // The query fields of a dispatch request. The defaults are values the service accepts, so a
    // test that changes one field gets a refusal for that field alone. client and im are not part
    // of the signature: changing them leaves vc valid. tsp and vc have no default and stay empty
    // until signedNow() fills them.
    struct Signed
    {
        std::string tsp, vn = "1036", uid = "0123456789abcdef0123456789abcdef", client = "orva", im = "0", vc;
    };
    // Signed as the client signs: upper-case MD5 of tsp + vn + key + uid.
    static Signed signedNow(int64_t skewSeconds = 0)
    {
        Signed s;
        // The time comes from the service's clock, not the machine's, because setServerTime() can
        // move the two hours apart. The skew goes in before signing, so a stale tsp still carries
        // a correct vc and is refused for its age only.
        s.tsp = std::to_string(service->clock.nowSeconds() + skewSeconds);
        // The four parts are joined without separators, in this order; the last argument asks for
        // upper-case digits, which the service insists on.
        s.vc = crypto::md5Hex(s.tsp + s.vn + service->data.deploymentValue("vdn_sign_key") + s.uid, true);
        return s;
    }
    // The text begins with "&", so the address before it must already hold "?" and at least one
    // parameter. Values are not percent-encoded; the ones used here are plain letters and digits.
    static std::string query(const Signed &s)
    {
        return "&client=" + s.client + "&im=" + s.im + "&tsp=" + s.tsp + "&uid=" + s.uid + "&vc=" + s.vc + "&vn=" + s.vn;
    }
    // The default argument is evaluated at each call, so each request without an explicit
    // signature gets a fresh tsp. That keeps a request valid right after the server clock was
    // moved.
    static devtest::Response ask(const std::string &pathAndId, const Signed &s = signedNow(),
                                 const std::vector<std::pair<std::string, std::string>> &headers = {})
    {
        return devtest::get(port(), pathAndId + query(s), headers);
    }
    // Moves the server clock to a local wall time of today.
    static void setServerTime(int hour, int minute)
    {
        // The offset is counted from the machine's clock, not from the service's present time, so
        // a second call replaces the first one instead of adding to it. With the machine at 15:00,
        // a call for 20:30 sends 19800 and a following call for 12:00 sends -10800.
        const time_t machine = time(nullptr);
        const LocalDate today = zone::dateOf(machine);
        const time_t wanted = zone::at(today, hour, minute);
        // ASSERT_EQ needs a function that returns void, and a failure leaves only this helper, not
        // the test that called it.
        ASSERT_EQ(devtest::postJson(port(), "/_dev/clock", "{\"offsetSeconds\":" + std::to_string(wanted - machine) + "}").status, 200);
    }
};

// Each prefix ends in an open parameter, so the id is appended directly. A kShift request also
// needs "&starttime=" after the channel.
const char *kLive = "/api2/live.do?channel=";
const char *kVod = "/api/getHttpVideoInfo.do?pid=";
const char *kShift = "/api2/liveTimeshift.do?channel=";
const char *kAdvert = "/api/getVideoInfoAd.do?ptype=1&wlan=w&pid=";

// Gives a text of the same length that differs in exactly one character: an 'A' at index 5 becomes
// 'B', anything else becomes 'A'. Both are upper-case hex digits, so a changed vc is still well
// formed and fails on its value alone. The text needs at least six characters; an MD5 in hex has
// 32.
std::string changeOne(std::string text)
{
    text[5] = text[5] == 'A' ? 'B' : 'A';
    return text;
}

TEST_F(DispatchTest, RequestsNeedTheSignatureAFreshTimeAndTheClientsFixedValues)
{
    // The rows hold functions instead of finished signatures, so the time is taken when a request
    // is made and not when the table is built. The age limit is probed from both sides of 300 s:
    // 299 s behind is accepted, 301 s behind or ahead is not.
    const struct
    {
        const char *name;
        std::function<Signed()> make;
        int status;
    } cases[] = {
        {"signed now", [] { return signedNow(); }, 200},
        {"signed 299 s ago", [] { return signedNow(-299); }, 200},
        {"one character of vc changed", [] { Signed s = signedNow(); s.vc = changeOne(s.vc); return s; }, 403},
        {"vc in lower case", [] { Signed s = signedNow(); s.vc = crypto::md5Hex(s.tsp + s.vn + service->data.deploymentValue("vdn_sign_key") + s.uid); return s; }, 403},
        {"tsp 301 s behind", [] { return signedNow(-301); }, 403},
        {"tsp 301 s ahead", [] { return signedNow(301); }, 403},
        {"another client", [] { Signed s = signedNow(); s.client = "other"; return s; }, 403},
        {"another im", [] { Signed s = signedNow(); s.im = "1"; return s; }, 403},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Every row runs against the live, video, time-shift and advert requests, because all four
        // must apply the same check: 8 rows by 4 targets make 32 requests. Only the HTTP status is
        // compared, so a 200 here says nothing about the state of the item.
        for (const std::string &target : {std::string(kLive) + "ketu1", std::string(kVod) + "V1001",
                                         std::string(kShift) + "ketu1&starttime=1767268800", std::string(kAdvert) + "AD01"}) {
            const devtest::Response r = ask(target, c.make());
            EXPECT_EQ(r.status, c.status) << target << " " << r.body;
            if (c.status == 403) {
                EXPECT_EQ(r.object()->getValue<int>("errcode"), 403);
            }
        }
    }
    // The table cannot tell one 403 from another. The log's verdicts show that a wrong vc and a
    // stale tsp are recognised as different causes.
    const std::string log = toJson(service->log.query(0, "/api"));
    EXPECT_NE(log.find("\"verdict\":\"vc ok\""), std::string::npos);
    EXPECT_NE(log.find("\"verdict\":\"vc mismatch\""), std::string::npos);
    EXPECT_NE(log.find("\"verdict\":\"tsp mismatch\""), std::string::npos);
}

TEST_F(DispatchTest, StatusFollowsTheChannelAndVideoStates)
{
    // The status codes depend on the kind of item. For a channel "1" is on air, "0" offline and
    // "2" unknown; for a video "1" is playable, "2" taken offline and "4" unknown. So "2" means a
    // missing channel but a withdrawn video.
    const struct
    {
        const char *name;
        std::string target;
        const char *channelSwitch; // JSON for /_dev/channel first, or null
        const char *status;
    } cases[] = {
        {"live channel", std::string(kLive) + "ketu1", nullptr, "1"},
        {"offline channel", std::string(kLive) + "ketu15", nullptr, "0"},
        {"unknown channel", std::string(kLive) + "ketu99", nullptr, "2"},
        {"channel switched off", std::string(kLive) + "ketu1", "{\"id\":\"ketu1\",\"status\":\"0\"}", "0"},
        {"channel switched back", std::string(kLive) + "ketu15", "{\"id\":\"ketu15\",\"status\":\"1\"}", "1"},
        {"rights of an offline channel", std::string(kShift) + "ketu15&starttime=1767268800", nullptr, "0"},
        {"rights of an unknown channel", std::string(kShift) + "ketu99&starttime=1767268800", nullptr, "2"},
        {"video", std::string(kVod) + "V1001", nullptr, "1"},
        {"video taken offline", std::string(kVod) + "V1401", nullptr, "2"},
        {"unknown video", std::string(kVod) + "V9999", nullptr, "4"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Undoes the switch of an earlier row. Without it ketu15, switched to "1" in the fifth
        // row, would still be on air in the next one, which expects "0".
        ASSERT_EQ(devtest::postJson(port(), "/_dev/reset", "{}").status, 200);
        if (c.channelSwitch) {
            ASSERT_EQ(devtest::postJson(port(), "/_dev/channel", c.channelSwitch).status, 200);
        }
        const devtest::Response r = ask(c.target);
        // Offline and unknown items are answered with HTTP 200 and ack "yes" as well; their state
        // shows only in the status field.
        ASSERT_EQ(r.status, 200) << r.body;
        const JObject o = r.object();
        EXPECT_EQ(o->getValue<std::string>("ack"), "yes");
        EXPECT_EQ(o->getValue<std::string>("status"), c.status);
        // Only a playable item names its stream.
        EXPECT_EQ(o->has("hls_url"), std::string(c.status) == "1");
    }
    // A switch for a channel that does not exist and one to an unsupported state are both refused
    // with 400, not silently ignored.
    EXPECT_EQ(devtest::postJson(port(), "/_dev/channel", "{\"id\":\"ketu99\",\"status\":\"0\"}").status, 400);
    EXPECT_EQ(devtest::postJson(port(), "/_dev/channel", "{\"id\":\"ketu1\",\"status\":\"3\"}").status, 400);
}

TEST_F(DispatchTest, RightsGapOfKetu5WithdrawsPublicNowAndForStartTimesInsideIt)
{
    // 20:30 lies inside ketu5's daily gap. ketu1, asked at the same moment, shows that the gap
    // belongs to one channel, and the move to 12:00 shows that the right returns with the clock,
    // without a reset.
    setServerTime(20, 30);
    EXPECT_EQ(ask(std::string(kLive) + "ketu5").object()->getValue<std::string>("public"), "0");
    EXPECT_EQ(ask(std::string(kLive) + "ketu1").object()->getValue<std::string>("public"), "1");
    setServerTime(12, 0);
    EXPECT_EQ(ask(std::string(kLive) + "ketu5").object()->getValue<std::string>("public"), "1");

    // The clock stands at 12:00 now, so all the start times below are still ahead. Their "public"
    // value must follow the requested start and not the present time, at which ketu5 is public.
    const LocalDate today = zone::dateOf(static_cast<time_t>(service->clock.nowSeconds()));
    // The gap includes its start and excludes its end: 20:00 and 21:59 give "0", 22:00 gives "1"
    // again.
    const struct
    {
        const char *channel;
        int hour, minute;
        const char *isPublic;
    } starts[] = {{"ketu5", 20, 30, "0"}, {"ketu5", 20, 0, "0"}, {"ketu5", 21, 59, "0"}, {"ketu5", 22, 0, "1"},
                  {"ketu5", 19, 0, "1"}, {"ketu1", 20, 30, "1"}};
    for (const auto &c : starts) {
        SCOPED_TRACE(std::string(c.channel) + " " + std::to_string(c.hour) + ":" + std::to_string(c.minute));
        const time_t start = zone::at(today, c.hour, c.minute);
        const JObject o = ask(std::string(kShift) + c.channel + "&starttime=" + std::to_string(start)).object();
        // Withdrawn rights do not take the channel off air: status stays "1" while public turns to
        // "0".
        EXPECT_EQ(o->getValue<std::string>("status"), "1");
        EXPECT_EQ(o->getValue<std::string>("public"), c.isPublic);
    }
}

TEST_F(DispatchTest, LiveAnswerNamesItsStreamsAndTheViewersLocation)
{
    const JObject o = ask(std::string(kLive) + "ketu1").object();
    const JObject urls = o->getObject("hls_url");
    EXPECT_EQ(urls->getValue<std::string>("hls1"), service->origin() + "/live/ketu1/index.m3u8?contentid=ketu1&b=800-1600");
    EXPECT_EQ(urls->getValue<std::string>("hls4"), service->origin() + "/shift/ketu1/index.m3u8?contentid=ketu1");
    // getValue<std::string>() would convert a number, so isString() is what pins the JSON type.
    EXPECT_TRUE(o->get("client_sid").isString());
    EXPECT_EQ(o->getObject("hls_cdn_info")->getValue<std::string>("cdn_code"), "DEV");
    for (const char *key : {"ip", "country_code", "provice_code", "city_code", "isp_code"})
        EXPECT_TRUE(o->getObject("lc")->get(key).isString()) << key;
}

TEST_F(DispatchTest, OnDemandAnswerListsEveryVariantsSegmentsOfTheEncodedLength)
{
    // The segment counts follow from 4 s segments and the encoded length, while totalLength keeps
    // the declared one. V1001 declares 300 s but is encoded to 120 s: 120 / 4 = 30 segments, the
    // last one full. V1301 has 45 s: 11 full segments cover 44 s and a twelfth holds the last
    // second.
    const struct
    {
        const char *id;
        const char *totalLength;
        size_t segments; // tiny encodes at most 120 s
        int lastDuration;
        size_t marks;
    } cases[] = {{"V1001", "300", 30, 4, 2}, {"V1301", "45", 12, 1, 0}, {"V1101", "120", 30, 4, 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.id);
        const JObject o = ask(std::string(kVod) + c.id).object();
        EXPECT_EQ(o->getValue<std::string>("public"), "1");
        EXPECT_EQ(o->getValue<std::string>("hls_url"), service->origin() + "/vod/" + c.id + "/master.m3u8?contentid=" + c.id);
        // The address is not only compared but fetched, so the answer cannot name a master
        // playlist that is not served.
        EXPECT_EQ(devtest::get(port(), "/vod/" + std::string(c.id) + "/master.m3u8?contentid=" + c.id).status, 200);
        EXPECT_EQ(o->getValue<std::string>("default_stream"), "chapters3");
        const JObject video = o->getObject("video");
        EXPECT_EQ(video->getValue<std::string>("totalLength"), c.totalLength);
        const struct
        {
            // Each chapter list stands for one quality, and all three must have the same number of
            // segments, since they cut the same encoded length.
            const char *list, *variant;
        } lists[] = {{"chapters", "ld"}, {"chapters2", "std"}, {"chapters3", "hd"}};
        for (const auto &l : lists) {
            const JArray chapters = video->getArray(l.list);
            ASSERT_EQ(chapters->size(), c.segments) << l.list;
            EXPECT_EQ(chapters->getObject(0)->getValue<std::string>("url"),
                      service->origin() + "/vodseg/" + c.id + "/" + l.variant + "/0.ts");
            ASSERT_TRUE(chapters->getObject(0)->get("duration").isInteger());
            // Segments are numbered from 0, so the last of 12 is number 11.
            const JObject last = chapters->getObject(static_cast<unsigned>(c.segments - 1));
            EXPECT_EQ(last->getValue<int>("duration"), c.lastDuration);
            // The last chapter of every list is a segment that is served.
            const devtest::Response segment = devtest::get(port(), last->getValue<std::string>("url").substr(service->origin().size()));
            EXPECT_EQ(segment.status, 200);
            // Header names are looked up in lower case; at() throws when the header is missing,
            // which fails the test.
            EXPECT_EQ(segment.headers.at("content-type"), "video/mp2t");
        }
        // These are the video's marks, not its media segments. The array has to be present even
        // when there are none, as for V1301, because a missing one would give a null pointer here.
        EXPECT_EQ(o->getArray("segments")->size(), c.marks);
    }
    EXPECT_EQ(ask(std::string(kVod) + "V1001").object()->getArray("segments")->getObject(0)->getValue<int>("start"), 60000);
}

TEST_F(DispatchTest, AdvertStreamIsTheClipsMasterAndAPlayTokenIsNoted)
{
    // An advert differs from a video in two ways: its master address carries no contentid, and its
    // default stream is "chapters", not "chapters3". An unknown advert gets "4", like an unknown
    // video.
    const JObject ad = ask(std::string(kAdvert) + "AD01").object();
    EXPECT_EQ(ad->getValue<std::string>("hls_url"), service->origin() + "/vod/AD01/master.m3u8");
    EXPECT_EQ(ad->getValue<std::string>("default_stream"), "chapters");
    EXPECT_EQ(ask(std::string(kAdvert) + "AD99").object()->getValue<std::string>("status"), "4");

    // A play token that is not valid does not block the request: with a correct vc the answer is
    // still 200, and the token's result is only added to the verdict after ";".
    ASSERT_EQ(ask(std::string(kVod) + "V1103&vtokenpos=1", signedNow(), {{"vtoken", "pt-secret-token"}}).status, 200);
    const JArray items = service->log.query(0, "/api/getHttpVideoInfo.do")->getArray("items");
    // The log lists its entries oldest first, so the last one belongs to the request just made.
    const JObject last = items->getObject(items->size() - 1);
    EXPECT_EQ(last->getValue<std::string>("verdict"), "vc ok;vtoken invalid");
    // The verdict may mention the token, but its value must not reach the log.
    EXPECT_EQ(toJson(last).find("pt-secret-token"), std::string::npos);
}

// The addresses of an answer, followed as a player follows them: relative ones against the
// playlist they came from.
std::string follow(const std::string &base, const std::string &address)
{
    // rfind(x, 0) == 0 tests for a prefix. A full address or one that starts at the root needs no
    // base and comes back unchanged.
    if (address.rfind("http", 0) == 0 || address.rfind('/', 0) == 0)
        return address;
    // The query is cut off first, because a "/" inside it would be taken for the end of the
    // folder. With base "/live/ketu1/index.m3u8?contentid=ketu1" the address "a.m3u8" becomes
    // "/live/ketu1/a.m3u8".
    const std::string path = base.substr(0, base.find('?'));
    return path.substr(0, path.rfind('/') + 1) + address;
}

// Skips tags and blank lines. In a master playlist the result is the first variant, in a media
// playlist the first segment; it is empty when the playlist names nothing.
std::string firstAddress(const std::string &playlist)
{
    std::istringstream in(playlist);
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line[0] != '#')
            return line;
    return {};
}

TEST_F(DispatchTest, LiveAndOnDemandAnswersLeadToPlayableSegments)
{
    // devtest::get() takes a port and a path, so the origin is cut from each absolute address
    // before it is fetched.
    const std::string origin = service->origin();
    // p=0 drops the section name, so a stream is printed on one line such as
    // "codec_name=h264|width=160|height=90", which the searches below match as a whole.
    const std::string media = "-v error -show_entries stream=codec_name,width,height,sample_rate -of compact=p=0";

    // Follows the chain a player does: answer, master playlist, first variant's playlist, first
    // segment. Each step uses only addresses found in the step before.
    const std::string master = ask(std::string(kLive) + "ketu1").object()->getObject("hls_url")->getValue<std::string>("hls1").substr(origin.size());
    const devtest::Response variants = devtest::get(port(), master);
    ASSERT_EQ(variants.status, 200);
    const std::string playlist = follow(master, firstAddress(variants.body));
    const devtest::Response window = devtest::get(port(), playlist);
    ASSERT_EQ(window.status, 200) << playlist;
    const devtest::Response segment = devtest::get(port(), follow(playlist, firstAddress(window.body)));
    ASSERT_EQ(segment.status, 200);
    const std::string live = devtest::probe(segment.body, media);
    EXPECT_NE(live.find("codec_name=h264|width=160|height=90"), std::string::npos) << live;
    EXPECT_NE(live.find("codec_name=aac|sample_rate=32000"), std::string::npos) << live;

    const JObject vod = ask(std::string(kVod) + "V1002").object();
    const std::string vodMaster = vod->getValue<std::string>("hls_url").substr(origin.size());
    const std::string vodPlaylist = follow(vodMaster, firstAddress(devtest::get(port(), vodMaster).body));
    const std::string first = follow(vodPlaylist, firstAddress(devtest::get(port(), vodPlaylist).body));
    const devtest::Response vodSegment = devtest::get(port(), first);
    ASSERT_EQ(vodSegment.status, 200) << first;
    const std::string chapter = vod->getObject("video")->getArray("chapters")->getObject(0)->getValue<std::string>("url");
    // The chapter list and the playlist must lead to the same bytes. "chapters" is the ld list, so
    // the master playlist has to name the ld variant first.
    EXPECT_EQ(devtest::get(port(), chapter.substr(origin.size())).body, vodSegment.body);
    EXPECT_NE(devtest::probe(vodSegment.body, media).find("codec_name=h264"), std::string::npos);
}

} // namespace
