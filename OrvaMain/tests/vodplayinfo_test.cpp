/*
 * Hands the media data object JSON descriptions of a video and checks the signals, the stored
 * record and the Statistics entries that result. The address service's answer travels inside the
 * description as text under "videoInfo"; the cases derive it from one good answer by changing or
 * dropping keys. Most cases go through the fixture's play(), and their counts of one after
 * repeated plays rely on it starting with an empty log. Where a case plays twice without a reset,
 * it clears the log itself.
 */
#include "OrvaMain/tests/mediadatafixture.h"

namespace {

using namespace mediadatatest;
using VodPlayInfo = MediaDataTest;

// Drops run before changes, so a key named in both ends up with its changed value. The result is
// text, not an object, because "videoInfo" carries the answer as a string.
QString answerWith(const QJsonObject &changes, const QStringList &drop = {})
{
    QJsonObject a = vodAnswer();
    for (const QString &key : drop)
        a.remove(key);
    for (auto it = changes.begin(); it != changes.end(); ++it)
        a.insert(it.key(), it.value());
    return compact(a);
}

TEST_F(VodPlayInfo, APlayableVideoReachesThePlayer)
{
    play(MediaVideoType_Vod, vodInfo());

    // The whole list is compared, so an extra signal or a different order fails as well. The title
    // is signalled twice: empty at first, then with the answer's own title.
    EXPECT_EQ(log.events, (QStringList{"mediaTitleInfoChanged()", "isMediaSavedChanged(false)",
                                       "sigVideoItemIdChanged(V1001)", "sigCurrentChannel(V1001)",
                                       "mediaTitleInfoChanged(Episode One)", "sigSegmentsChanged(,0)",
                                       "sigPlayMedia"}));
    // Stops the test here on failure, since front() of an empty container is undefined.
    ASSERT_EQ(log.played.size(), 1u);
    const MediaPlayerData &r = log.played.front();
    EXPECT_EQ(r.mediaVideoType, MediaVideoType_Vod);
    EXPECT_EQ(r.vodHlsUrl, "http://127.0.0.1:8080/vod/V1001/master.m3u8?contentid=V1001");
    EXPECT_EQ(r.title, "Episode One");
    EXPECT_EQ(r.videoVsid, "VS7");
    EXPECT_EQ(r.videoSetId, "VS7");
    EXPECT_EQ(r.vide, "A9");
    EXPECT_EQ(r.vodVideoType, 3);
    EXPECT_EQ(r.cdnCode, "DEV");
    EXPECT_EQ(r.playChannel, "KETU");
    EXPECT_EQ(r.columnId, "C01");
    EXPECT_EQ(r.clientSid, "dev-vod-1");
    EXPECT_EQ(r.bitrateType, "AD");
    EXPECT_TRUE(r.isHaveCopyRight);
    EXPECT_EQ(media.getDownLoadType(), 5);
    // The download title is separate from the record's title: it follows "videoSetTitle", as
    // InformationWithoutAnAnswer shows, and stays empty here although the title is "Episode One".
    EXPECT_EQ(media.getDownLoadTitle(), "");
    EXPECT_EQ(media.sourceType(), ComMediaData::SOURCE_VOD);
    // The client id and CDN code from the record are also expected in the memory store.
    EXPECT_EQ(memory("Statistics/client_sid"), "dev-vod-1");
    EXPECT_EQ(memory("Statistics/lastcdnid"), "DEV");
    EXPECT_EQ(memory("Statistics/user_ip"), "10.1.2.3");
    EXPECT_EQ(memory("Statistics/user_name"), "viewer");
}

// Runs one answer per row and expects either a play or one error type with its exact message. A
// missing status is accepted, but the number 1 is not: read as text it is empty, hence "status:,"
// in that row's message.
TEST_F(VodPlayInfo, TheVerdictOfTheAnswer)
{
    // Needed for the expected texts: a message about a missing field lists the fields that are
    // still there, with their values.
    const QString address = vodAnswer().value("hls_url").toString();
    struct Case {
        const char *name;
        QString videoInfo;
        int type; // 0: played
        QString message;
    };
    // For 1006 the message names what remains: without "hls_url" and with public "0" it is " ack:
    // yes public: 0", and an empty address counts as missing. With none of the three left, a fixed
    // text takes its place. "[]" parses but holds no fields, so it gives 1006, while text that
    // does not parse gives 1002.
    const Case cases[] = {
        {"YES with status 1", answerWith({{"ack", "YES"}}), 0, ""},
        {"no status", answerWith({}, {"status"}), 0, ""},
        {"public 0 is no error", answerWith({{"public", "0"}}), 0, ""},
        {"ack no", answerWith({{"ack", "no"}}), 1012, "video exception, status:1, ack:no"},
        {"offline", answerWith({{"status", "2"}}), 1003, "video offline, status:2, ack:yes"},
        {"deleted", answerWith({{"status", "3"}}), 1004, "video delete, status:3, ack:yes"},
        {"does not exist", answerWith({{"status", "4"}}), 1005, "video not exist, status:4, ack:yes"},
        {"numeric status", answerWith({{"status", 1}}), 1012, "video exception, status:, ack:yes"},
        {"no ack", answerWith({}, {"ack"}), 1006, " hls_url: " + address + " public: 1"},
        {"no ack, address or rights", answerWith({}, {"ack", "hls_url", "public"}), 1006,
         "Vdn vod response lack of params"},
        {"no address", answerWith({{"public", "0"}}, {"hls_url"}), 1006, " ack: yes public: 0"},
        {"empty address", answerWith({{"hls_url", ""}}), 1006, " ack: yes public: 1"},
        {"no rights", answerWith({}, {"public"}), 1006, " ack: yes hls_url: " + address},
        {"not JSON", "{\"ack\":\"yes\"", 1002, "Vdn parse error"},
        {"array", "[]", 1006, "Vdn vod response lack of params"},
        {"empty answer", "", 1002, "Vdn parse error"},
        {"answer that is no text", QString(), 1002, "Vdn parse error"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QJsonObject info = vodInfo();
        // A null QString marks the row whose "videoInfo" is a number. QString("") is empty but not
        // null, so the "empty answer" row still goes in as text.
        if (c.videoInfo.isNull())
            info.insert("videoInfo", 12);
        else
            info.insert("videoInfo", c.videoInfo);
        play(MediaVideoType_Vod, info);
        if (c.type == 0) {
            EXPECT_EQ(log.played.size(), 1u);
            EXPECT_TRUE(log.failed.empty() && log.insight.empty());
            continue;
        }
        EXPECT_TRUE(log.played.empty());
        // Offline, deleted and nonexistent videos (1003 to 1005) are reported through a signal of
        // their own. 1002, 1006 and 1012 lie outside that range and take the request failure
        // signal.
        const bool statistics = c.type >= 1003 && c.type <= 1005;
        // Checking the last event also shows that nothing is signalled after the failure.
        EXPECT_EQ(log.events.last(), QString(statistics ? "sigVodPlayerinsightEvent(%1)" : "vodVdnRequestFailed(%1)")
                                         .arg(c.type));
        EXPECT_EQ(log.failure().getErrType(), c.type);
        EXPECT_EQ(log.failure().getErrMsg(), c.message);
    }
}

// Plays a good answer first, so that the record has addresses to lose. The empty fields after the
// refusal then prove a reset, not merely that nothing was ever written.
TEST_F(VodPlayInfo, ARefusalEndsTheAnswerBeforeItsAddresses)
{
    play(MediaVideoType_Vod, vodInfo(vodAnswer()));
    ASSERT_EQ(log.played.size(), 1u);
    // The refused answer carries the same client id and CDN code as the first one. Without these
    // markers a second write of equal values would go unnoticed.
    ComFile::writeMemoryContent("Statistics/client_sid", "earlier");
    ComFile::writeMemoryContent("Statistics/lastcdnid", "earlier");

    QJsonObject refused = vodAnswer();
    // Status "2" refuses the video as offline while "ack" stays "yes". The new title tells the
    // second answer's title apart from the one already stored.
    refused.insert("status", "2");
    refused.insert("title", "Refused Title");
    play(MediaVideoType_Vod, vodInfo(refused));

    EXPECT_EQ(record().vodHlsUrl, "");
    EXPECT_EQ(record().cdnCode, "");
    EXPECT_EQ(record().clientSid, "");
    EXPECT_EQ(memory("Statistics/client_sid"), "earlier");
    EXPECT_EQ(memory("Statistics/lastcdnid"), "earlier");
    EXPECT_FALSE(log.events.join(' ').contains("sigSegmentsChanged"));
    // What comes before the verdict stays.
    EXPECT_EQ(record().title, "Refused Title");
    EXPECT_EQ(record().userIp, "10.1.2.3");
}

// Covers how the answer's default stream and its chapter lists together choose the bitrate. The
// named list wins if it is carried; otherwise the highest of the carried chapters2, chapters3 and
// chapters4 is taken. With none of them carried, a known name decides alone, and "AD" is the
// fallback.
TEST_F(VodPlayInfo, TheStartingBitrate)
{
    const QJsonArray chapter{QJsonObject{{"url", "http://h/0.ts"}, {"duration", 4}}};
    // Example: "chapters2" is named but only "chapters4" is carried, so the result is "SD". With
    // "chapters" named and chapters2 and chapters3 carried, "HD" beats "STD".
    const struct {
        const char *name;
        QJsonValue defaultStream; // null: absent
        QStringList lists;
        const char *expected;
    } cases[] = {
        {"named list carried", "chapters2", {"chapters2", "chapters4"}, "STD"},
        {"named list missing", "chapters2", {"chapters4"}, "SD"},
        {"highest of the three", "chapters", {"chapters2", "chapters3"}, "HD"},
        {"no list carried", "chapters2", {}, "STD"},
        {"nothing named or carried", QJsonValue(), {}, "AD"},
        {"plain list never chosen", QJsonValue(), {"chapters"}, "AD"},
        {"unknown name", "chapters9", {}, "AD"},
    };
    for (const auto &c : cases) {
        // The length is present in each row, so it must come through whichever lists are carried.
        QJsonObject video{{"totalLength", "300"}};
        for (const QString &list : c.lists)
            video.insert(list, chapter);
        // A new answer for each row, so that no default stream or list is left over from the row
        // before.
        QJsonObject answer = vodAnswer();
        answer.insert("video", video);
        if (!c.defaultStream.isNull())
            answer.insert("default_stream", c.defaultStream);
        play(MediaVideoType_Vod, vodInfo(answer));
        ASSERT_EQ(log.played.size(), 1u) << c.name;
        EXPECT_EQ(log.played.front().bitrateType, c.expected) << c.name;
        EXPECT_EQ(log.played.front().videoLength, "300") << c.name;
    }
}

// The marks are signalled as compact JSON text together with the total length as a number.
TEST_F(VodPlayInfo, ChapterMarksGoToTheProgressBar)
{
    QJsonObject answer = vodAnswer();
    answer.insert("video", QJsonObject{{"totalLength", "300"}});
    answer.insert("segments", QJsonArray{QJsonObject{{"start", 60000}, {"title", "one"}}});
    play(MediaVideoType_Vod, vodInfo(answer));
    EXPECT_TRUE(log.events.contains(R"(sigSegmentsChanged([{"start":60000,"title":"one"}],300))"));

    // The answer is kept between the steps and insert() replaces one key, so the length is still
    // 300 here. An empty list is signalled as "[]", unlike the empty text sent for the plain
    // answer.
    answer.insert("segments", QJsonArray());
    play(MediaVideoType_Vod, vodInfo(answer));
    EXPECT_TRUE(log.events.contains("sigSegmentsChanged([],300)"));

    // Replaces the whole "video" object and with it the total length. The signal then says 0,
    // while the record keeps an empty text.
    answer.insert("video", QJsonObject{{"chapters2", QJsonArray()}});
    play(MediaVideoType_Vod, vodInfo(answer));
    EXPECT_TRUE(log.events.contains("sigSegmentsChanged([],0)"));
    EXPECT_EQ(record().videoLength, "");
}

// Separates the title shown from the title stored: a non-empty "videoTitle" keeps the answer's
// title off the display, yet the record takes "Episode One" in all rows. Of a "title" with parts,
// the text before the semicolon is shown.
TEST_F(VodPlayInfo, WhichTitleIsShown)
{
    const QJsonObject answer = vodAnswer(); // titled "Episode One"
    const struct {
        const char *name;
        QJsonObject titles;
        QStringList shown;
    } cases[] = {
        {"a title shows until the answer's", {{"title", "Part A;Part B"}}, {"Part A", "Episode One"}},
        {"a non-empty video title stays", {{"videoTitle", "Chosen"}}, {"Chosen"}},
        {"an empty video title gives way", {{"videoTitle", ""}}, {"", "Episode One"}},
    };
    for (const auto &c : cases) {
        QJsonObject info = vodInfo(answer);
        // Makes sure that only the rows that name a video title have one.
        info.remove("videoTitle");
        for (auto it = c.titles.begin(); it != c.titles.end(); ++it)
            info.insert(it.key(), it.value());
        play(MediaVideoType_Vod, info);
        QStringList shown;
        // "mediaTitleInfoChanged(" is 22 characters long, and the closing bracket makes 23. For
        // "mediaTitleInfoChanged(Chosen)", 29 characters, mid(22, 6) leaves "Chosen"; with no
        // title the length is 0 and the entry is empty.
        for (const QString &e : log.events)
            if (e.startsWith("mediaTitleInfoChanged("))
                shown << e.mid(22, e.size() - 23);
        EXPECT_EQ(shown, c.shown) << c.name;
        EXPECT_EQ(record().title, "Episode One") << c.name;
    }
}

// The text "1" must not count as the number 1, so the type of the JSON value matters as well as
// its value.
TEST_F(VodPlayInfo, OnlyTheNumberOneMarksAFavourite)
{
    const struct {
        QJsonValue value;
        bool saved;
    } cases[] = {{1, true}, {"1", false}, {2, false}};
    for (const auto &c : cases) {
        QJsonObject info = vodInfo();
        info.insert("isCollect", c.value);
        play(MediaVideoType_Vod, info);
        const QString expected = QString("isMediaSavedChanged(%1)").arg(c.saved ? "true" : "false");
        // The signal is expected exactly once, also when the value is false. The failure text
        // wraps the value in an object, which keeps 1 and "1" apart.
        EXPECT_EQ(log.events.count(expected), 1) << compact(QJsonObject{{"isCollect", c.value}}).toStdString();
        EXPECT_EQ(media.isMediaSaved(), c.saved);
    }
}

// The answer "{}" has none of the required fields and would be refused for an online video. The
// local flag lets the item play anyway, with no failure reported.
TEST_F(VodPlayInfo, ADownloadedItemKeepsItsChapterListsAndPlaysWhateverTheAnswerSays)
{
    const QJsonArray two{QJsonObject{{"url", "file:///v/2.mp4"}, {"duration", 4}}};
    QJsonObject first = vodInfo();
    first.insert("isLocalVideo", true);
    first.insert("videoInfo", "{}");
    first.insert("mp4info", QJsonObject{{"chapters2", two}, {"chapters3", two}});
    first.insert("httpDnsErrorIp", "203.0.113.9");
    play(MediaVideoType_Vod, first);
    ASSERT_EQ(log.played.size(), 1u);
    EXPECT_TRUE(log.insight.empty());
    EXPECT_TRUE(log.failed.empty());

    // Without a reset between them, a second list leaves the other names as they were.
    const QJsonArray four{QJsonObject{{"url", "file:///v/4.mp4"}, {"duration", 7}}};
    QJsonObject second = first;
    // Brings "chapters" (LD) as an empty list and "chapters4" (SD) with one entry. "chapters2"
    // (STD) and "chapters3" (HD) are absent and must keep the first item's entry, whereas the
    // empty list is stored as "[]".
    second.insert("mp4info", QJsonObject{{"chapters", QJsonArray()}, {"chapters4", four}});
    // Needed because play() is bypassed below; otherwise the first play would still be counted.
    log.clear();
    media.setMediaInfoData(compact(second));
    ASSERT_EQ(log.played.size(), 1u);
    const QMap<QString, std::string> &urls = log.played.front().bitrateUrlMap;
    EXPECT_EQ(urls.value("LD"), "[]");
    EXPECT_EQ(urls.value("SD"), R"([{"duration":7,"url":"file:///v/4.mp4"}])");
    EXPECT_EQ(urls.value("STD"), R"([{"duration":4,"url":"file:///v/2.mp4"}])");
    EXPECT_EQ(urls.value("HD"), urls.value("STD"));
    EXPECT_TRUE(log.played.front().isLocalVideo);
}

// Without "videoInfo" there is no verdict to wait for: the item plays at once with an empty
// address, and no title or favourite signal is sent.
TEST_F(VodPlayInfo, InformationWithoutAnAnswer)
{
    // The start time arrives as text and is stored as the number 120, while the length stays the
    // text "1800".
    const QJsonObject info{{"videoSetTitle", "Series"}, {"startTime", "120"}, {"videoLength", "1800"},
                           {"vodVideoListCount", 12}, {"bitrate", 900}};
    play(MediaVideoType_Vod, info);
    EXPECT_EQ(log.events, (QStringList{"sigCurrentChannel()", "sigPlayMedia"}));
    EXPECT_EQ(record().startTime, 120);
    EXPECT_EQ(record().videoLength, "1800");
    EXPECT_EQ(record().videoSetTitle, "Series");
    EXPECT_EQ(record().bitrate, 900);
    EXPECT_EQ(record().vodHlsUrl, "");
    EXPECT_EQ(media.getDownLoadTitle(), "Series");
    EXPECT_EQ(media.getDownLoadVideoCount(), 12);

    // Even an empty object plays. It must also clear the series title that the previous item left
    // behind.
    play(MediaVideoType_Vod, QJsonObject{});
    EXPECT_EQ(log.played.size(), 1u);
    EXPECT_EQ(media.getDownLoadTitle(), "");
    EXPECT_EQ(record().videoSetTitle, "");
}

} // namespace
