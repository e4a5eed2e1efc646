// Live comments of the player page (GetLiveTalkInfo to ReqreqTalkInfo), through the live-comment service.
#include "Common/base/swallowed.h"
#include "OrvaBusinessData/common/commandreply.h"
#include "OrvaBusinessData/playerinfo/ctalkservice.h"
#include "OrvaBusinessData/playerinfo/orvaplayerotherinfodata.h"
#include "OrvaBusinessData/playerinfo/playerinfoparams.h"

using playerinfo::paramInt;
using playerinfo::paramText;

int OrvaPlayerOtherInfoData::GetLiveTalkInfo(InputMessage &message, CommandResult &result)
{
    std::string itemId;
    int page = 0;
    int perPage = 0;
    setSuccess(result, false);
    if (paramText(message, "livetalkitemid", itemId) && paramInt(message, "livetalkcommnets", perPage)
        && paramInt(message, "livetalkpage", page)) {
        const std::string comments = CTalkService::GetInstance()->GetTalkHistoryLog(page, perPage, itemId);
        result->set("responselivetalkdata", comments);
        setSuccess(result, !comments.empty());
    }
    answer(message, result);
    return 1;
}

int OrvaPlayerOtherInfoData::SendLiveTalkInfo(InputMessage &message, CommandResult &)
{
    std::string channel;
    std::string text;
    std::string tag;
    if (!paramText(message, "liveposttalkchannel", channel) || !paramText(message, "liveposttalkmessage", text))
        return 1;
    paramText(message, "liveposttalkdatamsg", tag);
    // The page shows its own copy of the comment at once: nobody waits for an answer.
    CTalkService::GetInstance()->SendTalkInfo(channel, text, tag);
    return 1;
}

int OrvaPlayerOtherInfoData::SendAgreeTalkInfo(InputMessage &message, CommandResult &)
{
    std::string channel;
    std::string pid;
    std::string tid;
    std::string tag;
    if (!paramText(message, "liveagreetalkchannel", channel) || !paramText(message, "liveagreetalkpid", pid)
        || !paramText(message, "liveagreetalktid", tid))
        return 1;
    paramText(message, "liveagreetalkdata", tag);
    CTalkService::GetInstance()->SendAgreeTalkInfo(channel, pid, tid, tag);
    return 1;
}

int OrvaPlayerOtherInfoData::GetAndReqTalkInfo(InputMessage &message, CommandResult &result)
{
    std::string channel;
    bool sent = false;
    try {
        if (!paramText(message, "livereqgettalkchannel", channel))
            return 1;
        std::string pid;
        std::string tid;
        std::string text;
        std::string tag;
        if (paramText(message, "livereqgettalkpid", pid) && paramText(message, "livereqgettalktid", tid)
            && paramText(message, "livereqgettalkmessage", text)) {
            paramText(message, "livereqreqgettalkdata", tag);
            sent = CTalkService::GetInstance()->SendReqTalkInfo(channel, pid, tid, text, tag);
        }
    } catch (const std::exception &) {
        logSwallowed("OrvaPlayerOtherInfoData::talk");
        sent = false;
    }
    if (sent)
        result->set("livegetreqtalkinfomessage", true);
    setSuccess(result, sent);
    answer(message, result);
    return 1;
}

int OrvaPlayerOtherInfoData::ReqreqTalkInfo(InputMessage &message, CommandResult &result)
{
    std::string channel;
    std::string pid;
    int page = 0;
    int perPage = 0;
    setSuccess(result, false);
    if (paramText(message, "livegetreqtalkchannel", channel) && paramText(message, "livegetreqtalkinfopid", pid)
        && paramInt(message, "livegetreqtalkinfopage", page)
        && paramInt(message, "livegetreqtalkinforeplycount", perPage)) {
        const std::string replies = CTalkService::GetInstance()->GetReqTalkInfo(channel, pid, page, perPage);
        if (!replies.empty()) {
            result->set("livegetreqtalkinfomessage", replies);
            result->set("livegetreqtalkinfopid", pid);
            setSuccess(result, true);
        }
    }
    answer(message, result);
    return 1;
}
