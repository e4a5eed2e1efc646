/*
 * Turns the play data held in m_mediaData into OrvaMedia objects for the player manager, with one
 * path each for live, look-back and VOD. The data is stored by setMediaPlayerDataWithoutVdnInfo,
 * live addresses can be filled in by updateMediaLiveVdnInfo, and setMediaPlayerData then starts
 * the advert and branches on the media type. The branches settle the bitrate class and copy it
 * into m_retry.m_currentBitrateType before building the programme, because the play methods read
 * it from there. Once the player knows the stream's variants, initBitrateList maps them to
 * classes, and changeBitrate uses that map to choose how to switch. Writes to m_mediaData go
 * through editMediaPlayerData.
 */
#include "OrvaPlayer/strategy/playerstrategy.h"

#include "Common/config/bitrateconfig.h"
#include "Common/config/comconfig.h"
#include "Common/config/comserverconfig.h"
#include "Common/config/liveconfig.h"
#include "Common/playlist/playlistsyntax.h"
#include "OrvaPlayer/iorvamediaplayer.h"
#include "OrvaPlayer/lookbackaddress.h"
#include "OrvaPlayer/playermanager.h"

#include <QDebug>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QThread>
#include <algorithm>

namespace {

// Programmes shorter than this carry no pre-roll advert.
constexpr double kShortestAdvertisedVod = 61;

// The order matters: look-back and local VOD build their lists in it and fall back on the first
// entry that has an address. With addresses for LD and HD only, look-back data naming STD finds no
// SD either and settles on LD.
const char *const kChapterKeys[] = {"LD", "STD", "HD", "SD"};

} // namespace

PlayerStrategy::PlayerStrategy() = default;

PlayerStrategy::~PlayerStrategy()
{
    qDebug() << "OrvaPlayer Destruct" << "[" << "~PlayerStrategy" << "]";
}

void PlayerStrategy::setPlayerManager(PlayerManager *manager)
{
    // Null is ignored, so this method can replace a manager but not clear it.
    if (manager)
        m_playerManager = manager;
}

// Runs the edit at once, so callers may capture locals by reference. The edit must not call this
// method again or take the state mutex itself: std::mutex is not recursive and the thread would
// block on its own lock. The methods here read m_mediaData without the lock, so edits have to stay
// on the thread that does those reads.
void PlayerStrategy::editMediaPlayerData(const std::function<void(MediaPlayerData &)> &edit)
{
    // The mutex belongs to the manager, so before one is set the edit runs unlocked.
    if (!m_playerManager) {
        edit(m_mediaData);
        return;
    }
    std::lock_guard<std::mutex> lock(m_playerManager->stateMutex());
    edit(m_mediaData);
}

void PlayerStrategy::setMediaPlayerDataWithoutVdnInfo(const MediaPlayerData &data)
{
    qDebug() << "[OrvaPlayer]" << __FUNCTION__ << " line: " << __LINE__
             << "setMediaPlayerDataWithoutVdnInfo start: playType=" << int(data.mediaVideoType);
    // The adjustments are made on a copy and moved in with one locked edit, so a reader holding
    // the mutex sees the old data or the new, not a mixture.
    MediaPlayerData copy = data;
    if (copy.mediaVideoType == MediaVideoType_Vod) {
        // The remembered class replaces the one in the data only for a logged-in user and only if
        // the configuration knows it; otherwise the data's own bitrateType stands.
        const QString last = ComConfig::instance()->getLastVodBitrate();
        // A class the configuration knows has an upper bound; its lower one may well be 0.
        if (BitrateConfig::instance()->GetBitrateRange(last).maxBitrate != 0 && m_playerManager
            && m_playerManager->getUserLoginStatus())
            copy.bitrateType = last;
    }
    editMediaPlayerData([&copy](MediaPlayerData &d) { d = std::move(copy); });
    qDebug() << "[OrvaPlayer]" << __FUNCTION__ << " line: " << __LINE__ << QThread::currentThreadId()
             << ",url:" << QString::fromStdString(m_mediaData.vodHlsUrl);
}

void PlayerStrategy::setMediaPlayerData()
{
    if (!m_playerManager)
        return;
    // Nothing of the previous stream may survive. Old indexes would make changeBitrate take a
    // class as offered when the new stream lacks it, a leftover single-bitrate flag would keep
    // initBitrateList from filling the maps, and a leftover m_isNextMediaError would make
    // playLiveMedia append instead of play.
    m_bitrateIndexMap.clear();
    m_liveBandwidths.clear();
    m_isLiveSingleBitrateMedia = false;
    m_isVpfReTrying = false;
    m_isNextMediaError = false;
    emit m_playerManager->sigMediaCopyRightChanged(m_mediaData.isHaveCopyRight);
    // Without rights neither advert nor programme starts, and the slices are dropped so that a
    // later play does not take them for a waiting advert.
    if (!m_mediaData.isHaveCopyRight) {
        editMediaPlayerData([](MediaPlayerData &d) { d.pasterSlices.clear(); });
        return;
    }
    if (m_mediaData.mediaVideoType == MediaVideoType_Vod) {
        const double length = QString::fromStdString(m_mediaData.videoLength).toDouble();
        if (length < kShortestAdvertisedVod || m_mediaData.isLocalVideo)
            editMediaPlayerData([](MediaPlayerData &d) { d.pasterSlices.clear(); });
    }
    // An advert clip is played from the network only, as the programme is (the manager's
    // refusal): one the advert service names as a local file is left out, not the programme.
    editMediaPlayerData([](MediaPlayerData &d) {
        d.pasterSlices.erase(
            std::remove_if(d.pasterSlices.begin(), d.pasterSlices.end(),
                           [](const OrvaMediaSlice &slice) { return !playlistsyntax::isNetworkAddress(slice.url); }),
            d.pasterSlices.end());
    });
    // Tested after the filter, so a list holding nothing but local files starts no advert at all.
    if (!m_mediaData.pasterSlices.empty()) {
        auto advert = std::make_shared<OrvaMedia>();
        advert->type = OrvaMedia::Type_Ad;
        advert->noHlsCache = 1;
        for (const OrvaMediaSlice &slice : m_mediaData.pasterSlices) {
            advert->slices.append(slice);
            advert->advertDuration += slice.duration;
        }
        // The advert is handed over before the programme. pasterSlices stays filled here because
        // the play methods read a non-empty list as the sign to append the programme behind the
        // advert.
        m_playerManager->startAd(advert);
    }
    switch (m_mediaData.mediaVideoType) {
    case MediaVideoType_Vod:
        handleVodMediaData();
        break;
    case MediaVideoType_LookBack:
        handleLookBackMediaData();
        break;
    case MediaVideoType_Live:
        handleLiveMediaData();
        break;
    default:
        break;
    }
}

void PlayerStrategy::setMediaType(MediaVideoType type)
{
    editMediaPlayerData([type](MediaPlayerData &d) { d.mediaVideoType = type; });
}

// Builds a media with a single slice and does not check the address. Some callers pass an empty
// one just to have a media to report a failure with. Bitrate ceiling and positions are left for
// the caller to set.
std::shared_ptr<OrvaMedia> PlayerStrategy::programmeMedia(OrvaMedia::Type type, const QString &address) const
{
    auto media = std::make_shared<OrvaMedia>();
    media->type = type;
    media->noHlsCache = 0;
    OrvaMediaSlice slice;
    slice.url = address;
    media->slices.append(slice);
    return media;
}

int PlayerStrategy::rangeCeiling(const QString &key) const
{
    return BitrateConfig::instance()->GetBitrateRange(key).maxBitrate;
}

// Prefers the bandwidth the opened stream reported for the class and falls back on the configured
// maximum when it is missing or 0. setMediaPlayerData clears the reported values, so the first
// open after it uses the configuration; a later switch can use the stream's own figure.
int PlayerStrategy::liveCeiling(const QString &key) const
{
    const auto it = m_liveBandwidths.find(key);
    return it != m_liveBandwidths.end() && it->second > 0 ? it->second : rangeCeiling(key);
}

// Does not check the manager; callers have to make sure one is set.
void PlayerStrategy::playOrAppend(const std::shared_ptr<OrvaMedia> &media, bool append)
{
    if (append)
        m_playerManager->appendMedia(media);
    else
        m_playerManager->play(media);
}

// --- Live ---

void PlayerStrategy::handleLiveMediaData()
{
    if (!m_playerManager)
        return;
    // playLiveMedia copies originHls1Url back over hls1Url, so a new address has to be saved there
    // first or the previous one would be played.
    if (!m_mediaData.hls1Url.empty() && m_mediaData.hls1Url != m_mediaData.originHls1Url)
        editMediaPlayerData([](MediaPlayerData &d) { d.originHls1Url = d.hls1Url; });
    const ChannelConfig channel = LiveConfig::instance()->GetChannelConfig(m_mediaData.channelId);
    if (channel.bitrate.empty()) {
        failWith(QStringLiteral("Bitrate list is empty"));
        return;
    }
    const QStringList list = QString::fromStdString(channel.bitrate).split(QLatin1Char('|'), Qt::SkipEmptyParts);
    QString preferred = QString::fromStdString(channel.Priority);
    const QString last = ComConfig::instance()->getLastLiveBitrate();
    if (!last.isEmpty() && m_playerManager->getUserLoginStatus())
        preferred = last;
    // Emptied before the address check, so that after this failure changeBitrate finds no class to
    // switch to and returns without stopping anything.
    editMediaPlayerData([](MediaPlayerData &d) { d.bitrateTypeList.clear(); });
    if (m_mediaData.originHls1Url.empty()) {
        fail(OrvaError(ORVA_ERR_VDN_REQUEST, QString()));
        return;
    }
    // The class is chosen in this order: the remembered one of a logged-in user, the channel's
    // priority, the first of the channel's list. With the list "LD|HD", priority "SD" and nothing
    // remembered, SD is not in the list and LD is taken. The check on channel.bitrate above guards
    // against an empty setting.
    if (!list.contains(preferred, Qt::CaseInsensitive))
        preferred = list.value(0);
    editMediaPlayerData([&list, &preferred](MediaPlayerData &d) {
        for (const QString &key : list)
            d.bitrateTypeList.append(key);
        d.bitrateType = preferred;
        d.secondLiveUrl.clear();
    });
    emit m_playerManager->sigIsSupportShifting(channel.lb && channel.video_type == 0);
    m_playerManager->bitrateListChanged(m_mediaData.bitrateTypeList, false);
    emit m_playerManager->sigMediaCurrentBitrateChanged(
        BitrateConfig::instance()->getBottomBarBitrateDesc(m_mediaData.bitrateType, OrvaMedia::Type_Live));
    m_retry.m_currentBitrateType = m_mediaData.bitrateType;
    if (!m_mediaData.isHaveCopyRight) {
        emit m_playerManager->sigMediaCopyRightChanged(false);
        return;
    }
    playLiveMedia();
}

void PlayerStrategy::playLiveMedia()
{
    // Starts again from the saved address, whatever hls1Url holds by now.
    editMediaPlayerData([](MediaPlayerData &d) { d.hls1Url = d.originHls1Url; });
    if (m_mediaData.hls1Url.empty()) {
        failWith(QStringLiteral("Auth failed, url is empty"));
        return;
    }
    auto media = programmeMedia(OrvaMedia::Type_Live, QString::fromStdString(m_mediaData.hls1Url));
    // AD names no single class, so it gets -1 in place of a class ceiling.
    const bool automatic = m_retry.m_currentBitrateType.compare(QLatin1String("AD"), Qt::CaseInsensitive) == 0;
    media->maxBitrate = automatic ? -1 : liveCeiling(m_retry.m_currentBitrateType);
    m_playerManager->statisticsUpdateMediaData(media);
    playOrAppend(media, !m_mediaData.pasterSlices.empty() || m_isNextMediaError);
    // Cleared only after playOrAppend has used it. Left filled, it would make the next live play
    // append behind an advert that has already been handed over.
    editMediaPlayerData([](MediaPlayerData &d) { d.pasterSlices.clear(); });
}

// --- Look-back ---

void PlayerStrategy::handleLookBackMediaData()
{
    QVector<QString> list;
    for (const char *key : kChapterKeys) {
        // value() returns an empty string for a missing key, so absent and empty addresses are
        // both skipped.
        if (!m_mediaData.bitrateUrlMap.value(QLatin1String(key)).empty())
            list.append(QLatin1String(key));
    }
    if (list.isEmpty()) {
        failWith(QStringLiteral("Look back bitrate list is empty"));
        return;
    }
    editMediaPlayerData([&list](MediaPlayerData &d) {
        d.bitrateTypeList = list;
        // Keeps the requested class if it has an address, then tries SD, then the first available.
        // list.first() needs a non-empty list, which the check above ensures.
        if (d.bitrateUrlMap.value(d.bitrateType).empty())
            d.bitrateType = d.bitrateUrlMap.value(QStringLiteral("SD")).empty() ? list.first() : QStringLiteral("SD");
        d.isShortLookBack = false;
    });
    m_playerManager->bitrateListChanged(m_mediaData.bitrateTypeList, false);
    emit m_playerManager->sigMediaCurrentBitrateChanged(
        BitrateConfig::instance()->getBottomBarBitrateDesc(m_mediaData.bitrateType, OrvaMedia::Type_Vod));
    m_retry.m_currentBitrateType = m_mediaData.bitrateType;
    playLookBackMedia();
}

void PlayerStrategy::playLookBackMedia()
{
    auto media = programmeMedia(OrvaMedia::Type_LookBack,
                                QString::fromStdString(m_mediaData.bitrateUrlMap.value(m_retry.m_currentBitrateType)));
    // startTime is in seconds and the media position in milliseconds: 90 becomes 90000.
    media->startPosition = m_mediaData.startTime * 1000;
    m_playerManager->statisticsUpdateMediaData(media);
    playOrAppend(media, !m_mediaData.pasterSlices.empty());
}

void PlayerStrategy::lookBackSeek(qint64 pos)
{
    if (!m_playerManager || m_mediaData.mediaVideoType != MediaVideoType_LookBack)
        return;
    m_playerManager->stopNoReturn();
    // Whole seconds only, the fraction is dropped. A seek to 95500 stores startTime 95, asks for
    // an address beginning at lookBackBeginTime + 95 and gives the media a seekPosition of 95000.
    const qint64 seconds = pos / 1000;
    editMediaPlayerData([seconds](MediaPlayerData &d) { d.startTime = int32_t(seconds); });
    if (m_mediaData.hls4Url.empty()) {
        // Without a base address the seek cannot be played: say so rather than stay stopped.
        failWith(QStringLiteral("Look back seek address is empty"));
        return;
    }
    const std::string address =
        lookBackAddress(m_mediaData.hls4Url, m_mediaData.lookBackBeginTime + seconds, m_mediaData.lookBackEndTime);
    looBackSeekPlay(QString::fromStdString(address));
}

void PlayerStrategy::looBackSeekPlay(const QString &address)
{
    // The position is read back from startTime, so lookBackSeek has to store it before calling
    // here. It goes into seekPosition, not startPosition as in playLookBackMedia.
    auto media = programmeMedia(OrvaMedia::Type_LookBackSeek, address);
    media->seekPosition = qint64(m_mediaData.startTime) * 1000;
    m_playerManager->statisticsUpdateMediaData(media);
    m_playerManager->play(media);
}

// --- VOD ---

void PlayerStrategy::handleVodMediaData()
{
    if (!m_mediaData.isLocalVideo) {
        if (m_mediaData.vodHlsUrl.empty()) {
            auto media = programmeMedia(OrvaMedia::Type_Vod, QString());
            m_playerManager->playMediaFailedBeforePlayer(
                media, OrvaError(ORVA_ERR_VDN_VOD_LACK_PARAMS, QStringLiteral("Vod hls address is empty,videoId:%1")
                                                                   .arg(QString::fromStdString(m_mediaData.videoId))));
            return;
        }
        // A network VOD publishes no class list at this point; initBitrateList does so from the
        // player's variants.
        if (m_mediaData.bitrateType.isEmpty())
            editMediaPlayerData([](MediaPlayerData &d) { d.bitrateType = QStringLiteral("STD"); });
    } else {
        QVector<QString> list;
        for (const char *key : kChapterKeys) {
            if (!m_mediaData.bitrateUrlMap.value(QLatin1String(key)).empty())
                list.append(QLatin1String(key));
        }
        if (list.isEmpty()) {
            failWith(QStringLiteral("Vod local bitratelist is empty"));
            return;
        }
        editMediaPlayerData([&list](MediaPlayerData &d) {
            d.bitrateTypeList = list;
            // Same fallback as look-back, except that STD is tried where look-back tries SD.
            if (d.bitrateUrlMap.value(d.bitrateType).empty())
                d.bitrateType = d.bitrateUrlMap.value(QStringLiteral("STD")).empty() ? list.first() : QStringLiteral("STD");
        });
        m_playerManager->bitrateListChanged(m_mediaData.bitrateTypeList, true);
        emit m_playerManager->sigMediaCurrentBitrateChanged(
            BitrateConfig::instance()->getBottomBarBitrateDesc(m_mediaData.bitrateType, OrvaMedia::Type_Vod));
    }
    // playVodMedia takes a non-zero count for a retry, so a fresh play has to start from 0.
    m_retry.m_vodRetryCount = 0;
    m_retry.m_currentBitrateType = m_mediaData.bitrateType;
    playVodMedia();
}

void PlayerStrategy::playVodMedia()
{
    if (!m_playerManager)
        return;
    auto media = std::make_shared<OrvaMedia>();
    media->type = OrvaMedia::Type_Vod;
    media->startPosition = m_mediaData.startTime * 1000;
    if (!m_mediaData.isLocalVideo) {
        media->noHlsCache = 0;
        media->isLocalFile = false;
        if (m_mediaData.vodHlsUrl.empty()) {
            failWith(QStringLiteral("play address is empty"));
            return;
        }
        OrvaMediaSlice slice;
        slice.url = QString::fromStdString(m_mediaData.vodHlsUrl);
        media->slices.append(slice);
        media->maxBitrate = rangeCeiling(m_retry.m_currentBitrateType);
    } else {
        media->noHlsCache = 1;
        media->isLocalFile = true;
        QJsonParseError error;
        // For a local video the map holds JSON text, not an address: an array of objects with
        // "url" and "duration". Valid JSON that is not an array yields no slices and is caught by
        // the check below; a missing duration counts as 0.
        const QJsonDocument doc = QJsonDocument::fromJson(
            QByteArray::fromStdString(m_mediaData.bitrateUrlMap.value(m_retry.m_currentBitrateType)), &error);
        if (error.error != QJsonParseError::NoError) {
            failWith(QStringLiteral("can't parse local vod media"));
            return;
        }
        for (const QJsonValue &value : doc.array()) {
            if (!value.isObject())
                continue;
            OrvaMediaSlice slice;
            slice.url = value.toObject().value(QStringLiteral("url")).toString();
            slice.duration = value.toObject().value(QStringLiteral("duration")).toInt();
            media->slices.append(slice);
            media->advertDuration += slice.duration;
        }
        // The summed durations are compared with a position in milliseconds, so they must use that
        // unit too. Slices of 4000 and 6000 add up to 10000: a startTime of 10 passes, 11 gives
        // 11000 and fails.
        if (media->slices.isEmpty() || media->startPosition > media->advertDuration) {
            failWith(QStringLiteral("local vod media info error"));
            return;
        }
    }
    // A retry is not a new media when only the last error counts.
    const bool quietRetry = ComServerConfig::instance()->vod_vsf_only_last_error() && m_retry.m_vodRetryCount != 0;
    // With the setting on, only the first attempt is reported. With it off, attempts with a count
    // of 0 to 5 are: a count of 3 is reported, 6 is not.
    if (!quietRetry && m_retry.m_vodRetryCount <= 5)
        m_playerManager->statisticsUpdateMediaData(media);
    playOrAppend(media, !m_mediaData.pasterSlices.empty());
    editMediaPlayerData([](MediaPlayerData &d) { d.pasterSlices.clear(); });
}

// --- Bitrates ---

void PlayerStrategy::initBitrateList()
{
    if (!m_playerManager || !m_playerManager->getPlayer())
        return;
    const QList<OrvaMediaBitrateInfo> infos = m_playerManager->getPlayer()->getBitrateInfos();
    BitrateConfig *config = BitrateConfig::instance();
    if (m_mediaData.mediaVideoType == MediaVideoType_Live) {
        // A single-class stream would overwrite the maps with its own variant. Keeping those of
        // the full stream lets changeBitrate still recognise the classes it offers.
        if (m_isLiveSingleBitrateMedia)
            return;
        m_bitrateIndexMap.clear();
        m_liveBandwidths.clear();
        for (int i = 0; i < infos.size(); ++i) {
            // Resolution decides first, bitrate only when the resolution names no class. If two
            // variants fall into one class the later wins in both maps, so index and bandwidth
            // describe the same variant.
            QString key = config->GetTypeFromResolution(QString::fromStdString(infos[i].resolution));
            if (key.isEmpty())
                key = config->GetTypeFromBitrate(infos[i].bitrate);
            if (!key.isEmpty()) {
                m_bitrateIndexMap[key] = i;
                m_liveBandwidths[key] = infos[i].bitrate;
            }
        }
        m_playerManager->bitrateListChanged(m_mediaData.bitrateTypeList, false);
        // Opened with a class the stream does not offer (the channel's list names more than the
        // viewer's stream holds): that class alone is asked for, once the open is over.
        const QString current = m_retry.m_currentBitrateType;
        if (!infos.isEmpty() && bitrateType2Index(current) < 0
            && current.compare(QLatin1String("AD"), Qt::CaseInsensitive) != 0 && hasBitrate(current)) {
            PlayerManager *manager = m_playerManager;
            // Queued so that the switch, which stops the player, does not run inside this call.
            // With the manager as context, Qt drops the call if the manager is destroyed first;
            // this is captured raw, so the strategy has to be alive when it runs.
            QMetaObject::invokeMethod(
                manager,
                [this, manager, current]() {
                    // Checked again because a new play or another class may have come in while the
                    // call was queued.
                    if (m_playerManager == manager && !m_isLiveSingleBitrateMedia
                        && m_retry.m_currentBitrateType == current && bitrateType2Index(current) < 0)
                        changeBitrate(current);
                },
                Qt::QueuedConnection);
        }
    } else if (m_mediaData.mediaVideoType == MediaVideoType_Vod) {
        m_bitrateIndexMap.clear();
        QString current = m_mediaData.bitrateType;
        if (infos.isEmpty()) {
            editMediaPlayerData([](MediaPlayerData &d) { d.bitrateTypeList.append(d.bitrateType); });
        } else {
            const int cur = m_playerManager->getPlayer()->getCurrentBitrateInfoIndex();
            QVector<QString> list;
            // A class is listed once but its index is that of its last variant. Variants classed
            // HD, HD, SD with index 0 playing give the list HD, SD, the map HD to 1 and SD to 2,
            // and HD as current. Variants without a class are skipped; if the playing one is among
            // them, the label stays at the requested class.
            for (int i = 0; i < infos.size(); ++i) {
                const QString key = config->GetTypeFromBitrate(infos[i].bitrate);
                if (key.isEmpty())
                    continue;
                if (!list.contains(key))
                    list.append(key);
                m_bitrateIndexMap[key] = i;
                if (i == cur)
                    current = key;
            }
            editMediaPlayerData([&list](MediaPlayerData &d) { d.bitrateTypeList = list; });
        }
        m_playerManager->bitrateListChanged(m_mediaData.bitrateTypeList, true);
        emit m_playerManager->sigMediaCurrentBitrateChanged(config->getBottomBarBitrateDesc(current, OrvaMedia::Type_Vod));
    }
}

// Returns -2 for a class the stream does not offer. Callers test only the sign.
int PlayerStrategy::bitrateType2Index(const QString &key) const
{
    const auto it = m_bitrateIndexMap.find(key);
    return it == m_bitrateIndexMap.end() ? -2 : it->second;
}

// Gives an empty string for an index without a class, and also for one displaced by a later
// variant of its class: with HD, HD, SD that is index 0.
QString PlayerStrategy::index2BitrateType(int index) const
{
    for (const auto &entry : m_bitrateIndexMap) {
        if (entry.second == index)
            return entry.first;
    }
    return QString();
}

// Asks the published list, not the stream. For live, a class can be listed here and still have a
// negative bitrateType2Index.
bool PlayerStrategy::hasBitrate(const QString &key) const
{
    return m_mediaData.bitrateTypeList.contains(key);
}

// Makes the class current and remembers it for later plays of the same type, where
// setMediaPlayerDataWithoutVdnInfo and handleLiveMediaData read it back. Look-back remembers
// nothing.
void PlayerStrategy::resetRetryStrategy(const QString &key)
{
    m_retry.m_currentBitrateType = key;
    if (m_mediaData.mediaVideoType == MediaVideoType_Vod)
        ComConfig::instance()->setLastVodBitrate(key);
    else if (m_mediaData.mediaVideoType == MediaVideoType_Live)
        ComConfig::instance()->setLastLiveBitrate(key);
}

void PlayerStrategy::changeBitrate(const QString &key)
{
    // Checked before the stop, so an unknown or empty class leaves the current play running.
    if (!m_playerManager || key.isEmpty() || !m_mediaData.bitrateTypeList.contains(key))
        return;
    // Set before the branches, because playVideoFromChangeBitrate takes its ceiling from it.
    m_retry.m_currentBitrateType = key;
    m_playerManager->stopNoReturnWithChangeBitrate();
    if (m_mediaData.mediaVideoType == MediaVideoType_Live) {
        m_playerManager->statusChanged(IPlayerManager::Status_Loading, QString());
        // A class the stream offers, or AD, reopens the same address with another ceiling; one it
        // lacks needs an address of its own. The flag is set before the play because
        // initBitrateList reads it for the stream that opens.
        if (bitrateType2Index(key) >= 0 || key.compare(QLatin1String("AD"), Qt::CaseInsensitive) == 0) {
            m_isLiveSingleBitrateMedia = false;
            playVideoFromChangeBitrate();
        } else {
            m_isLiveSingleBitrateMedia = true;
            playLiveSingleBitrateMeida(key);
        }
    } else if (m_mediaData.mediaVideoType == MediaVideoType_Vod) {
        if (!m_mediaData.isLocalVideo) {
            m_playerManager->playFailed(OrvaError(QStringLiteral("vod change bitrate failed")));
            return;
        }
        auto media = std::make_shared<OrvaMedia>();
        media->type = OrvaMedia::Type_Vod;
        media->noHlsCache = 1;
        media->isLocalFile = true;
        OrvaMediaSlice slice;
        slice.url = QString::fromStdString(m_mediaData.bitrateUrlMap.value(key));
        media->slices.append(slice);
        m_playerManager->play(media);
    }
    // Look-back and time shift keep the stop: their addresses carry no bitrate.
}

void PlayerStrategy::playVideoFromChangeBitrate()
{
    // Makes the address being played the one playLiveMedia goes back to.
    editMediaPlayerData([](MediaPlayerData &d) { d.originHls1Url = d.hls1Url; });
    auto media = programmeMedia(OrvaMedia::Type_Live, QString::fromStdString(m_mediaData.hls1Url));
    if (m_mediaData.hls1Url.empty()) {
        m_playerManager->playMediaFailedBeforePlayer(
            media, OrvaError(ORVA_ERR_VDN_LIVE_LACK_PARAMS, QStringLiteral("Auth failed, url is empty")));
        return;
    }
    if (m_retry.m_currentBitrateType.compare(QLatin1String("AD"), Qt::CaseInsensitive) != 0)
        media->maxBitrate = liveCeiling(m_retry.m_currentBitrateType);
    m_playerManager->statisticsUpdateMediaData(media);
    m_playerManager->sendStatisticsLoadingEvent();
    m_playerManager->sendStatisticsLoadedEvent();
    m_playerManager->play(media);
}

void PlayerStrategy::playLiveSingleBitrateMeida(const QString &key)
{
    if (key.isEmpty() || key.compare(QLatin1String("AD"), Qt::CaseInsensitive) == 0) {
        failWith(QStringLiteral("playLiveSingleBitrateMeida bitrate type error!"));
        return;
    }
    editMediaPlayerData([](MediaPlayerData &d) { d.originHls1Url = d.hls1Url; });
    // The stream's own list lacks the class: the service is asked for that class alone, so that
    // what plays is what the menu names rather than the variant nearest the ceiling.
    QString address = QString::fromStdString(m_mediaData.hls1Url);
    const QString only = BitrateConfig::instance()->GetLiveBitrateParam(key);
    // Appends the class parameter with the separator the address needs: "live.m3u8?id=7" continues
    // with "&", "live.m3u8" with "?". Without a parameter the address stays as it is and only the
    // ceiling names the class. The result is not stored in m_mediaData, so the next switch starts
    // from the plain address and parameters do not pile up.
    if (!address.isEmpty() && !only.isEmpty())
        address += (address.contains(QLatin1Char('?')) ? QLatin1Char('&') : QLatin1Char('?')) + only;
    auto media = programmeMedia(OrvaMedia::Type_Live, address);
    if (m_mediaData.hls1Url.empty()) {
        m_playerManager->playMediaFailedBeforePlayer(
            media, OrvaError(ORVA_ERR_VDN_LIVE_LACK_PARAMS, QStringLiteral("Auth failed, url is empty")));
        return;
    }
    // When changeBitrate leads here the class is missing from the stream's variants and has no
    // reported bandwidth, so the configured maximum is used directly.
    media->maxBitrate = rangeCeiling(key);
    m_playerManager->statisticsUpdateMediaData(media);
    m_playerManager->play(media);
}

bool PlayerStrategy::updateMediaLiveVdnInfo(const MediaLiveVdnInfo &info)
{
    // All fields change under one lock, including when rights are missing, and empty values
    // overwrite old ones. Both hls1Url and originHls1Url are set because playLiveMedia restores
    // the first from the second.
    editMediaPlayerData([&info](MediaPlayerData &d) {
        d.hls1Url = info.hls1Url;
        d.originHls1Url = info.hls1Url;
        d.secondLiveUrl = info.secondLiveUrl;
        d.hls4Url = info.hls4Url;
        d.hlsCdnInfo = info.hlsCdnInfo;
        d.clientSid = info.clientSid;
        d.userIp = info.userIp;
        d.countryCode = info.countryCode;
        d.provinceCode = info.provinceCode;
        d.cityCode = info.cityCode;
        d.ispCode = info.ispCode;
        d.isHaveCopyRight = info.isHaveCopyRight;
    });
    return info.isHaveCopyRight;
}

// A null result leaves the data untouched and returns false, the same answer as missing rights.
bool PlayerStrategy::updateMediaLiveVdnInfo(const std::shared_ptr<MediaLiveVdnInfo> &info)
{
    return info ? updateMediaLiveVdnInfo(*info) : false;
}
