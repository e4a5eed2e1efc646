// Sequential GETs to the loopback fixture server: the library's transport against a bare
// libcurl loop doing the same work (a fresh easy handle per request), in the same run.
//   httpget_bench [requests=1000] [rounds=3]

#include "Common/nettool/comnettool.h"

#include "TestKit/fixtureserver.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <curl/curl.h>
#include <string>
#include <vector>

namespace {

void quiet(QtMsgType, const QMessageLogContext &, const QString &) {}

size_t collect(char *data, size_t size, size_t count, void *target)
{
    static_cast<std::string *>(target)->append(data, size * count);
    return size * count;
}

double bareCurl(const std::string &url, int requests, size_t &bytes)
{
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < requests; ++i) {
        CURL *curl = curl_easy_init();
        std::string body;
        curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
        curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(curl, CURLOPT_TIMEOUT, 10L);
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, collect);
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
        curl_easy_perform(curl);
        curl_easy_cleanup(curl);
        bytes += body.size();
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double library(const std::string &url, int requests, size_t &bytes)
{
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < requests; ++i)
        bytes += ComNetTool::GetHttpInfo(url, "GET", 10, "").size();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

} // namespace

int main(int argc, char **argv)
{
    // The transport reads the settings; keep this run's user data out of the real home.
    QTemporaryDir home;
    qputenv("HOME", home.path().toLocal8Bit());
    qputenv("XDG_DATA_HOME", (home.path() + "/.local/share").toLocal8Bit());
    QCoreApplication app(argc, argv);
    const int requests = argc > 1 ? std::max(1, atoi(argv[1])) : 1000;
    const int rounds = argc > 2 ? std::max(1, atoi(argv[2])) : 3;
    // The application's log filters these keyed lines; printing them would time the terminal.
    qInstallMessageHandler(quiet);
    curl_global_init(CURL_GLOBAL_ALL); // the bare path's own; the library opens its libcurl itself

    testkit::FixtureServer server;
    server.on("GET", "/config", testkit::FixtureReply::json(200, QByteArray(1024, ' ').prepend("{\"ok\":1}")));
    if (!server.start()) {
        std::fprintf(stderr, "fixture server did not start\n");
        return 1;
    }
    const std::string url = server.url("/config").toStdString();

    std::vector<double> bare, ours;
    size_t bareBytes = 0, ourBytes = 0;
    library(url, 20, ourBytes); // warm-up of both paths
    bareCurl(url, 20, bareBytes);
    for (int round = 0; round < rounds; ++round) {
        bare.push_back(bareCurl(url, requests, bareBytes));
        ours.push_back(library(url, requests, ourBytes));
    }
    std::sort(bare.begin(), bare.end());
    std::sort(ours.begin(), ours.end());
    const double bareMedian = bare[bare.size() / 2], ourMedian = ours[ours.size() / 2];
    std::printf("requests per round: %d, rounds: %d (median shown)\n", requests, rounds);
    std::printf("bare libcurl:           %8.3f s  %8.1f us/request\n", bareMedian, bareMedian / requests * 1e6);
    std::printf("ComNetTool::GetHttpInfo %8.3f s  %8.1f us/request\n", ourMedian, ourMedian / requests * 1e6);
    std::printf("ratio GetHttpInfo / bare libcurl: %.3f\n", ourMedian / bareMedian);
    if (bareBytes != ourBytes) {
        std::fprintf(stderr, "byte counts differ: %zu vs %zu\n", bareBytes, ourBytes);
        return 1;
    }
    return 0;
}
