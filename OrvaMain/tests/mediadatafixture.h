/*
 * Sets up the test bed for the media data model: sample play replies, a recorder of the model's
 * signals and a fixture that pins settings, clock, network and account. The info builders nest a
 * VDN answer as text in the outer reply, so a test can alter the answer, pass it to a builder and
 * hand the result to play(). That call drives the model, whose signals land in SignalLog while it
 * runs, and the test then compares the log with record(). SetUp changes state that is shared by
 * the whole process, so TearDown has to put it back, with the base fixture first in and last out.
 */
#pragma once

#include "Common/base/comfile.h"
#include "Common/config/bitrateconfig.h"
#include "Common/config/comconfig.h"
#include "Common/config/urlhosts.h"
#include "Common/nettool/comnettool.h"
#include "Common/tests/serverconfigreset.h"
#include "Common/tests/settingsfixture.h"
#include "OrvaMain/qmlmodel/commediadata.h"
#include "OrvaMain/tests/mediadataaccount.h"
#include "TestKit/closedport.h"
#include "TestKit/qtprinters.h"
#include "TestKit/scopedtimezone.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>
#include <gtest/gtest.h>
#include <vector>

namespace mediadatatest {

// The local clock the server time is read from: 2023-11-14 22:13:20 UTC.
constexpr qint64 kNowSeconds = 1700000000;

// The outer reply carries the VDN answer as a string, not as a nested object, so the info builders
// pass it through here before they store it under videoInfo.
inline QString compact(const QJsonObject &object)
{
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

// The business layer's error record as it writes it into "errMsg".
inline QString errorJson(ORVA_ERR type = ORVA_ERR_UNKNOWN, const QString &message = QString())
{
    OrvaError error;
    // With the default arguments setError is not called, so the text is that of a
    // default-constructed error.
    if (type != ORVA_ERR_UNKNOWN)
        error.setError(type, message);
    return error.toJson();
}

// A live channel's VDN answer in the shape the service sends.
inline QJsonObject liveAnswer()
{
    // hls_url is an object with one address per stream here, while vodAnswer() has a plain string
    // under the same key. The numeric-looking values are strings too, and a test that changes one
    // should keep that form.
    return QJsonObject{
        {"ack", "yes"},
        {"status", "1"},
        {"public", "1"},
        {"hls_url",
         QJsonObject{{"hls1", "http://127.0.0.1:8080/live/ketu1/index.m3u8?contentid=ketu1&b=800-1600"},
                     {"hls4", "http://127.0.0.1:8080/shift/ketu1/index.m3u8?contentid=ketu1"}}},
        {"client_sid", "dev-live-1"},
        {"hls_cdn_info", QJsonObject{{"cdn_code", "DEV"}}},
        {"lc", QJsonObject{{"ip", "10.1.2.3"},
                           {"country_code", "CN"},
                           {"provice_code", "11"},
                           {"city_code", "1100"},
                           {"isp_code", "7"}}}};
}

// An on-demand video's VDN answer in the shape the service sends.
inline QJsonObject vodAnswer()
{
    // Has no default_stream key; a test that needs one inserts it before passing the answer to
    // vodInfo().
    return QJsonObject{
        {"title", "Episode One"},
        {"ack", "yes"},
        {"status", "1"},
        {"public", "1"},
        {"hls_url", "http://127.0.0.1:8080/vod/V1001/master.m3u8?contentid=V1001"},
        {"hls_cdn_info", QJsonObject{{"cdn_code", "DEV"}}},
        {"play_channel", "KETU"},
        {"column", "C01"},
        {"client_sid", "dev-vod-1"},
        {"lc", QJsonObject{{"ip", "10.1.2.3"}, {"isp_code", "7"}}}};
}

// Live play information in the business layer's key set.
inline QJsonObject liveInfo(const QJsonObject &answer = liveAnswer())
{
    // The programme is on air at the fixture's clock: 1699999200 + 3600 = 1700002800, and
    // kNowSeconds lies 800 seconds after the beginning. Keep the three times in step when changing
    // one.
    return QJsonObject{{"videoId", "ketu1"},
                       {"playSessionKey", "session-live"},
                       {"userid", "u-42"},
                       {"videoInfo", compact(answer)},
                       {"errMsg", errorJson()},
                       {"liveType", "1"},
                       {"sourceType", 4},
                       {"beginTime", 1699999200},
                       {"endTime", 1700002800},
                       {"videoLength", 3600},
                       {"videoTitle", "Evening News"},
                       {"isCollect", 1},
                       {"advert", ""}};
}

// Look-back play information in the business layer's key set.
inline QJsonObject lookBackInfo(const QJsonObject &answer = liveAnswer())
{
    // The programme is over at the fixture's clock: it ended at 1699923600, 76400 seconds before
    // kNowSeconds. It began at midnight UTC, which is the 08:00 of UTC+8 that stands in the
    // videoId.
    return QJsonObject{{"playSessionKey", "session-back"},
                       {"videoTitle", "Morning Show"},
                       {"channelId", "ketu1"},
                       {"videoId", "202311140800ketu1"},
                       {"lookBackBeginTime", 1699920000},
                       {"lookBackEndTime", 1699923600},
                       {"videoLength", 3600},
                       {"public", true},
                       {"videoVsid", "ketu1"},
                       {"userid", "u-42"},
                       {"videoInfo", compact(answer)},
                       {"errMsg", errorJson()},
                       {"advert", ""},
                       {"startTime", 90}};
}

// On-demand play information in the business layer's key set.
inline QJsonObject vodInfo(const QJsonObject &answer = vodAnswer())
{
    // videoTitle is empty on purpose of the data: the record then shows the answer's own title,
    // "Episode One". There is no beginTime or endTime, so these keep what an earlier live play
    // left in the record.
    return QJsonObject{{"videoId", "V1001"},
                       {"videoVsid", "VS7"},
                       {"videoTitle", ""},
                       {"startTime", 0},
                       {"playSessionKey", "session-vod"},
                       {"userid", "u-42"},
                       {"videoInfo", compact(answer)},
                       {"errMsg", errorJson()},
                       {"isLocalVideo", false},
                       {"sharedUrl", ""},
                       {"sourceType", 1},
                       {"vide", "A9"},
                       {"isCollect", 0},
                       {"vodVideoType", 3},
                       {"vodDownloadType", 5},
                       {"advert", ""}};
}

// Every signal of one play, in the order it came, and what it carried.
class SignalLog
{
public:
    explicit SignalLog(ComMediaData *media)
    {
        auto on = [this, media](auto signal, auto describe) { QObject::connect(media, signal, &m_context, describe); };
        // The bool lambdas below capture by [=]: flag is a local that ends with the constructor,
        // so they need a copy of it, and this comes along implicitly.
        const auto flag = [](bool b) { return QString(b ? "true" : "false"); };
        on(&ComMediaData::sigPlayMedia, [this](const MediaPlayerData *data) {
            // Copied during the emission, as the player manager does.
            played.push_back(*data);
            events << "sigPlayMedia";
        });
        on(&ComMediaData::sigCurrentChannel, [this](QString c) { events << "sigCurrentChannel(" + c + ")"; });
        on(&ComMediaData::isMediaSavedChanged, [=](bool b) { events << "isMediaSavedChanged(" + flag(b) + ")"; });
        // An empty text still leaves the comma, so state 10 without a text is logged as
        // "sigLoadingDataState(10,)".
        on(&ComMediaData::sigLoadingDataState,
           [this](int s, QString t) { events << QString("sigLoadingDataState(%1,%2)").arg(s).arg(t); });
        on(&ComMediaData::mediaTitleInfoChanged, [this](QString t) { events << "mediaTitleInfoChanged(" + t + ")"; });
        on(&ComMediaData::mediaTypeChanged, [this](int t) { events << QString("mediaTypeChanged(%1)").arg(t); });
        on(&ComMediaData::isHaveCopyRightChanged,
           [=](bool b) { events << "isHaveCopyRightChanged(" + flag(b) + ")"; });
        on(&ComMediaData::sigCurrentMediaTypeChanged,
           [this](int k) { events << QString("sigCurrentMediaTypeChanged(%1)").arg(k); });
        // The event line shows just the error type; the whole error is kept beside it so that
        // failure() can hand it back with its message.
        on(&ComMediaData::vodVdnRequestFailed, [this](OrvaError e) {
            failed.push_back(e);
            events << QString("vodVdnRequestFailed(%1)").arg(e.getErrType());
        });
        on(&ComMediaData::sigVodPlayerinsightEvent, [this](OrvaError e) {
            insight.push_back(e);
            events << QString("sigVodPlayerinsightEvent(%1)").arg(e.getErrType());
        });
        on(&ComMediaData::sigVideoItemIdChanged, [this](QString i) { events << "sigVideoItemIdChanged(" + i + ")"; });
        on(&ComMediaData::sigRefreshProgramItemStatus, [this](QString t, QString c) {
            events << "sigRefreshProgramItemStatus(" + t + "," + c + ")";
        });
        on(&ComMediaData::sigIsPlayingAd, [=](bool b) { events << "sigIsPlayingAd(" + flag(b) + ")"; });
        on(&ComMediaData::sigSegmentsChanged,
           [this](QString s, int l) { events << QString("sigSegmentsChanged(%1,%2)").arg(s).arg(l); });
    }

    // Empties the recordings but leaves the connections in place, so the next play is logged from
    // zero.
    void clear()
    {
        events.clear();
        played.clear();
        failed.clear();
        insight.clear();
    }
    // The one failure signal of a failed play, whichever it was.
    OrvaError failure() const
    {
        // Both lists count together: a play that reported no failure, or two, yields a substitute
        // error whose message lists the events in order, which makes the failed comparison
        // readable.
        if (failed.size() + insight.size() != 1)
            return OrvaError(ORVA_ERR_UNKNOWN, QStringLiteral("not exactly one failure: %1").arg(events.join(' ')));
        return failed.empty() ? insight.front() : failed.front();
    }

    QStringList events;
    std::vector<MediaPlayerData> played;
    std::vector<OrvaError> failed;
    std::vector<OrvaError> insight;

private:
    // Receiver of all the connections. As the last member it is destroyed first, which cuts the
    // connections while the containers the lambdas write to still exist.
    QObject m_context;
};

// One media data model with a user of its own, a fixed clock and time zone, a known account,
// and every server address on a closed loopback port (the bitrate tables keep their defaults).
class MediaDataTest : public orvatest::SettingsTest
{
protected:
    void SetUp() override
    {
        orvatest::SettingsTest::SetUp();
        ComConfig::instance()->init();
        configtest::freshServerConfig();
        // One closed port serves for all host names, so a request that does go out is refused on
        // this machine and reaches no server.
        const QString closed = QStringLiteral("127.0.0.1:%1").arg(testkit::closedPort());
        for (const QString &name : UrlHosts::names())
            UrlHosts::setValue(name, closed);
        BitrateConfig::freeinstance();
        comnettool_testing::resetServerClock();
        // The clock is in milliseconds: 1700000000 * 1000 + 123 = 1700000000123. The product is
        // computed in qint64 because kNowSeconds has that type; it would overflow an int. The odd
        // 123 shows whether a reader cuts down to whole seconds.
        comnettool_testing::setLocalClock([] { return kNowSeconds * 1000 + 123; });
        comnettool_testing::setNetworkCheck([] { return false; });
        // These entries are reached through static calls and belong to no fixture object, so a
        // play in an earlier test could have left values in them.
        for (const char *key : {"Statistics/user_id", "Statistics/user_name", "Statistics/user_ip",
                                "Statistics/client_sid", "Statistics/lastcdnid"})
            ComFile::writeMemoryContent(key, std::string());
        account.logIn("u-42", "viewer");
        // QSignalSpy stores signal arguments as QVariant and needs the type known to Qt at run
        // time.
        qRegisterMetaType<OrvaError>();
    }

    // Runs while account, media and log still exist, because gtest destroys the fixture object
    // afterwards.
    void TearDown() override
    {
        comnettool_testing::setLocalClock(nullptr);
        comnettool_testing::setNetworkCheck(nullptr);
        comnettool_testing::resetServerClock();
        BitrateConfig::freeinstance();
        ComServerConfig::freeinstance();
        UrlHosts::resetToDefaults();
        orvatest::SettingsTest::TearDown();
    }

    // The play-list model's order for a play reply that succeeded.
    void play(int type, const QJsonObject &info) { play(type, compact(info)); }
    void play(int type, const QString &infoText)
    {
        // The type has to be set before the reply, since the model handles the reply by it and
        // emits nothing for an unknown one. The log is cleared after both preparing calls, so it
        // holds just what the reply itself causes.
        media.clearMediaData();
        media.setMediaType(type);
        log.clear();
        media.setMediaInfoData(infoText);
    }
    // Refers to the model's current record, so its values change with the next clear or play; the
    // copies in log.played do not.
    const MediaPlayerData &record() const { return media.mediaPlayerData(); }
    static std::string memory(const char *key) { return ComFile::getMemoryContent(key); }

    // The order of these members matters. The zone and the account stand before the model is
    // built, and log comes after media because it connects to it; destruction runs the other way
    // round.
    testkit::ScopedTimeZone zone{"UTC"};
    MediaDataAccount account;
    ComMediaData media;
    SignalLog log{&media};
};

} // namespace mediadatatest
