/*
 * Pins down the behaviour of ComMediaData that is common to the kinds of play: title cutting,
 * choices made in the page, the ad state, what a reset clears or keeps, and the face shown to QML.
 * The tests call setters directly or send a reply through play(), then read the signal log, the
 * record or the getters. Several expectations rest on state left by an earlier play or table row,
 * so the order of steps is part of the check. The last test covers PlayInfoReader's number
 * parsing, which needs no model.
 */
#include "OrvaMain/qmlmodel/playinforeader.h"
#include "OrvaMain/tests/mediadatafixture.h"

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QSignalSpy>

namespace {

using namespace mediadatatest;
using MediaDataModel = MediaDataTest;

// The title ends at the first semicolon and loses its CR LF pairs, but a lone LF stays: "A\r\nB;C"
// gives "AB", while "A\nB" is unchanged.
TEST_F(MediaDataModel, TheShownTitle)
{
    const struct {
        const char *in;
        const char *out;
    } cases[] = {
        {"Main;Sub;More", "Main"}, {";Sub", ""},         {"Whole", "Whole"}, {"A\r\nB\r\n", "AB"},
        {"A\nB", "A\nB"},          {"A\r\nB;C", "AB"},   {"", ""},           {"End;", "End"},
    };
    QSignalSpy changed(&media, &ComMediaData::mediaTitleInfoChanged);
    for (const auto &c : cases) {
        media.setMediaTitleInfo(c.in);
        EXPECT_EQ(media.mediaTitleInfo(), c.out) << c.in;
        ASSERT_FALSE(changed.isEmpty());
        // takeLast removes the entry, so with one signal per call the spy is empty again before
        // the next row. That is why the count after the loop is 1, not the number of rows.
        EXPECT_EQ(changed.takeLast().at(0).toString(), c.out) << c.in;
    }
    media.setMediaTitleInfo("End;");
    EXPECT_EQ(changed.count(), 1) << "emitted also when nothing changed";
}

TEST_F(MediaDataModel, MediaChosenInThePage)
{
    // A missing videoType gives 2, and the string "1" gives 0 because it is not a number. Types 1
    // and 2 are announced in these rows, 0 and 3 are not. When both titles are present videoTitle
    // wins, so "V;W" beats "T" and is cut to "V".
    const struct {
        const char *json;
        int type;
        bool announced;
        const char *title;
    } cases[] = {
        {"{}", 2, true, ""},
        {R"({"videoType":0,"title":"T"})", 0, false, "T"},
        {R"({"videoType":3})", 3, false, ""},
        {R"({"videoType":1,"title":"T","videoTitle":"V;W"})", 1, true, "V"},
        {R"({"videoType":"1"})", 0, false, ""},
    };
    for (const auto &c : cases) {
        // Without this the "T" of the second row could show up in the third, which expects no
        // title.
        media.setMediaTitleInfo("");
        QSignalSpy typeChanged(&media, &ComMediaData::mediaTypeChanged);
        media.setUIMediaInfoData(c.json);
        EXPECT_EQ(media.getMediaType(), c.type) << c.json;
        // Fatal, because at(0) below must not be read from an empty spy.
        ASSERT_EQ(typeChanged.count(), c.announced ? 1 : 0) << c.json;
        if (c.announced) {
            EXPECT_EQ(typeChanged.at(0).at(0).toInt(), c.type) << c.json;
        }
        EXPECT_EQ(media.mediaTitleInfo(), c.title) << c.json;
    }

    // Type 1 differs from 2 and 0, the results for a missing and a mistyped videoType, so a
    // fallback to either would be noticed.
    media.setMediaType(1);
    QSignalSpy typeChanged(&media, &ComMediaData::mediaTypeChanged);
    media.setUIMediaInfoData("not json");
    EXPECT_EQ(media.getMediaType(), 1);
    EXPECT_EQ(typeChanged.count(), 0);
}

TEST_F(MediaDataModel, WhatTheEnginePlaysNow)
{
    // The repeated call must be silent: three calls give four events, two for each real change of
    // kind, with the ad flag ahead of the kind.
    media.setCurrentMediaType(OrvaMedia::Type_Ad);
    media.setCurrentMediaType(OrvaMedia::Type_Ad);
    EXPECT_TRUE(media.isPlayingAd());
    media.setCurrentMediaType(OrvaMedia::Type_Vod);
    EXPECT_FALSE(media.isPlayingAd());
    EXPECT_EQ(log.events, (QStringList{"sigIsPlayingAd(true)", "sigCurrentMediaTypeChanged(0)",
                                       "sigIsPlayingAd(false)", "sigCurrentMediaTypeChanged(5)"}));

    // A later explicit setting wins until the kind changes again.
    media.setIsPlayingAd(true);
    media.setCurrentMediaType(OrvaMedia::Type_Vod);
    EXPECT_TRUE(media.isPlayingAd());
}

TEST_F(MediaDataModel, ANewPlayReplyResetsTheRecordButKeepsWhatThePageShows)
{
    // The on-demand reply has no begin or end of its own, so the two times expected at the end can
    // come from this play alone. They must outlive both the clear inside the second play() and the
    // explicit one.
    play(MediaVideoType_Live, liveInfo()); // the favourite flag, begin and end
    QJsonObject answer = vodAnswer();
    answer.insert("default_stream", "chapters3");
    QJsonObject info = vodInfo(answer);
    info.insert("videoUrl", "http://h/page");
    info.insert("startTime", 42);
    info.insert("videoLength", "1800");
    info.insert("isCollect", 1);
    info.insert("videoSourceFrom", "search");
    info.insert("videoSetImg", "http://h/set.jpg");
    info.insert("videoSetTitle", "Series");
    info.insert("videoSetType", 3);
    info.insert("vodVideoCid", "cid");
    info.insert("bitrate", 900);
    info.insert("mp4info", QJsonObject{{"chapters", QJsonArray()}});
    play(MediaVideoType_Vod, info);
    ASSERT_EQ(log.played.size(), 1u);
    // The play must have moved the bitrate type away from "AD", the value after a reset; otherwise
    // the check after clearing would prove nothing.
    ASSERT_EQ(log.played.front().bitrateType, "HD");
    const ComMediaData::SourceType source = media.sourceType();

    media.clearMediaData();
    const MediaPlayerData &r = record();
    EXPECT_EQ(r.playSessionKey, "");
    EXPECT_EQ(r.videoId, "");
    EXPECT_EQ(r.videoVsid, "");
    EXPECT_EQ(r.vodHlsUrl, "");
    EXPECT_EQ(r.cdnCode, "");
    EXPECT_EQ(r.clientSid, "");
    EXPECT_EQ(r.userIp, "");
    EXPECT_EQ(r.vide, "");
    EXPECT_EQ(r.userId, "");
    EXPECT_EQ(r.videoSetImg, "");
    EXPECT_EQ(r.videoSetTitle, "");
    EXPECT_EQ(r.vodVideoCid, "");
    EXPECT_TRUE(r.bitrateUrlMap.isEmpty());
    // These fields go back to fixed values that are not all zero: the 900 sent as bitrate gives
    // way to 500 and the set type 3 to 1.
    EXPECT_EQ(r.mediaVideoType, MediaVideoType_Live);
    EXPECT_EQ(r.bitrateType, "AD");
    EXPECT_EQ(r.bitrate, 500);
    EXPECT_EQ(r.videoSetType, 1);
    EXPECT_EQ(r.liveType, -1);
    EXPECT_EQ(r.hls1Url, "");
    EXPECT_TRUE(r.isHaveCopyRight);
    EXPECT_FALSE(r.isLocalVideo);
    // From here on the values must survive the clear. The title is the one from the VDN answer, as
    // the reply's own videoTitle is empty.
    EXPECT_EQ(r.title, "Episode One");
    EXPECT_EQ(r.videoUrl, "http://h/page");
    EXPECT_EQ(r.startTime, 42);
    EXPECT_EQ(r.videoLength, "1800");
    EXPECT_EQ(r.isCollect, 1);
    EXPECT_EQ(r.beginTime, 1699999200);
    EXPECT_EQ(r.endTime, 1700002800);
    EXPECT_EQ(r.videoSourceFrom, "search");
    // The set id stays although videoVsid, which the reply sent as the same "VS7", was emptied
    // above.
    EXPECT_EQ(r.videoSetId, "VS7");
    EXPECT_EQ(r.vodVideoType, 3);
    EXPECT_EQ(media.getVideoVsId(), "");
    // The model's own state is not the record's.
    EXPECT_EQ(media.getCurrentChannel(), "V1001");
    EXPECT_TRUE(media.isMediaSaved());
    EXPECT_EQ(media.sourceType(), source);
}

TEST_F(MediaDataModel, TheVideoSetOnlyOfAnOnDemandPlay)
{
    play(MediaVideoType_Vod, vodInfo());
    EXPECT_EQ(media.getVsetId(), "VS7");
    // The type changes without a clear in between, so the empty answer comes from the type and not
    // from a reset record.
    for (int type : {0, 1, 3, -1}) {
        media.setMediaType(type);
        EXPECT_EQ(media.getVsetId(), "") << type;
    }
}

TEST_F(MediaDataModel, AnUnknownPlayTypeEmitsNothing)
{
    // One value on each side of the types 0 to 3. The log is cleared inside play(), so it shows
    // the reply's effect alone.
    for (int type : {-1, 4}) {
        play(type, liveInfo());
        EXPECT_TRUE(log.events.isEmpty()) << type << log.events.join(' ').toStdString();
        EXPECT_EQ(record().channelId, "") << type;
    }
    // Without any play type set, as after start-up.
    ComMediaData fresh;
    SignalLog freshLog(&fresh);
    // Called directly, because play() would set a type first.
    fresh.setMediaInfoData(compact(liveInfo()));
    EXPECT_TRUE(freshLog.events.isEmpty());
}

TEST_F(MediaDataModel, AReplyThatIsNoJsonEndsTheLoading)
{
    // A good play comes first, so that the empty title and channel below show that old data was
    // dropped.
    play(MediaVideoType_Live, liveInfo());
    ASSERT_EQ(media.getChannelTitle(), "Evening News");

    // Uses the text overload, since a QJsonObject cannot hold broken JSON.
    play(MediaVideoType_Live, QString("{\"videoId\":"));
    EXPECT_EQ(log.events, QStringList{"sigLoadingDataState(10,)"});
    EXPECT_EQ(media.getChannelTitle(), "");
    EXPECT_EQ(media.getMediaType(), MediaVideoType_Live);
    EXPECT_EQ(record().channelId, "");
}

TEST_F(MediaDataModel, TheSharedRecordAgain)
{
    play(MediaVideoType_Live, liveInfo());
    log.clear();
    media.reqPlayMedia();
    ASSERT_EQ(log.played.size(), 1u);
    EXPECT_EQ(log.played.front().channelId, "ketu1");

    // The spy can keep the pointer as a QVariant only if Qt knows its type. The final comparison
    // is of pointers, so the very same object must arrive, not an equal one.
    qRegisterMetaType<std::shared_ptr<OrvaMedia>>();
    auto medium = std::make_shared<OrvaMedia>();
    QSignalSpy appended(&media, &ComMediaData::sigAppendMedia);
    media.appendMedia(medium);
    ASSERT_EQ(appended.count(), 1);
    EXPECT_EQ(appended.at(0).at(0).value<std::shared_ptr<OrvaMedia>>(), medium);
}

TEST_F(MediaDataModel, TheQmlFace)
{
    // Declared before the component and the object, so it is destroyed after them.
    QQmlEngine engine;
    qmlRegisterType<ComMediaData>("ComMediaData", 1, 0, "ComMediaData");
    engine.rootContext()->setContextProperty("media_server", &media);
    QQmlComponent component(&engine);
    component.setData(R"(import QtQml 2.15
import ComMediaData 1.0
QtObject {
    property int live: ComMediaData.VST_LIVE
    property string title: media_server.mediaTitleInfo
    property int saves: 0
    property var connections: Connections {
        target: media_server
        function onIsMediaSavedChanged(saved) { saves++ }
    }
    function run() {
        media_server.isMediaSaved = true
        media_server.mediaTitleInfo = "From QML;Sub"
        media_server.popData = "pop"
        return [media_server.getChannelTitle(), media_server.getVodVideoType(), media_server.isPlayingAd()]
    }
})",
                      QUrl("qrc:/mediadata.qml"));
    // create() leaves the object to the caller, hence the unique_ptr.
    std::unique_ptr<QObject> object(component.create());
    ASSERT_NE(object, nullptr) << component.errorString().toStdString();
    QVariant result;
    ASSERT_TRUE(QMetaObject::invokeMethod(object.get(), "run", Q_RETURN_ARG(QVariant, result)));
    // The channel title stays empty: setting mediaTitleInfo does not touch it. 2 is the on-demand
    // type before any play.
    EXPECT_EQ(result.toList(), (QVariantList{"", 2, false}));
    EXPECT_EQ(object->property("live").toInt(), ComMediaData::VST_LIVE);
    EXPECT_EQ(object->property("saves").toInt(), 1);
    // The binding was evaluated before run(), so this value shows that the change signal reaches
    // QML with the cut title.
    EXPECT_EQ(object->property("title").toString(), "From QML");
    EXPECT_TRUE(media.isMediaSaved());
    EXPECT_EQ(media.getPopData(), "pop");

    const QMetaObject &meta = ComMediaData::staticMetaObject;
    // Counting starts at methodOffset, which leaves out the signals inherited from QObject. A
    // signal or property added to or removed from the model changes the totals below.
    int signalCount = 0;
    for (int i = meta.methodOffset(); i < meta.methodCount(); ++i)
        signalCount += meta.method(i).methodType() == QMetaMethod::Signal;
    // Signals with shorter forms count once.
    EXPECT_EQ(signalCount, 41 + 4);
    EXPECT_EQ(meta.propertyCount() - meta.propertyOffset(), 14);
    // -1 means that the meta-object has no such enum, so QML cannot name its values.
    EXPECT_EQ(meta.indexOfEnumerator("SourceType"), -1);
    EXPECT_FALSE(media.getSPACEKeyEnable());
}

TEST_F(MediaDataModel, LeadingDigitsOfAText)
{
    // Leading blanks and one sign are accepted, and reading stops at the first other character. No
    // digits, or a value beyond int, gives 0 and is not clamped: 2147483647 is kept, 2147483648
    // becomes 0. The smallest int is written as a subtraction because 2147483648 alone does not
    // fit an int.
    const struct {
        const char *text;
        int value;
    } cases[] = {
        {"12abc", 12},        {"  7", 7},          {"-3x", -3},         {"+4", 4},   {"abc", 0},
        {"", 0},              {"2147483647", 2147483647}, {"-2147483648", -2147483647 - 1},
        {"2147483648", 0},    {"99999999999999999999", 0},  {"1.9", 1}, {"-", 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(PlayInfoReader::leadingInt(c.text), c.value) << c.text;
}

} // namespace
