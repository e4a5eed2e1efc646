#include "OrvaBusinessData/tests/recordfixture.h"

#include "Common/base/comcode.h"
#include "Common/nettool/comnettool.h"
#include "OrvaBusinessData/videorecord/cvodvideodata.h"

#include <functional>
#include <memory>
#include <thread>

using recordtest::RecordTest;
using namespace recordtest::routes;
using testkit::FixtureReply;
using testkit::RecordedRequest;

namespace {

class VodLookups : public RecordTest
{
protected:
    // Answers the path with the replies in turn, the last one from then on.
    void answerInTurn(const QByteArray &path, const QList<QByteArray> &replies)
    {
        auto next = std::make_shared<std::atomic<int>>(0);
        server.on("GET", path, [replies, next](const RecordedRequest &) {
            const int index = std::min(next->fetch_add(1), static_cast<int>(replies.size()) - 1);
            return FixtureReply::json(200, replies.at(index));
        });
    }

    QStringList queries() const
    {
        QStringList out;
        for (const RecordedRequest &request : server.requests())
            out << QString::fromUtf8(request.path + "?" + request.rawQuery);
        return out;
    }

    static std::string failure(bool ok, const KtVideo &record)
    {
        return ok ? "true" : "false/" + record.getErrorInfo().getErrCode().toStdString();
    }
};

} // namespace

TEST_F(VodLookups, EachLookUpAsksAndAnswersByItsRules)
{
    const std::string utdid = ComCode::getMd5(ComNetTool::GetMacAddress());
    const QByteArray video = R"({"guid":"G1","fc":"F","sc":"S","title":"T"})";
    struct Case
    {
        const char *name;
        QList<QPair<QByteArray, QList<QByteArray>>> routes;
        std::function<std::string(CVodVideoData &)> call;
        std::string expected;
        QStringList queries;
    };
    const Case cases[] = {
        {"first video: empty list twice",
         {{kSets, {R"({"data":{"list":[]}})"}}},
         [](CVodVideoData &r) { return failure(r.getFirstVodInfoFromPlayList("S1"), r); },
         "false/M-4009",
         {kSets + "?id=S1&serviceId=roveda", kSets + "?id=S1&mode=1&serviceId=roveda"}},
        {"first video: second answer empty",
         {{kSets, {R"({"data":{"list":[]}})", ""}}},
         [](CVodVideoData &r) { return failure(r.getFirstVodInfoFromPlayList("S1"), r); },
         "false/M-4008",
         {kSets + "?id=S1&serviceId=roveda", kSets + "?id=S1&mode=1&serviceId=roveda"}},
        {"first video: no list, kind still taken",
         {{kSets, {R"({"data":{"cs":"1"}})"}}},
         [](CVodVideoData &r) {
             const std::string outcome = failure(r.getFirstVodInfoFromPlayList("S1"), r);
             return outcome + "/" + r.getVSetType();
         },
         "false/M-4010/1",
         {kSets + "?id=S1&serviceId=roveda"}},
        {"first video: not json leaves the error alone",
         {{kSets, {"<html>"}}},
         [](CVodVideoData &r) {
             const std::string outcome = failure(r.getFirstVodInfoFromPlayList("a&b"), r);
             return outcome + "/" + r.getErrorInfo().getErrCode().toStdString();
         },
         "false/" + OrvaError().getErrCode().toStdString() + "/" + OrvaError().getErrCode().toStdString(),
         {kSets + "?id=a%26b&serviceId=roveda"}},
        {"video set: nothing to ask for",
         {},
         [](CVodVideoData &r) { return r.getVSetInfo("", "1", "20"); },
         "",
         {}},
        {"video set: the record's own set, second mode",
         {{kSets, {R"({"data":{"list":[]}})", R"({"data":{"list":[],"cs":"0"}})"}}},
         [](CVodVideoData &r) {
             r.setVSetId("S2");
             const std::string page = r.getVSetInfo("", "1", "20");
             return page + "/" + r.getVSetType();
         },
         R"({"data":{"list":[],"cs":"0"}}/0)",
         {kSets + "?id=S2&n=20&p=1&serviceId=roveda", kSets + "?id=S2&mode=1&n=20&p=1&serviceId=roveda"}},
        {"video set: no kind",
         {{kSets, {R"({"data":{"list":[{"guid":"G"}]}})"}}},
         [](CVodVideoData &r) { return r.getVSetInfo("S 3", "2", "5"); },
         "",
         {kSets + "?id=S%203&n=5&p=2&serviceId=roveda"}},
        {"first guid from a given page",
         {},
         [](CVodVideoData &r) {
             const std::string guid = r.getFirstVideoInfoByVsetId("S1", R"({"data":{"list":[{"guid":"G7"}]}})");
             return guid + "/" + r.getMediaId();
         },
         "G7/G7",
         {}},
        {"first guid missing",
         {},
         [](CVodVideoData &r) { return r.getFirstVideoInfoByVsetId("S1", R"({"data":{"list":[{"title":"x"}]}})"); },
         "",
         {}},
        {"first guid fetched",
         {{kSets, {R"({"data":{"cs":"0","list":[{"guid":"G8"}]}})"}}},
         [](CVodVideoData &r) { return r.getFirstVideoInfoByVsetId("S4", ""); },
         "G8",
         {kSets + "?id=S4&n=20&p=1&serviceId=roveda"}},
        {"album asked once",
         {{kAlbum, {R"({"data":{"title":"Album","cs":"1","ep_count":"12"}})"}}},
         [](CVodVideoData &r) {
             r.getAlbumInfoByVmsId("table-album&1");
             CVodVideoData second(nullptr);
             const bool same = second.getAlbumInfoByVmsId("table-album&1") == r.getAlbumInfoByVmsId("table-album&1");
             return std::string(same ? "same/" : "differs/") + second.getAlbumTitle() + "/" + second.getVSetType() + "/"
                    + std::to_string(second.getVideoSetCount());
         },
         "same/Album/1/12",
         {kAlbum + "?id=table-album%261&serviceId=roveda"}},
        {"album without count",
         {{kAlbum, {R"({"data":{"title":"A"}})"}}},
         [](CVodVideoData &r) {
             r.getAlbumInfoByVmsId("table-album-2");
             return std::to_string(r.getVideoSetCount());
         },
         "0",
         {kAlbum + "?id=table-album-2&serviceId=roveda"}},
        {"self-built set",
         {{kSelfBuilt, {"[1,2]"}}},
         [](CVodVideoData &r) { return r.getCustomizeVsetInfo("C&D"); },
         "[1,2]",
         {kSelfBuilt + "?n=10&p=1&videoSetContentId=C%26D"}},
        {"self-built set not json",
         {{kSelfBuilt, {"<html>"}}},
         [](CVodVideoData &r) { return r.getCustomizeVsetInfo("C1"); },
         "",
         {kSelfBuilt + "?n=10&p=1&videoSetContentId=C1"}},
        {"video information",
         {{kInfo, {video}}},
         [](CVodVideoData &r) {
             const CVodVideoData::VodInfo info = r.getVodInfoByGuid("G1");
             return std::string(info.ok ? "ok/" : "failed/") + info.text + "/" + info.object.value("title").toString().toStdString();
         },
         std::string("ok/") + video.toStdString() + "/T",
         {kInfo + "?guid=G1&serviceId=roveda"}},
        {"video information with an error code inside",
         {{kInfo, {R"({"title":"has errcode in it"})"}}},
         [](CVodVideoData &r) { return r.getVodInfoByGuid("G&1").ok ? "ok" : "failed"; },
         "failed",
         {kInfo + "?guid=G%261&serviceId=roveda"}},
        {"recommendations fetch the video information",
         {{kInfo, {video}}, {kRecommend, {"[]"}}},
         [](CVodVideoData &r) {
             std::string information;
             const std::string recommended = r.getRecommendProgram("G1", information);
             return recommended + "/" + information;
         },
         "[]/" + video.toStdString(),
         {kInfo + "?guid=G1&serviceId=roveda",
          kRecommend + "?fc=F&guid=G1&sc=S&serviceId=roveda&type=0&utdid=" + QByteArray::fromStdString(utdid)}},
        {"recommendations without categories",
         {{kRecommend, {"[]"}}},
         [](CVodVideoData &r) {
             std::string information = R"({"fc":"","sc":"S"})";
             std::string missing = R"({"fc":"F"})";
             const std::string empty = r.getRecommendProgram("G1", information);
             return empty + "/" + r.getRecommendProgram("G1", missing);
         },
         "/",
         {}},
        {"recommendations when the information fails",
         {{kInfo, {""}}},
         [](CVodVideoData &r) {
             std::string information;
             const std::string recommended = r.getRecommendProgram("G1", information);
             return recommended + "/" + information;
         },
         "/",
         {kInfo + "?guid=G1&serviceId=roveda"}},
        {"programme videos of the record",
         {{kByPid, {"{}"}}},
         [](CVodVideoData &r) {
             r.setMediaId("V 1");
             return r.getVideoListByPid("");
         },
         "{}",
         {kByPid + "?guid=V%201&n=20&p=1&serviceId=roveda&sort=desc"}},
        {"programme videos without any id",
         {},
         [](CVodVideoData &r) { return r.getVideoListByPid(""); },
         "",
         {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        server.clearRoutes();
        server.clearRequests();
        for (const auto &route : c.routes)
            answerInTurn(route.first, route.second);
        CVodVideoData record(nullptr);
        EXPECT_EQ(c.call(record), c.expected);
        EXPECT_EQ(queries(), c.queries);
    }
}

TEST_F(VodLookups, FirstVideoOfASetFillsTheRecord)
{
    answer(kSets, R"({"data":{"cs":"0","list":[{"guid":"G1","title":"","ad":"0","fc":"F","sc":"S","url":"u",)"
                  R"("album_id":"AL","image":"i","vip_flag":3,"length":"00:01:00"},{"guid":"G2"}]}})");
    CVodVideoData record(nullptr);
    record.setMediaTitle("old");
    ASSERT_TRUE(record.setPlayerData(QJsonObject{{"vsetId", "S1"}, {"adid", "A"}}));
    EXPECT_EQ(record.getMediaId(), "G1");
    EXPECT_EQ(record.getMediaTitle(), "");
    EXPECT_EQ(record.getAdid(), "0");
    EXPECT_EQ(record.getFc(), "F");
    EXPECT_EQ(record.getSharedUrl(), "u");
    EXPECT_EQ(record.getVide(), "AL");
    EXPECT_EQ(record.getImg(), "i");
    EXPECT_EQ(record.getVipFlagStatus(), 3);
    EXPECT_EQ(record.getVideoDuration(), 60);
    EXPECT_EQ(record.getVSetType(), "0");
    // The set answered for the video: no video-information request follows.
    EXPECT_EQ(server.requestCount(), 1);

    answer(kSets, R"({"data":{"list":[]}})");
    CVodVideoData failing(nullptr);
    EXPECT_FALSE(failing.setPlayerData(QJsonObject{{"vsetId", "S1"}}));
    EXPECT_EQ(failing.getErrorInfo().getErrType(), ORVA_ERR_META_VOD_LIST_EMPTY);
}

TEST_F(VodLookups, UnusableAlbumAnswersAreAskedForAgain)
{
    const QList<QPair<QByteArray, std::string>> cases = {
        {"<html>", "retry-not-json"},
        {"", "retry-empty"},
        {R"({"data":"text"})", "retry-no-object"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.second);
        server.clearRequests();
        answer(kAlbum, c.first);
        CVodVideoData record(nullptr);
        EXPECT_EQ(record.getAlbumInfoByVmsId(c.second), "");
        answer(kAlbum, R"({"data":{"title":"Later","ep_count":3}})");
        EXPECT_FALSE(record.getAlbumInfoByVmsId(c.second).empty());
        EXPECT_EQ(record.getAlbumTitle(), "Later");
        EXPECT_EQ(record.getVideoSetCount(), 3);
        EXPECT_EQ(countOf(kAlbum), 2);
    }
}

TEST_F(VodLookups, AlbumsForManyThreadsEachGetTheirOwn)
{
    server.on("GET", kAlbum, [](const RecordedRequest &request) {
        const QString id = request.queryValue("id");
        return FixtureReply::json(200, QString(R"({"data":{"title":"T-%1","cs":"0","ep_count":%2}})")
                                           .arg(id)
                                           .arg(id.section('-', -1))
                                           .toUtf8());
    });
    constexpr int kThreads = 8;
    constexpr int kIds = 16;
    std::vector<int> wrong(kThreads, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t, &wrong] {
            for (int i = 0; i < kIds; ++i) {
                const int n = (i + t * 3) % kIds + 1;
                const std::string id = "parallel-" + std::to_string(n);
                CVodVideoData record(nullptr);
                record.getAlbumInfoByVmsId(id);
                if (record.getAlbumTitle() != "T-" + id || record.getVideoSetCount() != n)
                    ++wrong[t];
            }
        });
    }
    for (std::thread &thread : threads)
        thread.join();
    for (int t = 0; t < kThreads; ++t)
        EXPECT_EQ(wrong[t], 0) << "thread " << t;
    EXPECT_GE(countOf(kAlbum), kIds);
    EXPECT_LE(countOf(kAlbum), kThreads * kIds);

    // Every id is known now.
    server.clearRequests();
    CVodVideoData record(nullptr);
    record.getAlbumInfoByVmsId("parallel-5");
    EXPECT_EQ(record.getAlbumTitle(), "T-parallel-5");
    EXPECT_EQ(server.requestCount(), 0);
}
