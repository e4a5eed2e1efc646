/*
 * Plays live, look-back and on-demand answers, whole, cut short or with members removed, while the
 * log is captured, then searches the captured lines for two marker strings planted in the session
 * id and the address queries. A second group of counts proves that the expected messages were
 * written at all.
 */
#include "OrvaMain/tests/mediadatafixture.h"
#include "TestKit/logcapture.h"

namespace {

using namespace mediadatatest;
using PlayInfoLog = MediaDataTest;

// The VDN answers carry the viewer's session id and addresses whose queries hold tokens.
TEST_F(PlayInfoLog, NeitherSessionIdsNorAddressQueriesReachTheLog)
{
    const QString sid = "SID-MARKER-77";
    const QString query = "token=SECRET-Q";
    const QString live = "http://127.0.0.1:8080/live/ketu1/index.m3u8?" + query + "&b=800";
    const QString vod = "http://127.0.0.1:8080/vod/V1001/master.m3u8?" + query;
    QJsonObject liveOk = liveAnswer();
    liveOk.insert("client_sid", sid);
    liveOk.insert("hls_url", QJsonObject{{"hls1", live}, {"hls4", live}});
    QJsonObject vodOk = vodAnswer();
    vodOk.insert("client_sid", sid);
    vodOk.insert("hls_url", vod);
    QJsonObject vodNoAck = vodOk;
    vodNoAck.remove("ack");
    QJsonObject vodNoRights = vodOk;
    vodNoRights.remove("public");
    // The cut falls inside the JSON, as the two live addresses alone exceed 120 characters, so
    // parsing must fail; the session id is appended so that a message quoting its raw input would
    // show it.
    const QString truncated = compact(liveOk).left(120) + " " + sid;

    LogCapture capture;
    play(MediaVideoType_Live, liveInfo(liveOk));
    QJsonObject liveBroken = liveInfo();
    liveBroken.insert("videoInfo", truncated);
    play(MediaVideoType_Live, liveBroken);
    play(MediaVideoType_LookBack, lookBackInfo(liveOk));
    play(MediaVideoType_Vod, vodInfo(vodOk));
    play(MediaVideoType_Vod, vodInfo(vodNoAck));
    play(MediaVideoType_Vod, vodInfo(vodNoRights));
    QJsonObject broken = vodInfo();
    broken.insert("videoInfo", truncated);
    play(MediaVideoType_Vod, broken);

    const QStringList lines = capture.lines();
    // Joining the hits instead of counting them makes a failure print the offending lines.
    EXPECT_EQ(lines.filter(sid).join('\n'), "");
    EXPECT_EQ(lines.filter("SECRET-Q").join('\n'), "");
    // What the lines still say.
    EXPECT_EQ(lines.filter("Parse live vdn error, length:").size(), 1);
    EXPECT_EQ(lines.filter("Parse vdn error.").size(), 1);
    // The address of each accepted on-demand answer, and the two messages that quote it.
    EXPECT_EQ(lines.filter(",url:").filter("/vod/V1001/master.m3u8").size(), 2);
    EXPECT_EQ(lines.filter("hls_url: http://127.0.0.1:8080/vod/V1001/master.m3u8").size(), 2);
}

} // namespace
