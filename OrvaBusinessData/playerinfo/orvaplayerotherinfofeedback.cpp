// The feedback dialog: the category list (GetFeedbackInfo) and the multipart
// post (SetFeedbackInfo).
#include "Common/base/comcode.h"
#include "Common/base/swallowed.h"
#include "Common/nettool/cnetworkrequest.h"
#include "Common/nettool/comnettool.h"
#include "OrvaBusinessData/common/commandreply.h"
#include "OrvaBusinessData/playerinfo/feedbackpictures.h"
#include "OrvaBusinessData/playerinfo/logincookie.h"
#include "OrvaBusinessData/playerinfo/orvaplayerotherinfodata.h"
#include "OrvaBusinessData/playerinfo/playerinfojson.h"
#include "OrvaBusinessData/playerinfo/playerinfoparams.h"
#include "OrvaBusinessData/videorecord/playaccount.h"

#include <QHttpMultiPart>
#include <QNetworkRequest>
#include <QUrl>
#include <map>
#include <memory>

using playerinfo::paramText;

namespace {

constexpr char kUserAgent[] = "RAVO_APP_CLIENT_uc_client";
constexpr int kListTimeoutSeconds = 10;

std::string deviceId(const std::string &mac)
{
    return ComCode::getMd5(mac);
}

// The categories of a list reply: "data" as text when "errtype" is "0", empty for another
// type; false when the reply cannot be read that way.
bool feedbackCategories(const std::string &body, std::string &out)
{
    const Poco::JSON::Object::Ptr reply = playerinfo::objectOf(playerinfo::parseKeepingOrder(body));
    std::string type;
    if (!reply || !playerinfo::scalarText(reply->get("errtype"), type))
        return false;
    out.clear();
    if (type != "0")
        return true;
    const Poco::Dynamic::Var data = reply->get("data");
    if (playerinfo::objectOf(data) || playerinfo::arrayOf(data)) {
        out = playerinfo::condensed(data);
        return true;
    }
    return playerinfo::scalarText(data, out);
}

// "code" and "desc" of a post reply; false unless it is an object with both as text.
bool postOutcome(const std::string &body, std::string &code, std::string &desc)
{
    const Poco::JSON::Object::Ptr reply = playerinfo::objectOf(playerinfo::parseKeepingOrder(body));
    return reply && playerinfo::scalarText(reply->get("code"), code)
        && playerinfo::scalarText(reply->get("desc"), desc);
}

void addTextPart(QHttpMultiPart &form, const std::string &name, const std::string &value)
{
    QHttpPart part;
    part.setRawHeader("Content-Disposition", "form-data; name=\"" + QByteArray::fromStdString(name) + "\"");
    part.setBody(QByteArray::fromStdString(value));
    form.append(part);
}

} // namespace

void OrvaPlayerOtherInfoData::setFeedbackTimeout(int seconds)
{
    m_feedbackTimeout = seconds;
}

int OrvaPlayerOtherInfoData::GetFeedbackInfo(InputMessage &message, CommandResult &result)
{
    if (!message.params.contains("new_feedback_list_url"))
        return 0;
    std::string categories;
    bool read = false;
    try {
        std::string listUrl;
        paramText(message, "new_feedback_list_url", listUrl);
        const char *joint = listUrl.find('?') == std::string::npos ? "?utdid=" : "&utdid=";
        CNetworkRequest request(listUrl + joint + deviceId(ComNetTool::GetMacAddress()), "GET",
                                kListTimeoutSeconds);
        request.putHeader("User-Agent", kUserAgent);
        const auto reply = ComNetTool::GetHttpInfo(request);
        read = reply.second.getHttpStatus() == 200 && !reply.first.empty()
            && feedbackCategories(reply.first, categories);
    } catch (const std::exception &) {
        logSwallowed("OrvaPlayerOtherInfoData::feedback list");
        read = false;
    }
    // A reply that cannot be read is a failure the dialog hears of, not silence.
    setSuccess(result, read);
    result->set("data", read ? categories : std::string());
    answer(message, result);
    return 1;
}

int OrvaPlayerOtherInfoData::SetFeedbackInfo(InputMessage &message, CommandResult &result)
{
    const auto param = [&message](const char *key) {
        std::string value;
        paramText(message, key, value);
        return value;
    };
    const std::string postUrl = param("new_feedback_loginpost_url");
    const std::string mac = ComNetTool::GetMacAddress();
    const AccountSnapshot account = playAccount()->GetSnapshot();

    // Sent in the byte order of the names.
    std::map<std::string, std::string> fields = {
        {"appSystem", param("osver")},
        {"appVersion", param("appver")},
        {"category", "1"},
        {"content", param("feedbackcontent")},
        {"email", param("feedbackemail")},
        {"feedbackId", param("feedbackid")},
        {"phoneSystem", "windows"},
        {"productId", "4"},
        {"terminalId", "1"},
        {"url", mac},
        {"userId", account.userId},
        {"userName", account.userName},
        {"utdid", deviceId(mac)},
        {"versionId", "5"},
    };
    const std::string tel = param("feedbacktel");
    if (!tel.empty())
        fields.emplace("tel", tel);

    QNetworkRequest request(QUrl(QString::fromStdString(postUrl), QUrl::TolerantMode));
    request.setRawHeader("User-Agent", kUserAgent);
    const std::string cookie =
        playerinfo::loginCookieHeader(postUrl, {{"verifycode", account.verifyCode}}, "SetFeedbackInfo");
    if (!cookie.empty())
        request.setRawHeader("Cookie", QByteArray::fromStdString(cookie));

    auto form = std::make_unique<QHttpMultiPart>(QHttpMultiPart::FormDataType);
    for (const auto &field : fields)
        addTextPart(*form, field.first, field.second);
    int number = 1;
    for (const playerinfo::FeedbackPicture &picture : playerinfo::feedbackPictures(param("feedback_picture"))) {
        QHttpPart part;
        part.setRawHeader("Content-Disposition",
                          "form-data; name=\"file" + QByteArray::number(number++) + "\"; filename=" + picture.fileName);
        part.setRawHeader("Content-Type", "application/octet-stream");
        part.setBody(picture.bytes);
        form->append(part);
    }

    // A reply cut off by the time-out arrives here empty.
    const std::string body = ComNetTool::GetHttpInfo(request, form.get(), m_feedbackTimeout);
    form.reset();

    std::string code;
    std::string desc;
    bool accepted = false;
    try {
        accepted = !body.empty() && postOutcome(body, code, desc);
    } catch (const std::exception &) {
        logSwallowed("OrvaPlayerOtherInfoData::feedback reply");
        accepted = false;
    }
    setSuccess(result, accepted);
    result->set("code", accepted ? code : std::string());
    result->set("desc", accepted ? desc : std::string());
    answer(message, result);
    return 1;
}
