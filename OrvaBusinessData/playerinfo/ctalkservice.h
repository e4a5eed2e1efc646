#pragma once

#include "OrvaBusinessData/common/orvabusinessdata_global.h"
#include "OrvaBusinessData/videorecord/playaccount.h"

#include <string>

// The live-comment client of the player page: comments with their replies, posts, likes,
// replies and reply lists, always for the item of the latest comment-list load. Called only
// from the group-3 worker, one operation at a time.
class ORVABUSINESSDATA_EXPORT CTalkService
{
public:
    static CTalkService *GetInstance();

    // Makes `itemId` the current item (also when empty) and loads one page of its comments,
    // each with its replies under "reply"; compact JSON text, empty on failure.
    std::string GetTalkHistoryLog(int page, int perPage, std::string itemId);
    // True only for a post the service accepted.
    bool SendTalkInfo(const std::string &channel, const std::string &message, const std::string &tag);
    // True when the like was answered with a body.
    bool SendAgreeTalkInfo(const std::string &channel, const std::string &pid, const std::string &tid,
                           const std::string &tag);
    // True only for a reply answered with status 200; false when nothing was sent.
    bool SendReqTalkInfo(const std::string &channel, const std::string &pid, const std::string &tid,
                         const std::string &message, const std::string &tag);
    // One page of replies to the comment `pid`; compact JSON text, empty on failure.
    std::string GetReqTalkInfo(const std::string &channel, const std::string &pid, int page, int perPage);

    const std::string &currentItem() const { return m_itemId; }

    virtual ~CTalkService();

private:
    CTalkService() = default;
    CTalkService(const CTalkService &) = delete;
    CTalkService &operator=(const CTalkService &) = delete;

    // POSTs the form to the comment-post address with the account's login cookie; the HTTP
    // status, and the body in `body`.
    static int postForm(const std::string &form, const AccountSnapshot &account, std::string &body);

    std::string m_itemId;
};
