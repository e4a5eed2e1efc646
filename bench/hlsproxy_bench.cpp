// The local HLS proxy child against the origin it serves: segment throughput through the proxy
// over the direct one, for a segment the proxy already holds and for one it is still fetching
// when the player asks (pass-through), and the time the proxy adds to a playlist answer.
//
//   hlsproxy_bench [rounds]   (at least 20 of each kind; the proxy host must sit beside this program)
//
// Exit status 2 when an aim is missed (throughput and pass-through >= 0.9 of the origin's, a
// passed-through segment's first bytes <= 20 ms after the origin's, <= 5 ms added to a playlist
// answer), when a round's segment did not go through a segment proxy, or when a pass-through
// round's segment was asked for after the origin had begun to send it.

#include "Common/base/hlsproxyport.h"
#include "TestKit/fixtureserver.h"
#include "TestKit/hlsfixture.h"
#include "TestKit/tempuserdata.h"
#include "bench/benchaims.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <mutex>
#include <unistd.h>

using testkit::FixtureReply;
using testkit::FixtureServer;
using testkit::HlsFixture;

namespace {

constexpr int kBigSegmentBytes = 16 * 1024 * 1024;
constexpr double kAimAddedPlaylistMs = 5;
// The proxy hands an on-demand stream's segments out direct for 10 s after the start (and after
// a seek), so that the first picture does not wait for a segment proxy; the rounds begin after it.
constexpr int kDirectWindowMs = 10500;
// The proxy prepares the next segment 200 ms after a playlist answer; a player asks again only
// after a segment's duration, so the rounds leave it this long too.
constexpr int kAnswerGapMs = 300;
// In a pass-through round the origin holds its answer to the proxy's fetch this long, so that
// the player, asking 100 ms after the fetch began, finds nothing of the segment in the proxy yet;
// then it sends at a network's pace rather than at loopback speed (16 MiB in 64 pieces 2 ms
// apart), as the direct fetch it is compared with does too.
constexpr int kOriginHoldMs = 400;
constexpr int kPieceBytes = 256 * 1024;
constexpr int kPieceGapMs = 2;
// A player waiting for a segment gets its first bytes this soon after the origin sends them.
constexpr double kAimFirstByteMs = 20;

using Clock = std::chrono::steady_clock;

struct Fetched {
    QByteArray body;
    qint64 ns = 0;
    Clock::time_point asked;
    Clock::time_point firstByte;
    Clock::time_point done;
    bool ok = false;
};

// When the origin began to send each held segment (by its number), as the proxy fetched it.
class OriginSends
{
public:
    void sending(int segment, Clock::time_point at)
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_at[segment] = at;
    }
    bool at(int segment, Clock::time_point *when) const
    {
        std::lock_guard<std::mutex> lock(m_lock);
        const auto it = m_at.find(segment);
        if (it == m_at.end())
            return false;
        *when = it->second;
        return true;
    }

private:
    mutable std::mutex m_lock;
    std::map<int, Clock::time_point> m_at;
};

Fetched Fetch(QNetworkAccessManager &network, const QUrl &url, bool asPlayer)
{
    QNetworkRequest request(url);
    if (asPlayer)
        request.setRawHeader("User-Agent", "Orva bench");
    QElapsedTimer timer;
    Fetched result;
    result.asked = Clock::now();
    timer.start();
    QNetworkReply *reply = network.get(request);
    bool anyByte = false;
    QObject::connect(reply, &QNetworkReply::readyRead, [&result, &anyByte] {
        if (!anyByte)
            result.firstByte = Clock::now();
        anyByte = true;
    });
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(30000, &loop, &QEventLoop::quit);
    loop.exec();
    result.ns = timer.nsecsElapsed();
    result.done = Clock::now();
    result.ok = reply->isFinished() && reply->error() == QNetworkReply::NoError;
    result.body = reply->readAll();
    reply->deleteLater();
    return result;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

void Pause(int ms)
{
    if (ms <= 0)
        return;
    QEventLoop wait;
    QTimer::singleShot(ms, &wait, &QEventLoop::quit);
    wait.exec();
}

int PublishedPort(qint64 pid)
{
    for (int i = 0; i < 500; ++i) {
        HlsProxyPortRecord record;
        if (readHlsProxyPortRecord(&record) && record.pid == pid)
            return record.port;
        usleep(20000);
    }
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int rounds = std::max(20, argc > 1 ? std::atoi(argv[1]) : 20);
    // Rounds alternate: a segment the proxy holds, then one it is still fetching.
    const int allRounds = 2 * rounds;
    testkit::TempUserData userData;

    const HlsFixture &hls = HlsFixture::shared();
    if (!hls.isValid()) {
        std::fprintf(stderr, "no HLS fixture: %s\n", qPrintable(hls.error()));
        return 1;
    }
    // The generated stream, plus a playlist of 4-second entries that all name one 16 MiB
    // segment, so that throughput rather than request latency is measured.
    QByteArray big(kBigSegmentBytes, '\0');
    for (int i = 0; i < big.size(); i += 188)
        big[i] = 'G';
    QByteArray playlist = "#EXTM3U\n#EXT-X-TARGETDURATION:4\n#EXT-X-PLAYLIST-TYPE:VOD\n";
    for (int i = 0; i < allRounds + 3; ++i)
        playlist += "#EXTINF:4,\nbig" + QByteArray::number(i) + ".ts\n";
    playlist += "#EXT-X-ENDLIST\n";

    FixtureServer origin;
    origin.serveFiles("/hls/", hls.folder());
    origin.on("GET", "/big/index.m3u8", FixtureReply::text(200, playlist, "application/vnd.apple.mpegurl"));
    // The first two answers name segments 0 and 1, so round r names segment r + 2; the odd rounds'
    // segments are held at the origin.
    OriginSends sends;
    FixtureReply paced = FixtureReply::text(200, big, "video/mp2t");
    paced.withPieces({kPieceBytes}, kPieceGapMs);
    origin.on("GET", "/big/paced.ts", paced);
    origin.onPrefix("GET", "/big/big", [&big, &paced, &sends](const testkit::RecordedRequest &request) {
        const int segment = request.path.mid(8).split('.').value(0).toInt();
        if ((segment - 2) % 2 != 1)
            return FixtureReply::text(200, big, "video/mp2t");
        sends.sending(segment, Clock::now() + std::chrono::milliseconds(kOriginHoldMs));
        FixtureReply held = paced;
        return held.withDelay(kOriginHoldMs);
    });
    if (!origin.start())
        return 1;

    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.setStandardOutputFile(QProcess::nullDevice());
    child.start(QCoreApplication::applicationDirPath() + QStringLiteral("/hlsproxy-host"),
                {QStringLiteral("-mainPID=%1").arg(QCoreApplication::applicationPid()),
                 QStringLiteral("-childType=hlsProxy")});
    if (!child.waitForStarted(5000))
        return 1;
    const int port = PublishedPort(child.processId());
    if (port == 0) {
        std::fprintf(stderr, "the proxy published no port\n");
        return 1;
    }

    QNetworkAccessManager network;
    const QUrl control(QStringLiteral("http://127.0.0.1:%1/hls_proxy_manager?action=start&sessionId=bench&originAddress=%2")
                           .arg(port)
                           .arg(QString::fromLatin1(QUrl::toPercentEncoding(origin.url(QStringLiteral("/big/index.m3u8"))))));
    const QJsonObject started = QJsonDocument::fromJson(Fetch(network, control, false).body).object();
    if (started.value("code").toInt(-1) != 0) {
        std::fprintf(stderr, "start failed: %s\n", qPrintable(started.value("message").toString()));
        return 1;
    }
    const QUrl session(started.value("proxyAddress").toString());
    // Not measured: the first answer, and the second, whose segment was prepared inside the
    // window that the first answer opened.
    if (!Fetch(network, session, true).ok)
        return 1;
    Pause(kDirectWindowMs);
    if (!Fetch(network, session, true).ok)
        return 1;
    Pause(kAnswerGapMs);

    std::vector<double> ratios;
    std::vector<double> proxied;
    std::vector<double> direct;
    std::vector<double> passRatios;
    std::vector<double> passProxied;
    std::vector<double> passDirect;
    std::vector<double> passWaitMs;
    std::vector<double> passFirstByteMs;
    std::vector<double> playlistProxy;
    std::vector<double> playlistOrigin;
    int throughProxy = 0;
    int askedEarly = 0;
    for (int round = 0; round < allRounds; ++round) {
        const bool passThrough = round % 2 == 1;
        QElapsedTimer sinceAnswer;
        sinceAnswer.start();
        const Fetched answer = Fetch(network, session, true);
        const Fetched originList = Fetch(network, QUrl(origin.url(QStringLiteral("/big/index.m3u8"))), false);
        if (!answer.ok || !originList.ok)
            return 1;
        if (!passThrough) {
            playlistProxy.push_back(answer.ns / 1e6);
            playlistOrigin.push_back(originList.ns / 1e6);
        }
        const QUrl segment(QString::fromUtf8(answer.body.split('\n').value(6)));
        throughProxy += segment.port() == port;
        const Fetched viaProxy = Fetch(network, segment, true);
        const QString directPath = passThrough ? QStringLiteral("/big/paced.ts") : QStringLiteral("/big/big0.ts");
        const Fetched straight = Fetch(network, QUrl(origin.url(directPath)), false);
        if (!viaProxy.ok || !straight.ok || viaProxy.body.size() != big.size() || straight.body.size() != big.size()) {
            std::fprintf(stderr, "segment fetch failed in round %d\n", round);
            return 1;
        }
        const double directRate = big.size() / (straight.ns / 1e9);
        if (passThrough) {
            // From the moment the origin begins to send: what a player gets of a segment that
            // reaches it only through the proxy's own fetch.
            Clock::time_point sent;
            if (!sends.at(round + 2, &sent)) {
                std::fprintf(stderr, "the proxy never fetched segment %d\n", round + 2);
                return 1;
            }
            askedEarly += viaProxy.asked < sent;
            const Clock::time_point from = std::max(sent, viaProxy.asked);
            const double ns = std::chrono::duration<double, std::nano>(viaProxy.done - from).count();
            const double proxyRate = big.size() / (ns / 1e9);
            passProxied.push_back(proxyRate / 1e6);
            passDirect.push_back(directRate / 1e6);
            passRatios.push_back(proxyRate / directRate);
            passWaitMs.push_back(std::chrono::duration<double, std::milli>(sent - viaProxy.asked).count());
            passFirstByteMs.push_back(std::chrono::duration<double, std::milli>(viaProxy.firstByte - from).count());
        } else {
            const double proxyRate = big.size() / (viaProxy.ns / 1e9);
            proxied.push_back(proxyRate / 1e6);
            direct.push_back(directRate / 1e6);
            ratios.push_back(proxyRate / directRate);
        }
        Pause(kAnswerGapMs - static_cast<int>(sinceAnswer.elapsed()));
    }
    child.kill();
    child.waitForFinished(5000);

    const double addedMs = Median(playlistProxy) - Median(playlistOrigin);
    std::printf("rounds: %d of each kind (segments served by a local segment proxy: %d of %d)\n", rounds, throughProxy,
                allRounds);
    std::printf("throughput MB/s, held segment: proxy median %.1f, direct median %.1f\n", Median(proxied),
                Median(direct));
    std::printf("throughput MB/s, passed through from a paced origin: proxy median %.1f, direct median %.1f\n",
                Median(passProxied), Median(passDirect));
    std::printf("pass-through: the player asked %.0f ms (median) before the origin began to send\n",
                Median(passWaitMs));
    std::printf("playlist: proxy median %.2f ms, origin median %.2f ms\n", Median(playlistProxy),
                Median(playlistOrigin));
    benchkit::Aims aims;
    // Without it the ratio would compare the origin with itself.
    aims.require("every segment went through a segment proxy", throughProxy == allRounds);
    // Otherwise the proxy could have held some of the segment before the player asked.
    aims.require("every passed-through segment was asked for before the origin sent it", askedEarly == rounds);
    aims.atLeast("throughput ratio proxy/direct (median of rounds)", Median(ratios), 0.9);
    aims.atLeast("pass-through ratio proxy/direct (median of rounds)", Median(passRatios), 0.9);
    aims.atMost("pass-through first bytes after the origin's, ms (median)", Median(passFirstByteMs), kAimFirstByteMs);
    aims.atMost("playlist added latency, ms", addedMs, kAimAddedPlaylistMs);
    return aims.status();
}
