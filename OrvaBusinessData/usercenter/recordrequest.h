#pragma once

#include "Common/config/urlmanager.h"
#include "Common/net/cdealhttpdata.h"
#include "OrvaBusinessData/common/orvabusinessdata_global.h"

#include <QJsonArray>
#include <QJsonObject>
#include <cstdint>
#include <string>

// A judged reply of the user-center record service.
struct RecordReply
{
    bool accepted = false;
    // Read, but "code" was not "0".
    bool refused = false;
    // The service's "message" of a refused list reply.
    std::string message;
    QJsonObject data;
    QJsonArray rows;
};

// One request to the user-center record service in its common form: "appid", the operation's
// own keys and "timestamp" as percent-encoded parameters, a form content type, and the login
// cookie, which goes only to an https or loopback address and never follows a redirect. Values
// from the user or the service enter only through put().
class ORVABUSINESSDATA_EXPORT RecordRequest
{
public:
    // `flag` as UrlManager::getMainUrl takes it.
    RecordRequest(UrlManager::URL_TYPE type, int flag, std::int64_t timestamp);

    void put(const std::string &key, const std::string &value);

    // The list form: a GET of the address with the parameters as its query.
    std::string listUrl() const;
    // The write form: the address, and the parameters as the body.
    std::string writeUrl() const;
    std::string body() const;
    // What a log line may show of the parameters: "appid" and "timestamp" only.
    std::string loggableParams() const;

    // One exchange, 10 s at most; the reply text, empty when nothing came back or the
    // address may not carry the cookie (then nothing is sent).
    std::string sendList(const std::string &verifyCode) const;
    std::string sendWrite(const std::string &method, const std::string &verifyCode) const;
    // A write, judged: a reply that was not taken is logged under `function` with the reply
    // text, after "postData:" and the loggable parameters when `showParams`.
    RecordReply sendWriteJudged(const std::string &method, const std::string &verifyCode, const char *function,
                                bool showParams = false) const;

    // How a reply's "code" says success: the text "0" only, or also the number 0.
    enum class SuccessCode { Text, TextOrNumber };

    // A list reply: escapes kept as "/u" before parsing, accepted for "code" "0" with "rows".
    static RecordReply judgeList(const std::string &reply, SuccessCode success = SuccessCode::Text);
    // A write reply: accepted for "code" "0", with its "data" (an add's record id is there).
    static RecordReply judgeWriteReply(const std::string &reply);
    static bool judgeWrite(const std::string &reply) { return judgeWriteReply(reply).accepted; }
    // An id placed in an address path, percent-encoded as one segment.
    static std::string pathSegment(const std::string &id);

private:
    static RecordReply judgeEnvelope(const std::string &text, SuccessCode success = SuccessCode::Text);
    std::string send(const std::string &url, const std::string &method, const std::string &body,
                     const std::string &verifyCode) const;

    CDealHttpData m_endpoint;
    CDealHttpData m_params;
};
