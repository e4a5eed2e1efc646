// Share addresses of the current media, bitrate preferences and the start-up arguments.
#include "Common/base/comcode.h"
#include "Common/config/bitrateconfig.h"
#include "Common/config/comconfig.h"
#include "Common/config/liveconfig.h"
#include "Common/config/urlmanager.h"
#include "OrvaMain/qmlmodel/commediadata.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// Ids reach the raw query percent-encoded, so an "&" or "#" in one cannot add parameters or
// cut the address; plain ids stay as they are.
std::string encoded(const std::string &id)
{
    return ComCode::urlEncode(id);
}

CDealHttpData shareAddress(UrlManager::URL_TYPE type)
{
    return UrlManager::instance()->getMainUrl(type, 1);
}

} // namespace

// The kind is stored even when the id is empty, and the id of the previous item is dropped either
// way, so getSharedUrls() cannot combine a new kind with an old id.
void ComMediaData::setSharedId(SourceType kind, QString id)
{
    m_sourceType = kind;
    m_sharedId.clear();
    if (!id.isEmpty())
        m_sharedId = id;
}

// Works in two passes over the source type. The first returns an address the record already
// carries, for on-demand, column and program media; the second builds one from the type's base
// address and its ids. A ready sharedUrl on a live or game record is therefore ignored.
QString ComMediaData::getSharedUrls()
{
    const MediaPlayerData &record = *m_mediaPlayerData;
    const std::string sharedId = m_sharedId.toStdString();
    switch (m_sourceType) {
    case SOURCE_VOD:
    case SOURCE_COLUMN:
    case SOURCE_PROGRAM:
        if (!record.sharedUrl.empty())
            return QString::fromStdString(record.sharedUrl);
        break;
    default:
        break;
    }
    CDealHttpData address;
    switch (m_sourceType) {
    case SOURCE_VOD:
        // Without a vide there is no single item to point at, so the general download address goes
        // out with no parameters added.
        if (record.vide.empty())
            return QString::fromStdString(shareAddress(UrlManager::ORVA_DOWNLOAD_WEB_URL).getMainUrlAndData());
        address = shareAddress(UrlManager::SOURCETYPE_VOD_SHARE);
        address.putData("vide", encoded(record.vide));
        break;
    case SOURCE_COLUMN:
    case SOURCE_PROGRAM:
        address = shareAddress(m_sourceType == SOURCE_COLUMN ? UrlManager::SOURCETYPE_COLUMN_SHARE
                                                              : UrlManager::SOURCETYPE_PROGRAM_SHARE);
        address.putData("vsetid", encoded(record.videoVsid));
        break;
    case SOURCE_LIVE:
        // The channel becomes a path segment here: base B and channel c1 give B/c1. Both texts go
        // into one arg() call because chained calls would search the inserted address for
        // placeholders, and a percent escape in it could be taken for one.
        if (record.liveType == 1)
            return QStringLiteral("%1/%2").arg(
                QString::fromStdString(shareAddress(UrlManager::SOURCETYPE_LIVE_KETU_SHARE).getMainUrlAndData()),
                QString::fromStdString(encoded(record.channelId)));
        address = shareAddress(UrlManager::SOURCETYPE_LIVE_LOCAL_SHARE);
        break;
    case SOURCE_MULTIVIDEO:
    case SOURCE_GAME:
        address = shareAddress(m_sourceType == SOURCE_MULTIVIDEO ? UrlManager::SOURCETYPE_MULTIVIDEO_SHARE
                                                                  : UrlManager::SOURCETYPE_GAME_SHARE);
        address.putData("id", encoded(sharedId));
        break;
    case SOURCE_CUSTOMIZE:
        // This form encodes every value itself.
        address = shareAddress(UrlManager::SOURCETYPE_CUSTOMIZE_SHARE);
        // Passed raw: encoding here as well would turn an "&" into "%26" and then into "%2526".
        address.putData("vsetid", sharedId);
        return QString::fromStdString(address.getMainUrlAndEncodeData());
    case SOURCE_MEDIUM:
        address = shareAddress(UrlManager::SOURCETYPE_MEDIUM_SHARE);
        address.putData("mid", encoded(sharedId));
        if (!record.vide.empty())
            address.putData("vide", encoded(record.vide));
        break;
    default:
        return QString();
    }
    return QString::fromStdString(address.getMainUrlAndData());
}

void ComMediaData::setLastLiveBitrate(QString bitrate)
{
    ComConfig::instance()->setLastLiveBitrate(bitrate.toUpper());
}

void ComMediaData::setLastVodBitrate(QString bitrate)
{
    ComConfig::instance()->setLastVodBitrate(bitrate.toUpper());
}

// Which configuration decides depends on the current media type: on-demand is asked by bitrate
// name alone, live by channel and name. Other types give false.
bool ComMediaData::bLoginBitrate(QString bitrate)
{
    switch (m_currentMediaType) {
    case OrvaMedia::Type_Vod:
        return BitrateConfig::instance()->bLoginBitrate(bitrate, false);
    case OrvaMedia::Type_Live:
        return LiveConfig::instance()->bLoginBitrate(m_currentChannel.toStdString(), bitrate.toStdString());
    default:
        return false;
    }
}

// An empty, malformed or non-array list gives false. Names are upper-cased before the lookup, so
// an entry {"bit":"hd"} is asked as "HD", and the first match ends the search.
bool ComMediaData::bContainsLoginBitrate()
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(m_mediaListBitrates.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !document.isArray())
        return false;
    for (const QJsonValue &value : document.array())
        if (bLoginBitrate(value.toObject().value(QLatin1String("bit")).toString().toUpper()))
            return true;
    return false;
}

bool ComMediaData::hasDesktopVideo() const
{
    // A substring match, so an argument such as "--desktop=1" counts too.
    for (const QString &argument : m_arguments)
        if (argument.contains(QLatin1String("--desktop")) || argument.contains(QLatin1String("--playmediafromserver")))
            return true;
    return false;
}
