/*
 * Sends media-account and payment requests to the business layer and turns its answers into
 * signals for the interface. A request goes out as a parameter struct under a command id, and the
 * JSON-based ones are checked first for a required id. Answers arrive later in the reply handlers,
 * which share one helper that raises a success or a failure signal. Payment and authorisation
 * notices run the other way: a `req...` handler receives the notice and raises a signal, and a
 * `reply...Status` method sends the text back through `answerNotice`.
 */
#include "OrvaMain/qmlmodel/orvaplaylistadvertmodel.h"

#include "Common/base/comjson.h"
#include "Common/toolkit/comtool.h"
#include "OrvaBusinessData/common/commandid.h"
#include "OrvaMain/qmlmodel/commodelbufferdata.h"
#include "OrvaMain/qmlmodel/modeltext.h"

#include <QDebug>

// Checks that `argument` is a JSON object holding `requiredKey`, then sends it under `paramKey`.
// With the key "mid", {"mid":"42"} goes out, while {"mid":42}, {"mid":""} and {} are logged and
// dropped. A dropped request raises no signal, so the caller gets no answer for it.
void OrvaPlayListAdvertModel::sendAccountRequest(unsigned long commandId, const char *operation,
                                                 const QString &argument, const char *requiredKey,
                                                 const char *paramKey, const char *errorLabel)
{
    // Parsed only for the check; what leaves is the original text.
    QJsonObject object;
    // Only a non-empty JSON string counts: a number in its place is no id.
    if (!ComTool::getJsonObject(argument, object) || !object.value(QLatin1String(requiredKey)).isString()
        || object.value(QLatin1String(requiredKey)).toString().isEmpty()) {
        qDebug() << operation << "line:" << __LINE__ << errorLabel << argument;
        return;
    }
    Poco::DynamicStruct params;
    // The whole argument travels, not just the id, so other fields the page put in the JSON reach
    // the business layer unchanged.
    params[paramKey] = comjson::utf8(argument);
    send(commandId, params);
}

void OrvaPlayListAdvertModel::reqAddSubscription(const QString &mediaInfo)
{
    sendAccountRequest(cmd::addMediaSubscription, "reqAddSubscription", mediaInfo, "mid", "data", "mediaInfo error:");
}

void OrvaPlayListAdvertModel::reqDelSubscription(const QString &mediaInfo)
{
    sendAccountRequest(cmd::delMediaSubscription, "reqDelSubscription", mediaInfo, "mid", "data", "mediaInfo error:");
}

void OrvaPlayListAdvertModel::reqSubscriptionInfo(const QString &mediaInfo)
{
    sendAccountRequest(cmd::getMediaSubscriptionInfo, "reqSubscriptionInfo", mediaInfo, "mid", "data",
                       "mediaInfo error:");
}

void OrvaPlayListAdvertModel::reqAddLikeVideo(const QString &mediaInfo)
{
    sendAccountRequest(cmd::addLikeVideo, "reqAddLikeVideo", mediaInfo, "itemId", "data", "mediaInfo error:");
}

void OrvaPlayListAdvertModel::reqDelLikeVideo(const QString &mediaInfo)
{
    sendAccountRequest(cmd::delLikeVideo, "reqDelLikeVideo", mediaInfo, "itemId", "data", "mediaInfo error:");
}

void OrvaPlayListAdvertModel::reqMediaVideoInfo(const QString &mediaInfo)
{
    sendAccountRequest(cmd::reqMediaVideoInfo, "reqMediaVideoInfo", mediaInfo, "mediaId", "data", "mediaInfo error:");
}

void OrvaPlayListAdvertModel::reqMediaVideoLikedInfos(const QString &mediaJsonInfo)
{
    // The one request of this group with its own parameter name; the others send their JSON under
    // "data".
    sendAccountRequest(cmd::reqMediaVideoLikedInfos, "reqMediaVideoLikedInfos", mediaJsonInfo, "VideoNumberId",
                       "ReqMediaVideoLikedInfosParamJsonStr", "mediaJsonInfo error:");
}

void OrvaPlayListAdvertModel::reqCanelCard(const QString &strCardNo, const QString &strCardPwd)
{
    // The card number and password are secrets: nothing of them is logged.
    if (strCardNo.isEmpty() || strCardPwd.isEmpty())
        return;
    Poco::DynamicStruct params;
    params["cardNo"] = comjson::utf8(strCardNo);
    params["cardPwd"] = comjson::utf8(strCardPwd);
    send(cmd::reqCancelCard, params);
}

void OrvaPlayListAdvertModel::reqCheckPaymentStatus(const QString &strOrderInfo)
{
    // The order info is treated as opaque text: being non-empty is the only condition, so it does
    // not go through the JSON check of `sendAccountRequest`.
    if (strOrderInfo.isEmpty()) {
        qDebug() << "reqCheckPaymentStatus" << "line:" << __LINE__ << "order info is empty.";
        return;
    }
    Poco::DynamicStruct params;
    params["orderInfo"] = comjson::utf8(strOrderInfo);
    send(cmd::reqCheckPaymentStatus, params);
}

// Sends the text as it is, without a check. An empty text is sent too, so each call passes one
// command to `send`.
void OrvaPlayListAdvertModel::answerNotice(unsigned long commandId, const QString &data)
{
    Poco::DynamicStruct params;
    params["data"] = comjson::utf8(data);
    send(commandId, params);
}

void OrvaPlayListAdvertModel::replyPaymentLoginStatus(const QString &loginInfo)
{
    answerNotice(cmd::replyPaymentLoginStatus, loginInfo);
}

void OrvaPlayListAdvertModel::replyUserAuthStatus(const QString &userAuthInfo)
{
    answerNotice(cmd::replyUserAuthStatus, userAuthInfo);
}

void OrvaPlayListAdvertModel::replyPaymentStatus(const QString &paymentInfo)
{
    answerNotice(cmd::replyPaymentStatus, paymentInfo);
}

namespace {

// Answers: the success signal with the texts of the keys, or false and empty texts when the
// answer failed or lacks the key that must be present.
template <typename Signal, typename... Keys>
void emitAnswer(OrvaPlayListAdvertModel *model, const CommandResult &result, const char *requiredKey, Signal signal,
                Keys... keys)
{
    // A null result ends here with no signal at all, not even a false one.
    const ReplyReader reply(result);
    if (reply.isNull())
        return;
    // Without a required key, success alone decides. Both branches expand `keys`, so the signal
    // gets one text per key either way: two keys give (true, a, b) or (false, "", ""). The number
    // of keys must match the signal's texts, because default arguments do not apply through a
    // member pointer.
    if (reply.success() && (!requiredKey || reply.hasText(requiredKey)))
        emit(model->*signal)(true, reply.text(keys)...);
    else
        emit(model->*signal)(false, (static_cast<void>(keys), QString())...);
}

} // namespace

void OrvaPlayListAdvertModel::replyAddSubscription(Poco::JSON::Object::Ptr result)
{
    // No key is required, so true says only that the command succeeded; it does not promise that
    // "data" was in the answer.
    emitAnswer(this, result, nullptr, &OrvaPlayListAdvertModel::sigReplyAddScription, "data");
}

void OrvaPlayListAdvertModel::replyDelSubscription(Poco::JSON::Object::Ptr result)
{
    emitAnswer(this, result, nullptr, &OrvaPlayListAdvertModel::sigReplyDelScription, "data");
}

void OrvaPlayListAdvertModel::replyMediaSubscriptionInfo(Poco::JSON::Object::Ptr result)
{
    // The key is named twice on purpose: first as the one that must be present, then as the one
    // whose text is handed on.
    emitAnswer(this, result, "subscriptionInfo", &OrvaPlayListAdvertModel::sigMediaSubcriptionInfo,
               "subscriptionInfo");
}

void OrvaPlayListAdvertModel::replyAddLikeVideo(Poco::JSON::Object::Ptr result)
{
    // The key order follows the signal's parameters, data first and the video's id second. Both
    // are strings, so a swap would still compile.
    emitAnswer(this, result, nullptr, &OrvaPlayListAdvertModel::sigReplyAddLikeVideo, "data", "itemId");
}

void OrvaPlayListAdvertModel::replyDelLikeVideo(Poco::JSON::Object::Ptr result)
{
    emitAnswer(this, result, nullptr, &OrvaPlayListAdvertModel::sigReplyDelLikeVideo, "data", "itemId");
}

void OrvaPlayListAdvertModel::replyMediaVideoInfo(Poco::JSON::Object::Ptr result)
{
    emitAnswer(this, result, "videoData", &OrvaPlayListAdvertModel::sigReplyMediaVideoInfo, "videoData");
}

void OrvaPlayListAdvertModel::replyMediaVideoLikedInfos(Poco::JSON::Object::Ptr result)
{
    // Only the liked infos are required. An answer without "VideoNumberId" still counts as a
    // success.
    emitAnswer(this, result, "VideoNumberVideoLikedInfos", &OrvaPlayListAdvertModel::sigReplyMediaVideosLikedInfo,
               "VideoNumberId", "VideoNumberVideoLikedInfos");
}

void OrvaPlayListAdvertModel::replyCancelCard(Poco::JSON::Object::Ptr result)
{
    emitAnswer(this, result, "data", &OrvaPlayListAdvertModel::sigReplyCancelCard, "data");
}

void OrvaPlayListAdvertModel::replyCheckPaymentStatus(Poco::JSON::Object::Ptr result)
{
    emitAnswer(this, result, "data", &OrvaPlayListAdvertModel::sigReplyPaymentStatus, "data");
}

// Notices of the play pipeline: a failed or incomplete notice gives no signal.

void OrvaPlayListAdvertModel::reqPaymentLogin(Poco::JSON::Object::Ptr result)
{
    // The null test must come first: it keeps a null result away from the session check. A notice
    // that fails the session check is dropped silently.
    if (result.isNull() || !checkSessionIdIsValid(result))
        return;
    if (ReplyReader(result).success())
        emit sigPaymentLogin();
}

void OrvaPlayListAdvertModel::reqPayment(Poco::JSON::Object::Ptr result)
{
    if (result.isNull() || !checkSessionIdIsValid(result))
        return;
    const ReplyReader reply(result);
    // Leaving here keeps the payment info of an earlier notice in the buffer.
    if (!reply.success() || !reply.hasText("data"))
        return;
    const QString data = reply.text("data");
    // Stored before the signal, so a directly connected slot that reads the buffer finds the new
    // payment info. Without a buffer the signal still goes out.
    if (m_bufferData)
        m_bufferData->setPaymentInfo(data);
    emit sigPaymentInfo(data);
}

void OrvaPlayListAdvertModel::reqUserAuth(Poco::JSON::Object::Ptr result)
{
    // The reader is built before the null test, which is then asked of the reader. Unlike
    // `reqPayment`, this handler does not consult the play session.
    const ReplyReader reply(result);
    if (!reply.isNull() && reply.success() && reply.hasText("data"))
        emit sigReqUserAuth(reply.text("data"));
}

void OrvaPlayListAdvertModel::reqShowPreparePayemntDialog(Poco::JSON::Object::Ptr result)
{
    const ReplyReader reply(result);
    if (!reply.isNull() && reply.success() && reply.hasText("data"))
        emit sigShowPreparePaymentDialog(reply.text("data"));
}

void OrvaPlayListAdvertModel::reqSkipPlayAd(Poco::JSON::Object::Ptr result)
{
    const ReplyReader reply(result);
    // This notice carries no text, so success alone raises the signal.
    if (!reply.isNull() && reply.success())
        emit sigSkipPlayAd();
}
