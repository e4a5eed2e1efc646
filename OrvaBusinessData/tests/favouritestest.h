#pragma once

#include "OrvaBusinessData/common/commandid.h"
#include "OrvaBusinessData/tests/usercentertest.h"
#include "OrvaBusinessData/usercenter/cusercenterfavorite.h"

#include <QUrlQuery>
#include <map>

namespace favouritestest {

using namespace usercentertest;

constexpr char kFavList[] = "/openapi/v2/collect/records";
constexpr char kFavOne[] = "/openapi/v2/collect/record";
constexpr char kAlbum[] = "/album";
constexpr char kVideoInfo[] = "/videoinfo";

// The favourites against the real store and a loopback record service, with album and
// video-information doubles. Album answers are kept for the whole process, so every set id a
// test uses is made its own with set().
class FavouritesTest : public UserCenterTest
{
protected:
    void SetUp() override
    {
        UserCenterTest::SetUp();
        if (HasFatalFailure())
            return;
        configureMain(QJsonObject{{"default_protocol", "http"},
                                  {"ravo_video_info", server.url(kVideoInfo)},
                                  {"player_get_videoalbuminfo_byvmsid", server.url(kAlbum)}});
        ASSERT_TRUE(real->createFavoriteTable());
        server.on("GET", kAlbum, [this](const testkit::RecordedRequest &r) { return albumReply(r); });
        server.on("GET", kVideoInfo, [this](const testkit::RecordedRequest &r) { return videoInfoReply(r); });
        serveFavourites(QJsonArray());
        answerAdds(R"({"code":"0","data":{"id":"F-new"}})");
    }

    // A set id of this test alone.
    static std::string set(const std::string &name)
    {
        return name + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name();
    }

    // The album kind ("cs") the album double gives a set; "fail" answers 500.
    void album(const std::string &setId, const std::string &kind)
    {
        std::lock_guard<std::mutex> lock(m_doublesLock);
        m_albums[setId] = kind;
    }
    int albumRequests(const std::string &setId)
    {
        std::lock_guard<std::mutex> lock(m_doublesLock);
        return m_albumAsked[setId];
    }
    // What the video-information double answers for a video.
    void videoInfo(const std::string &id, const std::string &img, const std::string &url)
    {
        std::lock_guard<std::mutex> lock(m_doublesLock);
        m_videos[id] = {img, url};
    }

    void serveFavourites(const QJsonArray &rows)
    {
        serveFavouriteList(QJsonDocument(QJsonObject{{"code", "0"}, {"data", QJsonObject{{"rows", rows}}}})
                               .toJson(QJsonDocument::Compact));
    }
    void serveFavouriteList(const QByteArray &body)
    {
        server.on("GET", kFavList, testkit::FixtureReply::json(200, body));
    }
    void answerAdds(const QByteArray &body) { server.on("PUT", kFavOne, testkit::FixtureReply::json(200, body)); }

    CUserCenterFavorite &favourites()
    {
        if (!factory)
            makeFactory();
        return *static_cast<CUserCenterFavorite *>(factory->createUsercenterItem(UserCenter_Favorite));
    }
    // A new factory on the same store, as after a restart.
    CUserCenterFavorite &restart()
    {
        factory.reset();
        makeFactory();
        return favourites();
    }

    CommandResult runFav(unsigned long long cmd, const Poco::DynamicStruct &params = {})
    {
        InputMessage message(cmd, params, InputMessage::UserCenter);
        CommandResult result(new Poco::JSON::Object());
        favourites().handleMessage(message, result);
        return result;
    }
    CommandResult listPage(const Poco::Dynamic::Var &type, const Poco::Dynamic::Var &page,
                           const Poco::Dynamic::Var &size)
    {
        Poco::DynamicStruct params;
        params.insert("type", type);
        params.insert("currentPageNum", page);
        params.insert("currentPageSize", size);
        return runFav(cmd::OnReqFavor, params);
    }
    CommandResult addFav(const std::string &record)
    {
        Poco::DynamicStruct params;
        params.insert("record", record);
        return runFav(cmd::OnAddFavor, params);
    }
    CommandResult deleteFav(const std::string &id, const std::string &setId, const Poco::Dynamic::Var &type)
    {
        Poco::DynamicStruct params;
        params.insert("id", id);
        params.insert("vsetId", setId);
        params.insert("type", type);
        return runFav(cmd::OnDelOneFavor, params);
    }
    static std::int64_t number(const CommandResult &result, const char *key)
    {
        return result->has(key) ? result->getValue<Poco::Int64>(key) : -999;
    }

    // A favourite as the page's add request carries it.
    static std::string uiFavourite(const QString &vid, const QJsonValue &type, const QString &title,
                                   const QJsonObject &extra = QJsonObject())
    {
        QJsonObject record{{"vid", vid}, {"vsId", ""}, {"title", title}, {"playUrl", "play-" + vid}, {"type", type}};
        for (auto it = extra.begin(); it != extra.end(); ++it)
            record.insert(it.key(), it.value());
        return QJsonDocument(record).toJson(QJsonDocument::Compact).toStdString();
    }

    // A favourite filed straight into the item, past the add request's look-ups.
    static FavoriteData record(const std::string &id, std::int64_t type, std::int32_t vodType = 2,
                               const std::string &setId = std::string())
    {
        FavoriteData data;
        data.id = id;
        data.setId = setId;
        data.title = "T " + id;
        data.playAddress = "play-" + id;
        data.type = type;
        data.vodType = vodType;
        return data;
    }
    bool file(FavoriteData data)
    {
        int listType = 0;
        int pages = 0;
        return favourites().AddOneRecord(data, listType, pages);
    }

    static std::string ids(const std::vector<FavoriteData> &list)
    {
        std::string out;
        for (const FavoriteData &e : list)
            out += (out.empty() ? "" : ",") + e.id;
        return out;
    }
    std::vector<FavoriteData> storedRows()
    {
        std::vector<std::shared_ptr<FavoriteData>> rows;
        real->selectAllFavoriteData(rows);
        std::vector<FavoriteData> out;
        for (const auto &row : rows)
            out.push_back(*row);
        return out;
    }

    // The requests of one method, in order.
    QList<testkit::RecordedRequest> writes(const QByteArray &method) const
    {
        QList<testkit::RecordedRequest> found;
        for (const testkit::RecordedRequest &r : server.requests())
            if (r.method == method)
                found.append(r);
        return found;
    }

    // Waits until the favourites' orders and fetches are done.
    bool settleFav(int requests = -1)
    {
        if (requests >= 0 && !server.waitForRequests(requests, 12000))
            return false;
        return testkit::waitUntil([&] { return factory->worker().idle() && !favourites().fetchRunning(); },
                                  12000);
    }

private:
    testkit::FixtureReply albumReply(const testkit::RecordedRequest &request)
    {
        const std::string id = request.queryValue(QStringLiteral("id")).toStdString();
        std::lock_guard<std::mutex> lock(m_doublesLock);
        ++m_albumAsked[id];
        const auto it = m_albums.find(id);
        if (it == m_albums.end() || it->second == "fail")
            return testkit::FixtureReply::text(500, "");
        const QJsonObject data{{"cs", QString::fromStdString(it->second)},
                               {"title", QString::fromStdString("Album " + id)},
                               {"image", QString::fromStdString("img-" + id)}};
        return testkit::FixtureReply::json(200, QJsonDocument(QJsonObject{{"data", data}}).toJson());
    }
    testkit::FixtureReply videoInfoReply(const testkit::RecordedRequest &request)
    {
        const std::string id = request.queryValue(QStringLiteral("guid")).toStdString();
        std::lock_guard<std::mutex> lock(m_doublesLock);
        const auto it = m_videos.find(id);
        if (it == m_videos.end())
            return testkit::FixtureReply::text(404, "");
        return testkit::FixtureReply::json(
            200, QJsonDocument(QJsonObject{{"img", QString::fromStdString(it->second.first)},
                                           {"url", QString::fromStdString(it->second.second)}})
                     .toJson());
    }

    std::mutex m_doublesLock;
    std::map<std::string, std::string> m_albums;
    std::map<std::string, int> m_albumAsked;
    std::map<std::string, std::pair<std::string, std::string>> m_videos;
};

} // namespace favouritestest
