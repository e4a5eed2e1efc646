// Media-account subscriptions and likes, the membership card, the payment poll and the match refresh.
#include "OrvaBusinessData/playlistadvert/orvaplaylistadvertdata.h"

#include "Common/base/comcode.h"
#include "Common/base/swallowed.h"
#include "Common/config/comconfig.h"
#include "Common/config/urlmanager.h"
#include "Common/nettool/cnetworkrequest.h"
#include "Common/nettool/comnettool.h"
#include "Common/toolkit/comtool.h"
#include "OrvaBusinessData/common/commandid.h"
#include "OrvaBusinessData/common/commandreply.h"
#include "OrvaBusinessData/common/iorvacommondata.h"
#include "OrvaBusinessData/common/verifycookie.h"
#include "OrvaBusinessData/videorecord/playaccount.h"

#include <QDebug>
#include <QJsonDocument>

namespace {

// One limit for the subscription, like and liked-info requests, which all go through
// mediaAccountGet.
constexpr int kRequestTimeout = 10;

// A text parameter of the command; false when it is missing.
bool parameter(const InputMessage &message, const char *key, std::string &value)
{
    // Only a missing key gives false. An empty text passes, so callers that need a value test for
    // it themselves.
    if (!message.params.contains(key))
        return false;
    value = message.params[key].toString();
    return true;
}

// The "data" parameter parsed as a JSON object; false (logged when it does not parse) otherwise.
bool dataObject(const char *caller, const InputMessage &message, QJsonObject &object)
{
    std::string data;
    if (!parameter(message, "data", data))
        return false;
    // A missing parameter has already returned without a log line; only text that is there and
    // does not parse is logged.
    if (!ComTool::getJsonObject(QString::fromStdString(data), object)) {
        qDebug() << caller << "line:" << __LINE__ << "data: " << QString::fromStdString(data);
        return false;
    }
    return true;
}

// A media-account request: the verify code rides along only where it may.
std::string mediaAccountGet(const std::string &url, const std::string &verifyCode)
{
    CNetworkRequest request(url, "GET", kRequestTimeout);
    // Must come before the request is sent on the next line.
    putVerifyCookie(request, verifyCode);
    // Only the first part of the answer is kept, the body. The callers take an empty one as a
    // failed request.
    return ComNetTool::GetHttpInfo(request).first;
}

// The like signature over the user id and the item ids.
std::string likeSignature(const std::string &userId, const QStringList &itemIds)
{
    ComConfig *config = ComConfig::instance();
    // For user u1 and items a and b the hashed text is the prefix, then ":u1:a:b:", then the key
    // code. The order of the ids changes the hash, so it must be the order in which the request
    // names them.
    std::string text = config->getLikeKeyPre().toStdString() + ":" + userId;
    for (const QString &id : itemIds)
        text += ":" + id.toStdString();
    text += ":" + config->getLikeKeyCode().toStdString();
    return ComCode::getMd5(text);
}

// The common end of the handlers here: it sets the flag, sends the reply and gives the 1 they
// return. All other fields must be in the result by then, and a handler must return right after
// it, or the page gets a second reply.
int answer(IOrvaCommonData *commonData, InputMessage &message, CommandResult &result, bool success)
{
    setSuccess(result, success);
    commonData->notifyUI(message, result);
    return 1;
}

// Whether a membership answer is JSON with "code" 10000.
bool membershipAccepted(const std::string &answerText, QJsonObject *object = nullptr)
{
    QJsonObject parsed;
    if (!ComTool::getJsonObject(QString::fromStdString(answerText), parsed))
        return false;
    // Filled for any answer that parses, also when the code is not 10000, so the return value has
    // to be looked at first.
    if (object)
        *object = parsed;
    const QJsonValue code = parsed.value(QLatin1String("code"));
    // The code must be a JSON number: 10000 is accepted, the text "10000" is not.
    return code.isDouble() && code.toDouble() == 10000;
}

} // namespace

void OrvaPlayListAdvertData::installMediaHandlers()
{
    using namespace std::placeholders;
    // Every one of these answers once, also when it throws: the panel must not wait forever.
    const std::pair<unsigned long long, int (OrvaPlayListAdvertData::*)(InputMessage &, CommandResult &)> handlers[] = {
        {cmd::refreshPlayerMatchInfo, &OrvaPlayListAdvertData::refreshPlayerMatchInfo},
        {cmd::addMediaSubscription, &OrvaPlayListAdvertData::addMediaSubscription},
        {cmd::delMediaSubscription, &OrvaPlayListAdvertData::delMediaSubscription},
        {cmd::getMediaSubscriptionInfo, &OrvaPlayListAdvertData::getMediaSubscriptionInfo},
        {cmd::addLikeVideo, &OrvaPlayListAdvertData::addLikeVideo},
        {cmd::delLikeVideo, &OrvaPlayListAdvertData::delLikeVideo},
        {cmd::reqMediaVideoInfo, &OrvaPlayListAdvertData::reqMediaVideoInfo},
        {cmd::reqMediaVideoLikedInfos, &OrvaPlayListAdvertData::reqMediaVideoLikedInfos},
        {cmd::reqCancelCard, &OrvaPlayListAdvertData::reqCancelCard},
        {cmd::reqCheckPaymentStatus, &OrvaPlayListAdvertData::reqCheckPaymentStatus},
    };
    for (const auto &handler : handlers) {
        // A copy for the lambda to capture: the array is local and gone by the time a command
        // arrives.
        const auto member = handler.second;
        setHandler(handler.first, [this, member](InputMessage &message, CommandResult &result) {
            try {
                return (this->*member)(message, result);
            } catch (...) {
                logSwallowed("OrvaPlayListAdvertData::handleMessage", QStringLiteral("command %1").arg(message.cmd));
                // A new object rather than the old one, so that fields set before the throw do not
                // reach the failure reply.
                result = new Poco::JSON::Object();
                return answer(m_commonData, message, result, false);
            }
        });
    }
}

namespace {

// The parsed "data" of a command that needs a logged-in user, with that user's account.
bool loggedInRequest(const char *caller, const InputMessage &message, QJsonObject &data, AccountSnapshot &account)
{
    if (!dataObject(caller, message, data))
        return false;
    // One copy of the account for the whole request: the user id and verify code sent belong
    // together even if the user logs out meanwhile.
    account = playAccount()->GetSnapshot();
    if (!account.logged) {
        qDebug() << caller << "line:" << __LINE__ << "user no login.";
        return false;
    }
    return true;
}

// Picks the URL and the name in the log. As separate scoped types, a Like cannot be passed where a
// Subscription is meant.
enum class Subscription { Add, Remove };
enum class Like { Add, Remove };

} // namespace

// Both directions share this body, so a change to the checks or to the reply holds for subscribing
// and unsubscribing alike.
static int changeSubscription(IOrvaCommonData *commonData, InputMessage &message, CommandResult &result,
                              Subscription change)
{
    const char *caller = change == Subscription::Add ? "addMediaSubscription" : "delMediaSubscription";
    QJsonObject data;
    AccountSnapshot account;
    if (!loggedInRequest(caller, message, data, account))
        return answer(commonData, message, result, false);
    // Must be a JSON text: toString gives an empty string for a number, which is then refused as a
    // missing id.
    const std::string mid = data.value(QLatin1String("mid")).toString().toUtf8().toStdString();
    if (mid.empty()) {
        qDebug() << caller << "line:" << __LINE__ << "mid is empty.";
        return answer(commonData, message, result, false);
    }
    CDealHttpData request = UrlManager::instance()->getMainUrl(
        change == Subscription::Add ? UrlManager::MEDIA_SUB_URL : UrlManager::MEDIA_UNSUB_URL, 1);
    request.putData("mid", mid);
    request.putData("uid", account.userId);
    const std::string body = mediaAccountGet(request.getMainUrlAndEncodeData(), account.verifyCode);
    // Only an empty body is a failure. What the server says in it is not read here but goes to the
    // page under "data", so "SUCCESS" 1 means that an answer came, not that the change was
    // accepted.
    if (body.empty()) {
        qDebug() << caller << "line:" << __LINE__ << "response is empty.";
        return answer(commonData, message, result, false);
    }
    result->set("data", body);
    return answer(commonData, message, result, true);
}

// Runs like changeSubscription, but the user id travels inside the signature and not as a field of
// its own.
static int changeLike(IOrvaCommonData *commonData, InputMessage &message, CommandResult &result, Like change)
{
    const char *caller = change == Like::Add ? "addLikeVideo" : "delLikeVideo";
    QJsonObject data;
    AccountSnapshot account;
    if (!loggedInRequest(caller, message, data, account))
        return answer(commonData, message, result, false);
    const QString itemId = data.value(QLatin1String("itemId")).toString();
    if (itemId.isEmpty()) {
        qDebug() << caller << "line:" << __LINE__ << "itemId is empty.";
        return answer(commonData, message, result, false);
    }
    CDealHttpData request = UrlManager::instance()->getMainUrl(
        change == Like::Add ? UrlManager::MEDIA_ADD_LIKE_VIDEO : UrlManager::MEDIA_DEL_LIKE_VIDEO, 1);
    // Taking a like back is sent as "dislike", to a URL of its own.
    request.putData("cmd", change == Like::Add ? "like" : "dislike");
    request.putData("guid", itemId.toUtf8().toStdString());
    // Signed over the same id that goes out as guid; the two must not differ.
    request.putData("crc", likeSignature(account.userId, QStringList{itemId}));
    const std::string body = mediaAccountGet(request.getMainUrlAndEncodeData(), account.verifyCode);
    if (body.empty()) {
        qDebug() << caller << "line:" << __LINE__ << "response is empty.";
        return answer(commonData, message, result, false);
    }
    result->set("data", body);
    // Names the video in the reply, as the server's body is passed on unread.
    result->set("itemId", itemId.toUtf8().toStdString());
    return answer(commonData, message, result, true);
}

int OrvaPlayListAdvertData::addMediaSubscription(InputMessage &message, CommandResult &result)
{
    return changeSubscription(m_commonData, message, result, Subscription::Add);
}

int OrvaPlayListAdvertData::delMediaSubscription(InputMessage &message, CommandResult &result)
{
    return changeSubscription(m_commonData, message, result, Subscription::Remove);
}

int OrvaPlayListAdvertData::addLikeVideo(InputMessage &message, CommandResult &result)
{
    return changeLike(m_commonData, message, result, Like::Add);
}

int OrvaPlayListAdvertData::delLikeVideo(InputMessage &message, CommandResult &result)
{
    return changeLike(m_commonData, message, result, Like::Remove);
}

int OrvaPlayListAdvertData::getMediaSubscriptionInfo(InputMessage &message, CommandResult &result)
{
    QJsonObject data;
    if (!dataObject("getMediaSubscriptionInfo", message, data))
        return answer(m_commonData, message, result, false);
    // The overload with the parsed object fills the result and tells whether that worked. It has
    // finished before answer starts, so its fields are in the reply.
    return answer(m_commonData, message, result, getMediaSubscriptionInfo(message, result, data));
}

int OrvaPlayListAdvertData::reqMediaVideoInfo(InputMessage &message, CommandResult &result)
{
    QJsonObject data;
    if (!dataObject("reqMediaVideoInfo", message, data))
        return answer(m_commonData, message, result, false);
    // Shares getMediaVideoInfo with the side panel; this command only adds the parsing and the
    // reply.
    return answer(m_commonData, message, result, getMediaVideoInfo(message, result, data));
}

int OrvaPlayListAdvertData::reqMediaVideoLikedInfos(InputMessage &message, CommandResult &result)
{
    std::string text;
    if (!parameter(message, "ReqMediaVideoLikedInfosParamJsonStr", text))
        return answer(m_commonData, message, result, false);
    QJsonObject request;
    if (!ComTool::getJsonObject(QString::fromStdString(text), request)) {
        qDebug() << "reqMediaVideoLikedInfos" << "line:" << __LINE__ << "data: " << QString::fromStdString(text);
        return answer(m_commonData, message, result, false);
    }
    // Set before the request is made, so a failure reply carries it too and the page knows which
    // account it concerns.
    result->set("VideoNumberId", request.value(QLatin1String("VideoNumberId")).toString().toUtf8().toStdString());
    // "a,b" gives two ids. An empty or missing text gives a list with one empty id, not an empty
    // list, so the request is still made.
    QStringList videoIds = request.value(QLatin1String("VideoNumberVideoGuIds")).toString().split(QLatin1Char(','));
    // A request that got no answer is no success, whatever the page asked.
    return answer(m_commonData, message, result, getMediaVideoLikedInfosFromServer(videoIds, result));
}

bool OrvaPlayListAdvertData::getMediaVideoLikedInfosFromServer(QStringList &videoIds, CommandResult &result)
{
    // No login is asked for here: the user id and verify code are used as the snapshot holds them.
    const AccountSnapshot account = playAccount()->GetSnapshot();
    CDealHttpData request = UrlManager::instance()->getMainUrl(UrlManager::MEDIA_VIEW_VIDEO_LIKED_INFOS, 1);
    request.putData("cmd", "view");
    // The pieces appended below begin with "&", so the query must already have been opened by the
    // "cmd" field.
    std::string url = request.getMainUrlAndEncodeData();
    // The key repeats once per video: ids a and b add "&guid=a&guid=b". These come after the
    // encoding of the main URL, so each id is encoded here.
    for (const QString &id : videoIds)
        url += "&guid=" + ComCode::urlEncode(id.toUtf8().toStdString());
    url += "&usrid=" + ComCode::urlEncode(account.userId);
    // Signed over the plain ids, not the encoded ones, in the order in which they were just
    // appended.
    url += "&crc=" + likeSignature(account.userId, videoIds);
    const std::string body = mediaAccountGet(url, account.verifyCode);
    // Set even when it is empty; the return value is what tells the caller that no answer came.
    result->set("VideoNumberVideoLikedInfos", body);
    return !body.empty();
}

int OrvaPlayListAdvertData::reqCancelCard(InputMessage &message, CommandResult &result)
{
    std::string cardNo;
    std::string cardPwd;
    if (!parameter(message, "cardNo", cardNo) || !parameter(message, "cardPwd", cardPwd))
        return answer(m_commonData, message, result, false);
    // Checked apart from the missing parameters, because parameter lets an empty text through.
    if (cardNo.empty() || cardPwd.empty()) {
        qDebug() << "reqCancelCard" << "line:" << __LINE__ << "cardNo or cardPwd is empty. ";
        return answer(m_commonData, message, result, false);
    }
    IPlayAccount *account = playAccount();
    const std::string reply = account->cannelCard(cardNo, cardPwd);
    result->set("data", reply);
    // A redeemed card changes the membership: the page shows the new state at once.
    result->set("userVipInfo", membershipAccepted(reply) ? account->getVipUserInfo(true) : std::string());
    // A success even when the card was refused: the flag only says that the request was made. The
    // page finds the outcome in "data", and "userVipInfo" is filled only for an accepted card.
    return answer(m_commonData, message, result, true);
}

int OrvaPlayListAdvertData::reqCheckPaymentStatus(InputMessage &message, CommandResult &result)
{
    std::string orderInfo;
    if (!parameter(message, "orderInfo", orderInfo)) {
        qDebug() << "reqCheckPaymentStatus" << "line:" << __LINE__ << "Don't find orderInfo.";
        return answer(m_commonData, message, result, false);
    }
    if (orderInfo.empty()) {
        qDebug() << "reqCheckPaymentStatus" << "line:" << __LINE__ << "orderInfo is empty.";
        return answer(m_commonData, message, result, false);
    }
    IPlayAccount *account = playAccount();
    const std::string reply = account->checkPaymentStatus(orderInfo);
    result->set("data", reply);
    QJsonObject parsed;
    // Both levels must agree: a code of 10000 and a status equal to SUCCESS in any case.
    // {"code":10000,"data":{"status":"success"}} counts as paid; the same code with another
    // status, or without "data", does not.
    const bool paid = membershipAccepted(reply, &parsed)
                      && parsed.value(QLatin1String("data"))
                                 .toObject()
                                 .value(QLatin1String("status"))
                                 .toString()
                                 .compare(QLatin1String("SUCCESS"), Qt::CaseInsensitive)
                             == 0;
    // The membership is fetched only once the order is paid, so a poll of an open order makes no
    // such call and sends an empty text.
    result->set("userVipInfo", paid ? account->getVipUserInfo(true) : std::string());
    // An open order is a success as well. The page has to read the status in "data" to know
    // whether to go on polling.
    return answer(m_commonData, message, result, true);
}

int OrvaPlayListAdvertData::refreshPlayerMatchInfo(InputMessage &message, CommandResult &result)
{
    std::string data;
    QJsonObject item;
    // The tests stop at the first failure, so item is looked into only after it has been parsed.
    bool ok = parameter(message, "data", data) && ComTool::getJsonObject(QString::fromStdString(data), item)
              && item.contains(QLatin1String("vtype"));
    // When the parse failed, item is empty and so is this text. A vtype sent as a JSON number also
    // comes out empty here and fails the comparison below, so it must be sent as text.
    const QString vtype = item.value(QLatin1String("vtype")).toString();
    // getGameDetail comes last because it writes to the result; it runs only for vtype 38.
    ok = ok && vtype.toInt(nullptr, 10) == 38 && getGameDetail(message, result, item);
    if (!ok) {
        qDebug() << "refreshPlayerMatchInfo" << "line:" << __LINE__ << "data:" << QString::fromStdString(data);
        return answer(m_commonData, message, result, false);
    }
    // Added only after the details are in, so the failure reply above goes out without it.
    result->set("vtype", vtype.toUtf8().toStdString());
    return answer(m_commonData, message, result, true);
}
