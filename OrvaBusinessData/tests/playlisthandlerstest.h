/*
 * Runs the play-list handlers of the group-0 object without the user's real data and, unless asked
 * for, without the real play pipeline. A test fills the user data double, sends a command through
 * the fixture and then reads the probe's hand-overs or the replies in the store. The fixture
 * builds the probe on the inherited store, initialises it and only then gives it the double. Both
 * stay reachable from the test, so their contents can be changed between requests.
 */
#pragma once

#include "OrvaBusinessData/playlistadvert/iplaylistuserdata.h"
#include "OrvaBusinessData/tests/playrequestfixture.h"
#include "TestKit/logcapture.h"

#include <QJsonArray>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>

namespace listtest {

// The user's history, favourites and downloads as the test sets them; counts what it is asked.
class UserDataDouble : public IPlaylistUserData
{
public:
    // Maps a video id to its record as raw text, so a test can also store something that does not
    // parse.
    std::map<std::string, std::string> history;
    // No value and an empty vector are different answers, and a test can give either; no value is
    // the default.
    std::optional<std::vector<FavoriteData>> columns;
    std::optional<std::vector<FavoriteData>> sets;
    std::vector<std::string> tasks;
    std::set<std::string> waiting;
    // Affects the history and the download list only; favourites and the waiting check answer as
    // usual.
    bool throws = false;

    std::vector<std::string> historyAsked;
    int walks = 0;
    int waitAsked = 0;

    std::string historyRecord(const std::string &id) override
    {
        // Throws before the id is noted, so a failed lookup leaves no trace in historyAsked. In
        // downloadTaskIds, walks stays unchanged for the same reason.
        if (throws)
            throw std::runtime_error("history");
        historyAsked.push_back(id);
        const auto it = history.find(id);
        return it == history.end() ? std::string() : it->second;
    }
    std::optional<std::vector<FavoriteData>> favouriteList(int kind) override
    {
        if (kind == ColumnFavourites)
            return columns;
        if (kind == SetFavourites)
            return sets;
        return std::nullopt;
    }
    std::vector<std::string> downloadTaskIds() override
    {
        if (throws)
            throw std::runtime_error("downloads");
        ++walks;
        return tasks;
    }
    bool isWaitingDownload(const std::string &videoId) override
    {
        ++waitAsked;
        return waiting.count(videoId) > 0;
    }
};

// What reached the play pipeline.
struct HandOver
{
    // The command is kept with the text so that a test can tell which page a play came from.
    unsigned long long cmd;
    std::string media;
    std::string sessionKey;
};

// The group-0 object with its hand-over recorded; `forward` lets the real pipeline run too.
class HandOverProbe : public OrvaPlayListAdvertData
{
public:
    using OrvaPlayListAdvertData::OrvaPlayListAdvertData;

    // While false, a hand-over is recorded and reported as successful, and the pipeline adds no
    // events to the store.
    bool forward = false;
    std::vector<HandOver> handOvers;

    std::string sessionType() const { return playSessionType; }
    void setSessionType(const std::string &type) { playSessionType = type; }

protected:
    bool handOverPlay(InputMessage &message, CommandResult &result, const QString &mediaText,
                      const std::string &sessionKey) override
    {
        // Recorded before the real pipeline runs, so the entry is there whatever the pipeline does
        // next. The text is stored as UTF-8 and can be compared byte for byte with what the page
        // sent.
        handOvers.push_back({message.cmd, mediaText.toUtf8().toStdString(), sessionKey});
        return forward ? OrvaPlayListAdvertData::handOverPlay(message, result, mediaText, sessionKey) : true;
    }
};

// The group-0 object against the records' loopback service, with the user data double.
class PlaylistHandlersTest : public playtest::PlayRequestTest
{
protected:
    void SetUp() override
    {
        // The base comes first, since the probe is built on what it sets up. ASSERT ends the
        // set-up when Init fails, before anything else is done with the probe.
        PlayRequestTest::SetUp();
        probe = std::make_unique<HandOverProbe>(&store);
        ASSERT_TRUE(probe->Init());
        probe->setAdvertDeadline(std::chrono::milliseconds(400));
        // Shared ownership lets the test keep changing the double after the probe has received it.
        userData = std::make_shared<UserDataDouble>();
        probe->setPlaylistUserDataForTest(userData);
    }

    void TearDown() override
    {
        // The probe holds a pointer to the store, so it goes before the base takes its own things
        // down.
        probe.reset();
        PlayRequestTest::TearDown();
    }

    void send(unsigned long long cmd, const Poco::DynamicStruct &params)
    {
        InputMessage message(cmd, params);
        probe->dispatchTask(message);
    }

    // The only reply stored, compact with keys in byte order; "" when there is not exactly one.
    std::string onlyReply(unsigned long long cmd)
    {
        const std::vector<playtest::RecordingStore::Event> events = store.events();
        EXPECT_EQ(events.size(), 1u);
        // The EXPECT above reports a wrong count but does not stop, so this return keeps front()
        // from being called on an empty vector.
        if (events.size() != 1)
            return std::string();
        EXPECT_EQ(events.front().cmd, cmd);
        return stringify(events.front().result);
    }

    QJsonObject replyObject(unsigned long long cmd) { return object(onlyReply(cmd)); }

    // Queries sent to the set list, as sent.
    QStringList setQueries() const
    {
        QStringList queries;
        for (const testkit::RecordedRequest &request : requestsTo(recordtest::routes::kSets))
            queries << QString::fromLatin1(request.rawQuery);
        return queries;
    }

    // A set-list answer with `count` videos V1..Vn.
    static QByteArray setAnswer(int count, const char *kind, int total)
    {
        QJsonArray videos;
        for (int i = 1; i <= count; ++i) {
            const QString n = QString::number(i);
            videos.append(QJsonObject{{"guid", "V" + n}, {"title", "t" + n}, {"brief", "b" + n},
                                      {"image", "i" + n}, {"url", "u" + n}});
        }
        const QJsonObject data{{"title", "Set"}, {"image", "set.jpg"}, {"total", total}, {"cs", kind},
                               {"list", videos}};
        return QJsonDocument(QJsonObject{{"data", data}}).toJson(QJsonDocument::Compact);
    }

    static QJsonArray listOf(const QJsonObject &reply, const char *key)
    {
        // The reply carries the list as JSON text inside a string, so it is parsed a second time.
        // A missing key, a value that is not a string or a broken text gives an empty array.
        return QJsonDocument::fromJson(reply.value(QLatin1String(key)).toString().toUtf8()).array();
    }

    std::unique_ptr<HandOverProbe> probe;
    std::shared_ptr<UserDataDouble> userData;
};

} // namespace listtest
