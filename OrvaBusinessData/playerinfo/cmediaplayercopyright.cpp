/*
 * Answers whether a channel may be shown, either live now or from a given start time. The handler
 * first writes a failure answer, then reads the request from the JSON text in "data" and asks the
 * rights service that fits the video type. A usable answer sets "public" and turns the result into
 * a success. Each path returns 1, so the outcome is read from the result and not from the return
 * value.
 */
#include "OrvaBusinessData/playerinfo/cmediaplayermsghandler.h"

#include "Common/base/orvaerror.h"
#include "Common/base/swallowed.h"
#include "Common/nettool/comnettool.h"
#include "Common/toolkit/comtool.h"
#include "OrvaBusinessData/common/commandreply.h"

#include <QJsonObject>

namespace {

// The value as an integer; false when it does not convert.
bool toInt(const Poco::Dynamic::Var &value, int &out)
{
    // convert throws on a value that does not fit; out then keeps what the caller put there.
    try {
        out = value.convert<int>();
        return true;
    } catch (...) {
        logSwallowed("toInt");
        return false;
    }
}

// True, false, or undecided (nothing usable came back) for a live channel now.
int liveRights(const std::string &channel)
{
    // Returns 1 for granted, 0 for refused and -1 for undecided. An empty body, text that is no
    // JSON object or a missing "public" all give -1.
    const std::string url = ComNetTool::GetVdnVcmd5(ComNetTool::VDN_LIVE, channel, std::string());
    const std::string body = ComNetTool::GetHttpInfo(url, "GET", 10, std::string());
    if (body.empty())
        return -1;
    QJsonObject reply;
    if (!ComTool::getJsonObject(QString::fromUtf8(body.data(), static_cast<int>(body.size())), reply)
        || !reply.contains(QLatin1String("public")))
        return -1;
    // Only the string "1" grants. toString yields an empty text for a value that is not a string,
    // which counts as 0.
    return reply.value(QLatin1String("public")).toString() == QLatin1String("1") ? 1 : 0;
}

} // namespace

int CMediaPlayerMsgHandler::OnCheckVideoCopyright(InputMessage &message, CommandResult &result)
{
    result->set("videoType", -1);
    // Set before any check, so the early returns below need no failure code of their own.
    setSuccess(result, false);
    const Poco::DynamicStruct &params = message.params;
    int videoType = -1;
    if (!params.contains("videoType") || !params.contains("data") || !toInt(params["videoType"], videoType))
        return 1;
    std::string data;
    try {
        data = params["data"].convert<std::string>();
    } catch (...) {
        logSwallowed("CMediaPlayerMsgHandler::OnCheckVideoCopyright");
        return 1;
    }
    QJsonObject request;
    if (!ComTool::getJsonObject(QString::fromStdString(data), request))
        return 1;
    const std::string channel = request.value(QLatin1String("channelId")).toString().toStdString();
    const std::string startTime = request.value(QLatin1String("startTime")).toString().toStdString();
    if (channel.empty())
        return 1;

    if (videoType == 0) {
        // Undecided stays "SUCCESS" 0: the reader keeps the state it had.
        const int live = liveRights(channel);
        if (live < 0)
            return 1;
        result->set("public", live == 1);
        setSuccess(result, true);
        return 1;
    }
    // True for 1 and 3 only: 1|2 and 3|2 are both 3, while 2|2 is 2. Other types fall through with
    // the failure answer.
    if ((videoType | 2) == 3) {
        // The look-back query asks about a point in time, so it needs a start time; the live check
        // above does without one.
        if (startTime.empty())
            return 1;
        const auto outcome = ComNetTool::reqTimeshiftAndLookbackVdnCopyrightInfo(ComNetTool::VDN_SHIFT, channel,
                                                                                  startTime);
        // Only a valid refusal takes the rights away: a stumbling rights service must not
        // black out look-back.
        const bool refused = !outcome.first && outcome.second.getErrType() == ORVA_ERR_META_NO_COPYRIGHT;
        result->set("public", !refused);
        // Unlike the live check there is no undecided outcome here: an error other than
        // ORVA_ERR_META_NO_COPYRIGHT still ends as a success with "public" true.
        setSuccess(result, true);
    }
    return 1;
}
