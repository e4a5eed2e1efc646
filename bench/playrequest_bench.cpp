// The business layer's share of click-to-play: dealVodVideo of an on-demand item whose media
// JSON already carries what the video information would add, so that its one request is the
// stream request, from the call to the stored 3152; against the same stream request made
// directly with ComNetTool::GetVideoVndInfo. Rounds alternate; medians and their ratio.
//   playrequest_bench [plays per round=50] [rounds=21]

#include "Common/config/comserverconfig.h"
#include "Common/nettool/comnettool.h"
#include "Common/nettool/curllibrary.h"
#include "OrvaBusinessData/orvacommondata.h"
#include "OrvaBusinessData/playlistadvert/iadvertfetcher.h"
#include "OrvaBusinessData/playlistadvert/orvaplaylistadvertdata.h"
#include "TestKit/fixtureserver.h"
#include "TestKit/tempuserdata.h"
#include "bench/benchaims.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

void quiet(QtMsgType, const QMessageLogContext &, const QString &) {}
bool offline() { return false; }

// Answers at once, as a pre-roll advert that is already cached would.
class InstantAdvert : public IAdvertFetcher
{
public:
    void setVideoLength(long) override {}
    std::string getPreAdInfo(std::string) override { return R"({"pre":1})"; }
    std::string getStartPageAdInfo() override { return std::string(); }
};

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    testkit::TempUserData home;
    const int plays = argc > 1 ? std::max(1, atoi(argv[1])) : 50;
    const int rounds = argc > 2 ? std::max(1, atoi(argv[2])) : 21;
    qInstallMessageHandler(quiet);
    CurlLibrary::process(); // opened ahead of the timed plays
    // The server clock stays local: nothing leaves the loopback.
    comnettool_testing::setNetworkCheck(&offline);

    testkit::FixtureServer server;
    server.on("GET", "/api/getHttpVideoInfo.do", testkit::FixtureReply::json(200, R"({"hls_url":"vod"})"));
    if (!server.start()) {
        std::fprintf(stderr, "fixture server did not start\n");
        return 1;
    }
    const QJsonObject main{{"vdn_vod", server.url("/api/getHttpVideoInfo.do")}};
    const QJsonObject root{{"data", QJsonObject{{"main", main}}}};
    ComServerConfig::instance()->initServerConfig(QString::fromUtf8(QJsonDocument(root).toJson()));

    setAdvertFetcherMaker([] { return std::make_shared<InstantAdvert>(); });
    OrvaCommonData store;
    OrvaPlayListAdvertData data(&store);
    data.Init();
    const QString media = QStringLiteral(
        R"({"videoType":2,"videoId":"V1","fc":"F","sc":"S","sharedUrl":"u","vipFlag":0,"length":"00:10:00"})");
    const std::string vdnUrl = ComNetTool::GetVideoVndRequestUrl(ComNetTool::VDN_VOD, "V1", std::string());

    auto playRound = [&] {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < plays; ++i) {
            InputMessage message(2337, Poco::DynamicStruct());
            CommandResult result = new Poco::JSON::Object();
            data.dealVodVideo(message, result, media, "bench");
            store.delData(2538);
            store.delData(3152);
        }
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() / plays;
    };
    auto directRound = [&] {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < plays; ++i)
            ComNetTool::GetVideoVndInfo(vdnUrl, std::string());
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() / plays;
    };

    playRound(); // warm-up of both paths
    directRound();
    std::vector<double> play, direct;
    for (int r = 0; r < rounds; ++r) {
        if (r % 2 == 0) {
            play.push_back(playRound());
            direct.push_back(directRound());
        } else {
            direct.push_back(directRound());
            play.push_back(playRound());
        }
    }
    const double playMs = median(play);
    const double directMs = median(direct);
    std::printf("play request (dealVodVideo to stored 3152): median %.3f ms per play\n", playMs);
    std::printf("stream request alone (GetVideoVndInfo):     median %.3f ms per request\n", directMs);
    std::printf("%d rounds of %d\n", rounds, plays);
    benchkit::Aims aims;
    aims.atMost("ratio play request / stream request", benchkit::ratio(playMs, directMs), 1.5);
    setAdvertFetcherMaker(nullptr);
    return aims.status();
}
