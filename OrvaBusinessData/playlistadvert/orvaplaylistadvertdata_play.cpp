// The play requests of the source pages, the play request of the player page and the answers
// of its login and payment dialogs.
#include "OrvaBusinessData/playlistadvert/orvaplaylistadvertdata.h"

#include "Common/base/comjson.h"
#include "Common/base/swallowed.h"
#include "Common/toolkit/comtool.h"
#include "OrvaBusinessData/common/commandid.h"
#include "OrvaBusinessData/common/commandreply.h"
#include "OrvaBusinessData/common/iorvacommondata.h"
#include "OrvaBusinessData/common/messageparams.h"
#include "OrvaBusinessData/playlistadvert/iadvertfetcher.h"
#include "OrvaBusinessData/playlistadvert/iplaylistuserdata.h"
#include "OrvaBusinessData/videorecord/clivevideodata.h"
#include "OrvaBusinessData/videorecord/clookbackvideodata.h"
#include "OrvaBusinessData/videorecord/cvodvideodata.h"
#include "OrvaBusinessData/videorecord/playaccount.h"

#include <QDebug>
#include <QJsonArray>
#include <QJsonDocument>
#include <future>
#include <thread>

namespace {

std::string errorText(OrvaError error)
{
    return error.toJson().toStdString();
}

std::shared_ptr<KtVideo> makeRecord(int videoType, CUsercenterFactory *factory)
{
    switch (videoType) {
    case MEDIA_VIDEO_LIVE:
        return std::make_shared<CLiveVideoData>(factory);
    case MEDIA_VIDEO_LOOKBACK:
        return std::make_shared<CLookbackVideoData>(factory);
    case MEDIA_VIDEO_VOD:
        return std::make_shared<CVodVideoData>(factory);
    default:
        return nullptr;
    }
}

// The "data" parameter as text; false when there is none.
bool dataParameter(const InputMessage &message, std::string &data)
{
    if (!message.params.contains("data"))
        return false;
    data = message.params["data"].toString();
    return true;
}

// After a dialog: the membership service grants the item, or the account is authenticated.
bool mayPlayAfterDialog(const KtVideo &record)
{
    IPlayAccount *account = playAccount();
    std::string playToken;
    return account->memberVideoAuth(record.getMediaType(), record.getMediaId(), playToken) || account->IsAuth();
}

// A play-history click resumes where the viewer stopped: "lastPlayTime" becomes the stored
// position. Any other page, or an entry without a readable record, keeps the page's text.
std::string withResumePosition(const std::string &mediaText, IPlaylistUserData &userData)
{
    QJsonObject media;
    if (!ComTool::getJsonObject(QString::fromStdString(mediaText), media))
        return mediaText;
    constexpr qint64 kHistoryPage = 2;
    if (comjson::number(media.value(QLatin1String("userPageType"))) != kHistoryPage)
        return mediaText;
    // Look-back entries are stored under their own key, not under the programme's id.
    const bool lookBack = comjson::number(media.value(QLatin1String("videoType"))) == MEDIA_VIDEO_LOOKBACK;
    const std::string id = comjson::text(media.value(QLatin1String(lookBack ? "mediaId_in_database" : "mediaId")));
    const QJsonDocument record = QJsonDocument::fromJson(QByteArray::fromStdString(userData.historyRecord(id)));
    if (!record.isObject())
        return mediaText;
    media.insert(QStringLiteral("lastPlayTime"),
                 QJsonValue(comjson::number(record.object().value(QLatin1String("videoStartTime")))));
    return QJsonDocument(media).toJson(QJsonDocument::Compact).toStdString();
}

} // namespace

void OrvaPlayListAdvertData::installPlayHandlers()
{
    using namespace std::placeholders;
    setHandler(cmd::LoadPlaylistFromCatalog, std::bind(&OrvaPlayListAdvertData::LoadPlaylistFromCatalog, this, _1, _2));
    setHandler(cmd::LoadPlatlistFromListInner,
               std::bind(&OrvaPlayListAdvertData::LoadPlatlistFromListInner, this, _1, _2));
    setHandler(cmd::LoadPlaylistFromWeb, std::bind(&OrvaPlayListAdvertData::LoadPlaylistFromWeb, this, _1, _2));
    setHandler(cmd::LoadPlaylistFromEPG, std::bind(&OrvaPlayListAdvertData::LoadPlaylistFromEPG, this, _1, _2));
    setHandler(cmd::LoadPlaylistFromOrvaService,
               std::bind(&OrvaPlayListAdvertData::LoadPlaylistFromOrvaService, this, _1, _2));
    setHandler(cmd::LoadPlaylistFromUserCenture,
               std::bind(&OrvaPlayListAdvertData::LoadPlaylistFromUserCenture, this, _1, _2));
    setHandler(cmd::replyPaymentLoginStatus, std::bind(&OrvaPlayListAdvertData::replyPaymentLoginStatus, this, _1, _2));
    setHandler(cmd::replyPaymentStatus, std::bind(&OrvaPlayListAdvertData::replyPaymentStatus, this, _1, _2));
    setHandler(cmd::replyUserAuthStatus, std::bind(&OrvaPlayListAdvertData::replyUserAuthStatus, this, _1, _2));
}

int OrvaPlayListAdvertData::LoadPlaylistFromCatalog(InputMessage &message, CommandResult &result)
{
    return playFromPage(message, result, "videocatalogdata", __FUNCTION__);
}

int OrvaPlayListAdvertData::LoadPlatlistFromListInner(InputMessage &message, CommandResult &result)
{
    return playFromPage(message, result, "playlistinnerdata", __FUNCTION__);
}

int OrvaPlayListAdvertData::LoadPlaylistFromWeb(InputMessage &message, CommandResult &result)
{
    return playFromPage(message, result, "playlistwebdata", __FUNCTION__);
}

int OrvaPlayListAdvertData::LoadPlaylistFromEPG(InputMessage &message, CommandResult &result)
{
    return playFromPage(message, result, "epgvideodata", __FUNCTION__);
}

int OrvaPlayListAdvertData::LoadPlaylistFromOrvaService(InputMessage &message, CommandResult &result)
{
    return playFromPage(message, result, "orvaservicedata", __FUNCTION__);
}

int OrvaPlayListAdvertData::LoadPlaylistFromUserCenture(InputMessage &message, CommandResult &result)
{
    return playFromPage(message, result, "usercenturedata", __FUNCTION__, true);
}

int OrvaPlayListAdvertData::playFromPage(InputMessage &message, CommandResult &result, const char *mediaKey,
                                         const char *handler, bool resumeFromHistory)
{
    std::string media;
    std::string sessionKey;
    try {
        if (!messageparams::text(message, mediaKey, media)) {
            qDebug() << "[OrvaBusinessdata]" << handler << "line:" << __LINE__ << "Data is empty";
            replyNoSuccess(message, result);
            return 1;
        }
        messageparams::text(message, "sessionId", sessionKey);
        if (resumeFromHistory)
            media = withResumePosition(media, *m_userData);
    } catch (...) {
        // Nothing was handed over yet: the page must still hear back under its own id.
        logSwallowed("OrvaPlayListAdvertData::playFromPage", QString::fromLatin1(handler));
        replyNoSuccess(message, result);
        return 1;
    }
    playSessionType = mediaKey;
    handOverPlay(message, result, QString::fromStdString(media), sessionKey);
    return 1;
}

// Only passes the play on, as the service contract has it: the one step between the page handlers and
// dealVodVideo (which serves every kind of play, whatever its name says); the tests stop a play here.
bool OrvaPlayListAdvertData::handOverPlay(InputMessage &message, CommandResult &result, const QString &mediaText,
                                          const std::string &sessionKey)
{
    return dealVodVideo(message, result, mediaText, sessionKey);
}

void OrvaPlayListAdvertData::replyPlayFailure(InputMessage &message, CommandResult &result,
                                              const std::string &sessionKey, const QString &reason)
{
    OrvaError error;
    error.setError(ORVA_ERR_META_VIDEO_INFO, reason);
    message.cmd = cmd::PlayMediaReply;
    result = new Poco::JSON::Object();
    setSuccess(result, false);
    result->set("playSessionKey", sessionKey);
    result->set("errInfo", errorText(error));
    m_commonData->notifyUI(message, result);
}

bool OrvaPlayListAdvertData::dealVodVideo(InputMessage &message, CommandResult &result, const QString &mediaJson,
                                          const std::string &playSessionKey)
{
    try {
        QJsonObject media;
        if (!ComTool::getJsonObject(mediaJson, media)) {
            qDebug() << "dealVodVideo" << "line:" << __LINE__ << "media info error. " << mediaJson;
            // The page must hear back; the previous record stays for its dialogs.
            replyPlayFailure(message, result, playSessionKey, QStringLiteral("media info error."));
            return false;
        }
        const int videoType = media.value(QLatin1String("videoType")).toInt(0);
        m_pMediaVideo.reset();
        m_pMediaVideo = makeRecord(videoType, m_usercenterFactory);
        if (!m_pMediaVideo) {
            qDebug() << "dealVodVideo" << "line:" << __LINE__ << "video type error." << videoType;
            replyPlayFailure(message, result, playSessionKey, QStringLiteral("video type error."));
            return false;
        }
        message.cmd = cmd::PlayMediaReply;
        setSuccess(result, false);
        result->set("playSessionKey", playSessionKey);
        m_pMediaVideo->setMediaType(static_cast<MediaVideoType>(videoType));
        m_pMediaVideo->setMediaSessionId(playSessionKey);
        if (!m_pMediaVideo->setPlayerData(media)) {
            setSuccess(result, false);
            result->set("errInfo", errorText(m_pMediaVideo->getErrorInfo()));
            m_commonData->notifyUI(message, result);
            return false;
        }
        playSessionBrief = m_pMediaVideo->naming(media, mediaJson.toUtf8().toStdString());
        if (!reqSendMediaPlayInfo(m_pMediaVideo, message, result))
            setSuccess(result, false);
        m_commonData->notifyUI(message, result);
        return true;
    } catch (...) {
        logSwallowed("OrvaPlayListAdvertData::dealVodVideo", QStringLiteral("play request"));
        replyPlayFailure(message, result, playSessionKey, QStringLiteral("play request failed."));
        return false;
    }
}

void OrvaPlayListAdvertData::answerPlay(InputMessage &message, CommandResult &result)
{
    const std::shared_ptr<KtVideo> record = m_pMediaVideo;
    try {
        if (!reqSendMediaPlayInfo(record, message, result))
            setSuccess(result, false);
        m_commonData->notifyUI(message, result);
    } catch (...) {
        logSwallowed("OrvaPlayListAdvertData::answerPlay", QStringLiteral("play request"));
        replyPlayFailure(message, result, record ? record->getSessionId() : std::string(),
                         QStringLiteral("play request failed."));
    }
}

bool OrvaPlayListAdvertData::reqSendMediaPlayInfo(std::shared_ptr<KtVideo> record, InputMessage &message,
                                                  CommandResult &result)
{
    if (!record) {
        qDebug() << "reqSendMediaPlayInfo" << "line:" << __LINE__ << "pMediaVideo point is nullptr.";
        return false;
    }
    result->set("playSessionKey", record->getSessionId());
    IPlayAccount *account = playAccount();
    const int vipFlag = record->getVipFlagStatus();
    std::string playToken;
    bool authorised = false;

    if (!record->bLocalVideo() && record->needLoginForVip()) {
        if (!account->IsLogged()) {
            if (vipFlag == 3)
                reqLoginToUi(record->getSessionId(), message, result);
            else
                reqShowPaymentDialogToUi(record, message, result);
            return true;
        }
        authorised = account->memberVideoAuth(record->getMediaType(), record->getMediaId(), playToken);
        if (!authorised) {
            reqShowPaymentDialogToUi(record, message, result);
            return true;
        }
    }

    message.cmd = cmd::PlayMediaReply;
    if (!record->bLocalVideo()) {
        if (vipFlag == -1) {
            qDebug() << "reqSendMediaPlayInfo" << "line:" << __LINE__ << "vipflag error.";
            OrvaError error = record->getErrorInfo();
            error.setError(ORVA_ERR_META_VIP_FLAG, QString());
            result->set("errInfo", errorText(error));
            setSuccess(result, false);
            return false;
        }
        // A member counts as a paying user for free items too, without a play token.
        if (account->IsLogged() && ((authorised && (vipFlag == 1 || vipFlag == 2)) || account->bVipUser())) {
            record->setPlayToken(playToken);
            record->setPaymentOrVipUser(true);
        }
    }

    const std::string vdnUrl = record->getVdnRequestUrl();
    CommandResult loading = new Poco::JSON::Object();
    setSuccess(loading, true);
    loading->set("vodaliloadingdata", record->getLoadingStatisticsData());
    loading->set("playSessionKey", record->getSessionId());
    loading->set("playSessionBrief", playSessionBrief);
    loading->set("playSessionType", playSessionType);
    loading->set("playSessionVdnRequestUrl", vdnUrl);
    m_commonData->notifyUI(InputMessage(cmd::PlayLoadingNotice, Poco::DynamicStruct()), loading);

    if (vdnUrl.empty()) {
        qDebug() << "reqSendMediaPlayInfo" << "line:" << __LINE__ << "vdn url is empty.";
        result->set("errInfo", errorText(record->getErrorInfo()));
        setSuccess(result, false);
        return false;
    }

    if (m_advertFetcher)
        m_advertFetcher->setVideoLength(static_cast<long>(record->getVideoDuration()));
    // The task is detached and owns what it uses: a slow advert service never holds up the reply,
    // and a late text is simply dropped.
    auto advert = std::make_shared<std::promise<std::string>>();
    std::future<std::string> advertText = advert->get_future();
    std::thread([task = makePreRollTask(record->getMediaInfoForAd()), advert]() {
        advert->set_value(task());
    }).detach();

    const std::string vdnInfo = record->getVdnInfo(vdnUrl);
    if (vdnInfo.empty()) {
        qDebug() << "reqSendMediaPlayInfo" << "line:" << __LINE__ << "vdn info error." << QString::fromStdString(vdnInfo);
        result->set("errInfo", errorText(record->getErrorInfo()));
        setSuccess(result, false);
        return false;
    }
    const auto deadline = std::chrono::steady_clock::now() + m_advertDeadline;
    if (advertText.wait_until(deadline) == std::future_status::ready)
        record->setAdData(advertText.get());

    setSuccess(result, true);
    result->set("playervideotype", static_cast<int>(record->getMediaType()));
    result->set("playervideodata", record->getMediaData());
    return true;
}

void OrvaPlayListAdvertData::reqLoginToUi(const std::string &sessionId, InputMessage &message, CommandResult &result)
{
    message.cmd = cmd::LoginFirstNotice;
    result->set("sessionId", sessionId);
    setSuccess(result, true);
}

void OrvaPlayListAdvertData::reqShowPaymentDialogToUi(std::shared_ptr<KtVideo> record, InputMessage &message,
                                                      CommandResult &result)
{
    message.cmd = cmd::PaymentDialogNotice;
    result->set("data", record->getPaymentInfo());
    setSuccess(result, true);
}

void OrvaPlayListAdvertData::pushNotice(unsigned long long cmd, const std::string &data)
{
    CommandResult notice = new Poco::JSON::Object();
    setSuccess(notice, true);
    notice->set("data", data);
    m_commonData->notifyUI(InputMessage(cmd, Poco::DynamicStruct()), notice);
}

void OrvaPlayListAdvertData::reqShowUserAuthDialogToUi(const std::string &sessionId)
{
    pushNotice(cmd::UserAuthNotice, sessionId);
}

void OrvaPlayListAdvertData::reqShowPreparePaymentDialogToUi(const std::string &sessionId, bool bPlayingAd)
{
    // Written by hand: the page expects "sessionId" before "bPlayingAd".
    const std::string data = "{\"sessionId\":"
                             + QJsonDocument(QJsonArray{QString::fromStdString(sessionId)})
                                   .toJson(QJsonDocument::Compact)
                                   .mid(1)
                                   .chopped(1)
                                   .toStdString()
                             + ",\"bPlayingAd\":" + (bPlayingAd ? "true" : "false") + "}";
    pushNotice(cmd::PreparePaymentNotice, data);
}

void OrvaPlayListAdvertData::reqSkipAdToUi(const std::string &sessionId)
{
    pushNotice(cmd::SkipAdvertNotice, sessionId);
}

int OrvaPlayListAdvertData::replyPaymentLoginStatus(InputMessage &message, CommandResult &result)
{
    if (!m_pMediaVideo) {
        qDebug() << "replyPaymentLoginStatus" << "line:" << __LINE__ << "m_pMediaVideo is nullptr";
        return 1;
    }
    if (!mayPlayAfterDialog(*m_pMediaVideo)) {
        reqShowUserAuthDialogToUi(m_pMediaVideo->getSessionId());
        return 1;
    }
    answerPlay(message, result);
    return 1;
}

int OrvaPlayListAdvertData::replyUserAuthStatus(InputMessage &message, CommandResult &result)
{
    if (!m_pMediaVideo) {
        qDebug() << "replyUserAuthStatus" << "line:" << __LINE__ << "m_pMediaVideo is nullptr";
        return 1;
    }
    std::string data;
    if (!dataParameter(message, data))
        return 1;
    bool playingAd = false;
    if (!data.empty()) {
        QJsonObject answer;
        if (!ComTool::getJsonObject(QString::fromStdString(data), answer)) {
            qDebug() << "replyUserAuthStatus" << "line:" << __LINE__ << "data: " << QString::fromStdString(data);
            return 1;
        }
        playingAd = answer.value(QLatin1String("bPlayingAd")).toBool(false);
    }
    if (!mayPlayAfterDialog(*m_pMediaVideo)) {
        reqShowPreparePaymentDialogToUi(m_pMediaVideo->getSessionId(), playingAd);
        return 1;
    }
    if (playingAd) {
        reqSkipAdToUi(m_pMediaVideo->getSessionId());
        return 1;
    }
    answerPlay(message, result);
    return 1;
}

int OrvaPlayListAdvertData::replyPaymentStatus(InputMessage &message, CommandResult &result)
{
    if (!m_pMediaVideo) {
        qDebug() << "replyPaymentStatus" << "line:" << __LINE__ << "m_pMediaVideo is nullptr";
        return 1;
    }
    std::string data;
    if (!dataParameter(message, data))
        return 1;
    QJsonObject answer;
    if (!ComTool::getJsonObject(QString::fromStdString(data), answer)) {
        qDebug() << "replyPaymentStatus" << "line:" << __LINE__ << "data: " << QString::fromStdString(data);
        return 1;
    }
    const std::string sessionId = answer.value(QLatin1String("sessionId")).toString().toUtf8().toStdString();
    if (sessionId != m_pMediaVideo->getSessionId()) {
        // An answer for an earlier play does nothing.
        qDebug() << "replyPaymentStatus" << "line:" << __LINE__ << "data: " << QString::fromStdString(data)
                 << " sessionId: " << QString::fromStdString(m_pMediaVideo->getSessionId());
        return 1;
    }
    answerPlay(message, result);
    return 1;
}
