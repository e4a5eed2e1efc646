// The coordinator's side operations: play parameters, settings, column months, the stored
// playlist and the live-comment switch of a channel.
#include "OrvaBusinessData/playlistadvert/cvideoonplaylist.h"

#include "Common/base/comcode.h"
#include "Common/base/comfile.h"
#include "Common/base/swallowed.h"
#include "Common/config/comconfig.h"
#include "Common/config/comserverconfig.h"
#include "Common/config/settingkeys.h"
#include "Common/config/urlmanager.h"
#include "OrvaBusinessData/playlistadvert/cvideoonplaylistcolumn.h"
#include "OrvaBusinessData/playlistadvert/playlistfetch.h"
#include "OrvaBusinessData/playlistadvert/playlistvalues.h"

#include <Poco/JSON/Parser.h>
#include <QJsonDocument>
#include <QJsonObject>
#include <sstream>

std::string CVideoOnPlayList::GetCdncode(const std::string &mediaText, int &bitrate, std::string &playChannel,
                                         std::string &columnId)
{
    try {
        // All four values go into locals first, so a conversion that throws halfway cannot leave
        // the outputs half filled. A missing key is no error: {"bitrate":800} gives 800, an empty
        // channel and column, and returns "".
        const Poco::JSON::Object::Ptr media = playlistvalues::parseObject(mediaText);
        const int rate = media->has("bitrate") ? media->get("bitrate").convert<int>() : 0;
        const std::string channel = media->has("play_channel") ? media->get("play_channel").convert<std::string>() : "";
        const std::string column = media->has("columnId") ? media->get("columnId").convert<std::string>() : "";
        const std::string code = media->has("cdncode") ? media->get("cdncode").convert<std::string>() : "";
        bitrate = rate;
        playChannel = channel;
        columnId = column;
        return code;
    } catch (const std::exception &) {
        logSwallowed("CVideoOnPlayList::GetCdncode");
        // An unreadable media text has no play parameters.
        bitrate = 0;
        playChannel.clear();
        columnId.clear();
        return std::string();
    }
}

bool CVideoOnPlayList::SetMultiChannelIni()
{
    const QString settings = ComConfig::instance()->getUserDataDir() + setting::fileName(setting::DebugCode.file);
    const QString key = QLatin1String(setting::DebugCode.key);
    // Writes just when the setting reads as empty, so a value already in the file is kept.
    if (ComFile::getSettingContent(settings, key, QSettings::IniFormat).isEmpty())
        ComFile::writeSettingContent(settings, key, QStringLiteral("0"));
    return true;
}

std::string CVideoOnPlayList::GetDownloadColumnMonthData(const std::string &month)
{
    if (!m_column)
        return std::string();
    try {
        // Asks for the column last selected through SetColumnPlayListData, so one has to be
        // selected beforehand. The 1 becomes the videoPosition of each item;
        // GetColumnMonthVideoData passes 0 there and names its own column.
        return m_column->GetMonthVideoData(m_column->columnId, month, 1);
    } catch (const std::exception &error) {
        PlaylistFetch::log("GetDownloadColumnMonthData", __LINE__,
                           std::string("CVideoOnPlayList::GetDownloadColumnMonthData std::exception error: ") +
                               error.what());
    } catch (...) {
        logSwallowed("CVideoOnPlayList::GetDownloadColumnMonthData");
    }
    return std::string();
}

std::string CVideoOnPlayList::GetColumnMonthVideoData(const std::string &columnId, const std::string &month, int)
{
    if (!m_column)
        return std::string();
    // The month is stored before the request, so it stays current even when the list comes back
    // empty. The part's columnId is not changed by this call, and that is the column the month
    // walk of havePreOrNextVideo asks for.
    m_column->currentMonth = month;
    return m_column->GetMonthVideoData(columnId, month, 0);
}

void CVideoOnPlayList::setCurrentMonth(const std::string &month)
{
    // The text is stored unchecked; havePreOrNextVideo tests whether it is a real month before it
    // walks from it.
    if (m_column)
        m_column->currentMonth = month;
}

void CVideoOnPlayList::SetAllPlaylistData()
{
    // Kinds outside these cases, including the initial 0, change nothing. Kind 9 is the one that
    // builds a record, and it keeps m_playlistText because the first item is read from it.
    switch (m_playlistKind) {
    case 1:
    case 3:
        m_playlistText.clear();
        m_episodeListText.clear();
        break;
    case 2:
    case 7:
    case 8:
        m_playlistText.clear();
        break;
    case 9: {
        m_episodeListText.clear();
        std::string videoId;
        std::string title;
        try {
            Poco::JSON::Parser parser;
            const Poco::JSON::Array::Ptr items = parser.parse(m_playlistText).extract<Poco::JSON::Array::Ptr>();
            const Poco::JSON::Object::Ptr first = playlistvalues::object(items->get(0));
            // Both texts are read before either is handed on, so if the second read throws, the
            // record has neither id nor title instead of just one of them.
            const std::string id = playlistvalues::text(first, "videoId");
            const std::string name = playlistvalues::text(first, "videoTitle");
            videoId = id;
            title = name;
        } catch (...) {
            // No first item: the record names none.
            logSwallowed("CVideoOnPlayList::SetAllPlaylistData", QStringLiteral("no first item"));
        }
        Poco::JSON::Object record;
        record.set("videoId", videoId);
        record.set("videoTitle", title);
        // The position is fixed, since the record describes the first item. It is 1 even when no
        // item was found and the id and title are empty.
        record.set("videoIndex", 1);
        record.set("nextOrPrev", std::string());
        record.set("listOrJinxuan", std::string());
        std::ostringstream out;
        record.stringify(out, 0);
        // Kept as written: collapsing backslash pairs would corrupt escapes.
        m_firstItemText = out.str();
        break;
    }
    default:
        break;
    }
}

// The test for an empty id comes before the test for an empty list, so no video gives 1 even with
// nothing stored. With the ids a, b, c in the list, "b" matches at i = 1 and gives 2; an id that
// occurs twice gives its first position.
int CVideoOnPlayList::GetVideoSortId(const std::string &videoId)
{
    if (videoId.empty())
        return 1;
    if (m_episodeListText.empty())
        return 0;
    try {
        Poco::JSON::Parser parser;
        const Poco::JSON::Array::Ptr items = parser.parse(m_episodeListText).extract<Poco::JSON::Array::Ptr>();
        const int count = static_cast<int>(items->size());
        for (int i = 0; i < count; ++i) {
            if (playlistvalues::text(playlistvalues::object(items->get(static_cast<unsigned>(i))), "videoId") == videoId)
                return i + 1;
        }
    } catch (const Poco::Exception &error) {
        // A list that cannot be read is logged and ends in the same 0 as a video that is absent,
        // so callers cannot tell the two apart.
        PlaylistFetch::log("GetVideoSortId", __LINE__,
                           std::string("CVideoOnPlayList::GetVideoSortId Poco::Exception error: ") + error.what());
    } catch (...) {
        logSwallowed("CVideoOnPlayList::GetVideoSortId");
    }
    return 0;
}

std::string CVideoOnPlayList::SetTalkStatus(const std::string &channelId, bool mobile)
{
    try {
        // The mobile answer depends on the server switch alone and ignores the channel. Otherwise
        // the general switch is tested first, and the channel is asked just when chat is enabled,
        // which saves a request when it is not.
        if (mobile)
            return ComServerConfig::instance()->get_mobile_chat_enable() ? "1" : "0";
        if (!ComServerConfig::instance()->get_chat_enable())
            return "0";
        return SetLiveChannelTalkStatus(channelId);
    } catch (...) {
        logSwallowed("CVideoOnPlayList::SetTalkStatus");
        return "0";
    }
}

std::string CVideoOnPlayList::SetLiveChannelTalkStatus(const std::string &channelId)
{
    // Debug mode answers before the request is built, so the channel's real state plays no part.
    if (ComConfig::instance()->isDebugMode())
        return "1";
    CDealHttpData request = UrlManager::instance()->getMainUrl(UrlManager::API_RAVO_EPG_CHANNEL_INFO_URL, 1);
    request.putData("serviceId", "roveda");
    // The id travels inside a query the builder does not encode.
    request.putData("id", ComCode::urlEncode(channelId));
    const std::string reply = PlaylistFetch::send(request);
    const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(reply));
    // Needs no checks between the steps: Qt yields empty objects and undefined values for an
    // unreadable reply or a missing key, which ends in "0". The value must be a non-empty string,
    // whatever it says: "2" gives "1", while the number 2 gives "0".
    const QJsonValue type = doc.object().value(QLatin1String("data")).toObject().value(QLatin1String("interactType"));
    return type.isString() && !type.toString().isEmpty() ? "1" : "0";
}

void CVideoOnPlayList::setPlaylistStateForTest(int kind, const std::string &playlistText,
                                               const std::string &episodeListText)
{
    // Replaces the kind and both texts together, without checking them. m_firstItemText keeps its
    // value until SetAllPlaylistData runs with kind 9.
    m_playlistKind = kind;
    m_playlistText = playlistText;
    m_episodeListText = episodeListText;
}
