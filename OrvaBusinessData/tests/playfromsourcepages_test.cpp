// Play requests of the six source pages: what reaches the pipeline, and the answer when the
// page sent nothing to play.
#include "OrvaBusinessData/common/commandid.h"
#include "OrvaBusinessData/tests/playlisthandlerstest.h"

using listtest::PlaylistHandlersTest;

namespace {

// Ties a page's command to the parameter its media text travels in and to the handler name that
// must show up in the log when that text is missing.
struct Page
{
    unsigned long long cmd;
    const char *mediaKey;
    const char *handler;
};

// Each mediaKey is used twice: as the parameter name put into the request, and as the session type
// the play must carry afterwards. A new source page needs a row here to be covered by the loop in
// the first test.
const Page kPages[] = {
    {cmd::LoadPlaylistFromCatalog, "videocatalogdata", "LoadPlaylistFromCatalog"},
    {cmd::LoadPlatlistFromListInner, "playlistinnerdata", "LoadPlatlistFromListInner"},
    {cmd::LoadPlaylistFromWeb, "playlistwebdata", "LoadPlaylistFromWeb"},
    {cmd::LoadPlaylistFromEPG, "epgvideodata", "LoadPlaylistFromEPG"},
    {cmd::LoadPlaylistFromOrvaService, "orvaservicedata", "LoadPlaylistFromOrvaService"},
    {cmd::LoadPlaylistFromUserCenture, "usercenturedata", "LoadPlaylistFromUserCenture"},
};

// Spacing and non-ASCII text survive only if nothing re-serialises the page's text.
const std::string kMedia = "{ \"videoType\": 2, \"videoId\": \"V1\", \"title\": \"\xe4\xb8\xad a&b\" }";

// Adds a shortcut for the user-center page, whose text may be rewritten on the way because a
// history entry gets its stored position.
class PlayFromSourcePages : public PlaylistHandlersTest
{
protected:
    // The text handed over for one user-center description, or "" when nothing was handed over.
    std::string handedOver(const std::string &media)
    {
        // Earlier hand-overs have to go first, because callers use this helper several times in
        // one test and the count below must be about this request alone. Two or more hand-overs
        // also give "", so a test that needs to know that none happened checks the probe itself.
        probe->handOvers.clear();
        Poco::DynamicStruct params;
        params["usercenturedata"] = media;
        send(cmd::LoadPlaylistFromUserCenture, params);
        return probe->handOvers.size() == 1 ? probe->handOvers.front().media : std::string();
    }
};

} // namespace

TEST_F(PlayFromSourcePages, EachPageHandsItsTextOverOrAnswersUnderItsOwnId)
{
    // Runs every page with and without media and with and without a session id, so six pages make
    // 24 requests against one probe and one store.
    for (const Page &page : kPages) {
        for (const bool withMedia : {true, false}) {
            for (const bool withSession : {true, false}) {
                SCOPED_TRACE(std::string(page.handler) + (withMedia ? " media" : " no media")
                             + (withSession ? " session" : " no session"));
                // The probe and store live for the whole test, so each round starts by emptying
                // them. The session type is set to "earlier", a value no page uses, so that a
                // request which leaves it alone can be told from one that overwrites it.
                store.clear();
                probe->handOvers.clear();
                probe->setSessionType("earlier");
                Poco::DynamicStruct params;
                // Without media the key is absent altogether rather than present with an empty
                // text. The session id is treated in the same way.
                if (withMedia)
                    params[page.mediaKey] = kMedia;
                if (withSession)
                    params["sessionId"] = "s9";
                // Capturing starts after the reset and right before the request, so the lines
                // counted below come from this round only.
                LogCapture log;
                send(page.cmd, params);

                if (withMedia) {
                    // Has to be an ASSERT: front() on an empty vector is undefined, so the test
                    // must stop here when nothing was handed over.
                    ASSERT_EQ(probe->handOvers.size(), 1u);
                    EXPECT_EQ(probe->handOvers.front().cmd, page.cmd);
                    EXPECT_EQ(probe->handOvers.front().media, kMedia);
                    // A request without a session id still reaches the pipeline, with "" as its
                    // key.
                    EXPECT_EQ(probe->handOvers.front().sessionKey, withSession ? "s9" : "");
                    EXPECT_EQ(probe->sessionType(), page.mediaKey);
                    EXPECT_TRUE(store.events().empty());
                } else {
                    // With nothing to play, the request must stop before the pipeline, leave the
                    // earlier session type in place and store exactly one failure reply under the
                    // page's own command. onlyReply checks both the number of replies and the
                    // command.
                    EXPECT_TRUE(probe->handOvers.empty());
                    EXPECT_EQ(probe->sessionType(), "earlier");
                    EXPECT_EQ(onlyReply(page.cmd), R"({"SUCCESS":0})");
                    const QStringList lines = log.lines().filter("Data is empty");
                    ASSERT_EQ(lines.size(), 1);
                    EXPECT_TRUE(lines.front().contains(page.handler)) << lines.front().toStdString();
                }
            }
        }
    }
}

TEST_F(PlayFromSourcePages, TheLatestPageNamesThePlay)
{
    // Two plays in a row without a reset between them: both are handed over, and the second one's
    // key replaces the first as session type.
    Poco::DynamicStruct epg;
    epg["epgvideodata"] = kMedia;
    send(cmd::LoadPlaylistFromEPG, epg);
    Poco::DynamicStruct web;
    web["playlistwebdata"] = kMedia;
    send(cmd::LoadPlaylistFromWeb, web);
    EXPECT_EQ(probe->sessionType(), "playlistwebdata");
    EXPECT_EQ(probe->handOvers.size(), 2u);
}

TEST_F(PlayFromSourcePages, AHistoryEntryResumesAtItsStoredPosition)
{
    // What the user's history holds for the video and the position that must come out. A record
    // that parses but has no videoStartTime gives 0, while a missing or unreadable record gives no
    // position at all, so the two must not be merged.
    const struct
    {
        const char *record;
        qint64 resumesAt; // -1: the text goes over unchanged
    } records[] = {
        {R"({"videoId":"x","videoStartTime":734})", 734},
        {R"({"videoId":"x"})", 0},
        {nullptr, -1},
        {"not json {", -1},
    };
    const struct
    {
        const char *name;
        // Spliced into the media text as raw JSON, so 2 arrives as a number and "\"2\"" as a
        // string. Only the number counts as a history entry.
        const char *pageType; // JSON of "userPageType"; null: absent
        bool history;
    } pages[] = {{"history", "2", true}, {"favourites", "3", false}, {"type as text", "\"2\"", false},
                 {"no page type", nullptr, false}};

    // Four page types, two video types and four records make 32 rounds. For example, a history
    // entry of type 1 with the 734 record is looked up under DB1 and goes over with lastPlayTime
    // 734 in place of 99.
    for (const auto &page : pages) {
        for (const int videoType : {2, 1}) {
            for (const auto &stored : records) {
                SCOPED_TRACE(std::string(page.name) + " type " + std::to_string(videoType) + " record "
                             + (stored.record ? stored.record : "missing"));
                // A look-back entry is stored under its own key only.
                const std::string key = videoType == 1 ? "DB1" : "M1";
                // Both the stored record and the list of lookups are emptied, since the next round
                // may use the other key or expect no lookup.
                userData->history.clear();
                userData->historyAsked.clear();
                if (stored.record)
                    userData->history[key] = stored.record;
                // The text starts with lastPlayTime 99, which matches neither 734 nor 0, so a
                // replaced position always shows, even when the new one is 0.
                std::string media = R"({"mediaId":"M1","mediaId_in_database":"DB1","lastPlayTime":99,)";
                if (page.pageType)
                    media += std::string(R"("userPageType":)") + page.pageType + ",";
                media += R"("title":"T","videoType":)" + std::to_string(videoType) + "}";

                const std::string sent = handedOver(media);
                // An unchanged text is compared byte for byte. A rewritten one is compared as a
                // parsed object, because key order and spacing may differ after rewriting while
                // every other field must keep its value.
                if (!page.history || stored.resumesAt < 0) {
                    EXPECT_EQ(sent, media);
                } else {
                    QJsonObject expected = object(media);
                    expected.insert("lastPlayTime", stored.resumesAt);
                    EXPECT_EQ(object(sent), expected) << sent;
                }
                // A history page asks once and under a single key, whether or not the record turns
                // out to be usable. The other pages must not ask at all.
                if (page.history)
                    EXPECT_EQ(userData->historyAsked, std::vector<std::string>{key});
                else
                    EXPECT_TRUE(userData->historyAsked.empty());
            }
        }
    }
}

TEST_F(PlayFromSourcePages, AUserCenterTextThatDoesNotParseGoesOverUnchanged)
{
    userData->history["M1"] = R"({"videoStartTime":734})";
    // The second text is valid JSON but an array, so being parseable is not enough: without an
    // object at the top the text must go over as it came.
    for (const std::string &media : {std::string("not json {"), std::string(R"(["userPageType",2])")}) {
        EXPECT_EQ(handedOver(media), media);
    }
}

TEST_F(PlayFromSourcePages, AFailingHistoryLookupIsAnsweredAndHandsNothingOver)
{
    // Makes the history lookup throw a std::runtime_error. send() does not catch it, so the
    // handler has to turn it into a failure reply for this test to get any further.
    userData->throws = true;
    EXPECT_EQ(handedOver(R"({"mediaId":"M1","userPageType":2,"videoType":2})"), "");
    // Needed beside the line above, since handedOver would also return "" after two hand-overs.
    EXPECT_TRUE(probe->handOvers.empty());
    EXPECT_EQ(onlyReply(cmd::LoadPlaylistFromUserCenture), R"({"SUCCESS":0})");
}

TEST_F(PlayFromSourcePages, ACatalogPlayWithoutSessionRunsThePipeline)
{
    // Lets the real hand-over run after it is recorded, so the replies of the pipeline itself land
    // in the store.
    probe->forward = true;
    Poco::DynamicStruct params;
    params["videocatalogdata"] = R"({"videoType":2,"videoId":"V1","fc":"F","sc":"S","sharedUrl":"u","vipFlag":0})";
    send(cmd::LoadPlaylistFromCatalog, params);
    const std::vector<playtest::RecordingStore::Event> events = store.events();
    // Stops the test before events[0] and events[1] are read. The order matters as well: the event
    // with the session type comes before the one that reports success.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].cmd, 2538u);
    EXPECT_EQ(events[0].text("playSessionType"), "videocatalogdata");
    EXPECT_EQ(events[1].cmd, 3152u);
    EXPECT_EQ(events[1].success(), 1);
    // Presence is checked apart from the text, so that a key sent with an empty value is told from
    // a key that was left out.
    EXPECT_TRUE(events[1].has("playSessionKey"));
    EXPECT_EQ(events[1].text("playSessionKey"), "");
}
