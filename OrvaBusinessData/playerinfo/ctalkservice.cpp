/*
 * Reads and posts the comments of one media item over HTTP. GetTalkHistoryLog stores the item id,
 * and the other calls use that stored id, so it has to run first; until then they return false or
 * an empty string without a request. Reads build an address with encoded values and return
 * condensed JSON, while new comments and replies go out as a form through postForm with the
 * account's cookie. Exceptions are logged and end as the same false or empty string.
 */
#include "OrvaBusinessData/playerinfo/ctalkservice.h"

#include "Common/base/comcode.h"
#include "Common/base/swallowed.h"
#include "Common/config/urlmanager.h"
#include "Common/net/cdealhttpdata.h"
#include "Common/nettool/cnetworkrequest.h"
#include "Common/nettool/comnettool.h"
#include "OrvaBusinessData/playerinfo/logincookie.h"
#include "OrvaBusinessData/playerinfo/playerinfojson.h"
#include "OrvaBusinessData/videorecord/playaccount.h"

#include <QDebug>

using playerinfo::arrayOf;
using playerinfo::condensed;
using playerinfo::objectOf;
using playerinfo::scalarText;

namespace {

constexpr int kTimeoutSeconds = 10;

// For values put into a form or into an address rendered with getMainUrlAndData. Rendering with
// getMainUrlAndEncodeData as well would encode twice and turn "%26" into "%2526".
std::string encoded(const std::string &value)
{
    return ComCode::urlEncode(value);
}

// The address of the row with the query parameters added, each value encoded once.
std::string queryAddress(UrlManager::URL_TYPE type,
                         std::initializer_list<std::pair<const char *, std::string>> params)
{
    CDealHttpData address = UrlManager::instance()->getMainUrl(type, 1);
    for (const auto &param : params)
        address.putData(param.first, encoded(param.second));
    return address.getMainUrlAndData();
}

// Callers take an empty body as a failed request.
std::string getText(const std::string &address)
{
    return ComNetTool::GetHttpInfo(address, "GET", kTimeoutSeconds, std::string());
}

// The comments of a list reply, each with the replies that "data"."reply" holds for its pid;
// null when the reply is not such a list.
Poco::JSON::Array::Ptr commentsWithReplies(const std::string &body)
{
    const Poco::JSON::Object::Ptr reply = objectOf(playerinfo::parseKeepingOrder(body));
    const Poco::JSON::Object::Ptr data = reply ? objectOf(reply->get("data")) : nullptr;
    if (!data)
        return nullptr;
    // A list without comments is still a list: an empty "content" comes back as an empty array,
    // not as null.
    const Poco::JSON::Array::Ptr content = arrayOf(data->get("content"));
    if (!content)
        return nullptr;
    // Stays null when the reply has no "reply" member, which is allowed; a member that is present
    // but no object rejects the whole list.
    Poco::JSON::Object::Ptr replies;
    if (data->has("reply")) {
        replies = objectOf(data->get("reply"));
        if (!replies)
            return nullptr;
    }
    for (size_t i = 0; i < content->size(); ++i) {
        Poco::JSON::Object::Ptr comment = objectOf(content->get(static_cast<unsigned>(i)));
        // One malformed entry rejects the whole list, so the caller gets either all comments or
        // none.
        if (!comment)
            return nullptr;
        // The default for a comment without replies, so that a reader finds a "reply" array in
        // each comment.
        Poco::JSON::Array::Ptr own = new Poco::JSON::Array;
        if (replies) {
            // The replies are stored under the pid as a member name, so the pid is needed as text:
            // the comment with pid 17 gets the array under "17". Without a replies object the pid
            // is not looked at.
            std::string pid;
            if (!comment->has("pid") || !scalarText(comment->get("pid"), pid))
                return nullptr;
            if (replies->has(pid)) {
                own = arrayOf(replies->get(pid));
                if (!own)
                    return nullptr;
            }
        }
        // Changes the comment in place, which relies on it being the same shared object that
        // content holds; content is what gets returned.
        comment->set("reply", own);
    }
    return content;
}

} // namespace

CTalkService *CTalkService::GetInstance()
{
    // Created on the first call and destroyed at program exit; callers must not delete the
    // pointer.
    static CTalkService instance;
    return &instance;
}

CTalkService::~CTalkService()
{
    qDebug() << "OrvaBusinessData Destruct" << "[" << "~CTalkService" << "]";
}

std::string CTalkService::GetTalkHistoryLog(int page, int perPage, std::string itemId)
{
    // Stored before the check on purpose of order: an empty id clears the old one, and the other
    // calls then do nothing until a new id arrives. A failed request leaves the new id in place.
    m_itemId = std::move(itemId);
    if (m_itemId.empty())
        return std::string();
    try {
        const std::string body = getText(queryAddress(
            UrlManager::CHAT_GET_COMMENT_LIST,
            {{"app", "orva"}, {"avatar", "1"}, {"itemid", m_itemId}, {"nature", "1"},
             {"page", std::to_string(page)}, {"prepage", std::to_string(perPage)}}));
        if (body.empty())
            return std::string();
        const Poco::JSON::Array::Ptr comments = commentsWithReplies(body);
        // An empty string stands for no answer, a malformed answer or an exception alike; the
        // caller cannot tell them apart.
        return comments ? condensed(comments) : std::string();
    } catch (const std::exception &e) {
        qDebug() << "[OrvaBusinessdata]" << "GetTalkHistoryLog" << " line: " << __LINE__
                 << "CTalkService::GetTalkHistoryLog std::exception error: " << e.what();
    } catch (...) {
        logSwallowed("CTalkService::GetTalkHistoryLog");
    }
    return std::string();
}

// Sends the form exactly as given, so the caller has to encode the values. Returns the HTTP status
// and overwrites body with the reply text.
int CTalkService::postForm(const std::string &form, const AccountSnapshot &account, std::string &body)
{
    const std::string address =
        UrlManager::instance()->getMainUrl(UrlManager::CHAT_COMMENT_POST, 1).getMainUrlAndData();
    CNetworkRequest request(address, "GET", kTimeoutSeconds);
    const std::string cookie = playerinfo::loginCookieHeader(
        address, {{"verifycode", account.verifyCode}, {"userSeqId", account.userId}}, "CTalkService");
    // Without a cookie text the header is left out instead of being sent empty.
    if (!cookie.empty())
        request.putHeader("Cookie", cookie);
    request.setPostData(form);
    // The request was constructed as "GET", so the method has to be switched before it is sent.
    request.setMethod("POST");
    const auto reply = ComNetTool::GetHttpInfo(request);
    body = reply.first;
    return reply.second.getHttpStatus();
}

// The channel only has to be non-empty; it is not sent. The item id alone says where the comment
// belongs.
bool CTalkService::SendTalkInfo(const std::string &channel, const std::string &message, const std::string &)
{
    if (channel.empty() || m_itemId.empty())
        return false;
    try {
        // One snapshot serves both the form and the cookie, so the two name the same user even if
        // the login changes meanwhile.
        const AccountSnapshot account = playAccount()->GetSnapshot();
        std::string body;
        // Each variable value is encoded by itself. A message "a&b" would otherwise end at "a" and
        // start a new field.
        const int status = postForm("itemid=" + encoded(m_itemId) + "&message=" + encoded(message)
                                        + "&authorid=" + encoded(account.userId) + "&author="
                                        + encoded(account.nickName) + "&app=orva&itemtype=3",
                                    account, body);
        if (status != 200 || body.empty())
            return false;
        const Poco::JSON::Object::Ptr reply = objectOf(playerinfo::parseKeepingOrder(body));
        std::string code;
        // HTTP 200 is not enough: the service reports its own outcome in "code". A 200 reply whose
        // code is "1", or one without a code, gives false.
        return reply && reply->has("code") && scalarText(reply->get("code"), code) && code == "0";
    } catch (const std::exception &e) {
        qDebug() << "[OrvaBusinessdata]" << "SendTalkInfo" << " line: " << __LINE__
                 << "CTalkService::SendTalkInfo std::exception error: " << e.what();
    } catch (...) {
        logSwallowed("CTalkService::SendTalkInfo");
    }
    return false;
}

bool CTalkService::SendAgreeTalkInfo(const std::string &, const std::string &pid, const std::string &tid,
                                     const std::string &tag)
{
    if (m_itemId.empty())
        return false;
    try {
        const AccountSnapshot account = playAccount()->GetSnapshot();
        // Without a login both author fields are sent empty, whatever the snapshot holds.
        const std::string author = account.logged ? account.nickName : std::string();
        const std::string authorId = account.logged ? account.userId : std::string();
        CDealHttpData address = UrlManager::instance()->getMainUrl(UrlManager::CHAT_COMMENT_AGREE, 1);
        address.putData("app", "orva");
        address.putData("author", encoded(author));
        address.putData("authorid", encoded(authorId));
        address.putData("data", playerinfo::tagValue(tag));
        address.putData("itemid", encoded(m_itemId));
        address.putData("itemtype", "3");
        address.putData("pid", encoded(pid));
        address.putData("tid", encoded(tid));
        // Any non-empty body counts as success; its content is not examined.
        return !getText(address.getMainUrlAndData()).empty();
    } catch (...) {
        logSwallowed("CTalkService::SendAgreeTalkInfo");
    }
    return false;
}

// The pid goes out as "replyid", which makes the new text an answer to that comment. Here status
// 200 alone decides, and the body is not read further.
bool CTalkService::SendReqTalkInfo(const std::string &, const std::string &pid, const std::string &tid,
                                   const std::string &message, const std::string &)
{
    if (m_itemId.empty())
        return false;
    try {
        const AccountSnapshot account = playAccount()->GetSnapshot();
        std::string body;
        return postForm("app=orva&itemid=" + encoded(m_itemId) + "&tid=" + encoded(tid) + "&replyid="
                            + encoded(pid) + "&message=" + encoded(message) + "&authorid="
                            + encoded(account.userId) + "&author=" + encoded(account.nickName),
                        account, body)
            == 200;
    } catch (...) {
        logSwallowed("CTalkService::SendReqTalkInfo");
    }
    return false;
}

// Uses the same address as the history list, but "replyid" narrows it to one comment and the page
// number goes out as "subpage".
std::string CTalkService::GetReqTalkInfo(const std::string &channel, const std::string &pid, int page,
                                         int perPage)
{
    if (channel.empty() || m_itemId.empty())
        return std::string();
    try {
        const std::string body = getText(queryAddress(
            UrlManager::CHAT_GET_COMMENT_LIST,
            {{"app", "orva"}, {"itemid", m_itemId}, {"nature", "1"}, {"prepage", std::to_string(perPage)},
             {"replyid", pid}, {"subpage", std::to_string(page)}}));
        if (body.empty())
            return std::string();
        const Poco::JSON::Object::Ptr reply = objectOf(playerinfo::parseKeepingOrder(body));
        const Poco::JSON::Object::Ptr data = reply ? objectOf(reply->get("data")) : nullptr;
        // In this answer "reply" has to be an array, whereas the history list expects an object
        // keyed by pid, so commentsWithReplies cannot be used here.
        const Poco::JSON::Array::Ptr replies = data ? arrayOf(data->get("reply")) : nullptr;
        return replies ? condensed(replies) : std::string();
    } catch (const std::exception &e) {
        qDebug() << "[OrvaBusinessdata]" << "GetReqTalkInfo" << " line: " << __LINE__
                 << "CTalkService::GetReqTalkInfo std::exception error: " << e.what();
    } catch (...) {
        logSwallowed("CTalkService::GetReqTalkInfo");
    }
    return std::string();
}
