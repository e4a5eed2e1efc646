#pragma once

#include "OrvaBusinessData/common/commandresult.h"
#include "OrvaBusinessData/common/inputmessage.h"
#include "OrvaBusinessData/common/orvabusinessdata_global.h"

#include <string>

// The player-page commands of group 3 that fill a result for the business object to post:
// share links, broadcast-rights point checks and the live strategy. Stateless.
// Members defined beyond cmediaplayermsghandler.cpp: cmediaplayercopyright.cpp
// (`OnCheckVideoCopyright`).
class ORVABUSINESSDATA_EXPORT CMediaPlayerMsgHandler
{
public:
    static int HandleMessage(InputMessage &message, CommandResult &result);
    static int OnShare(InputMessage &message, CommandResult &result);
    static int OnCheckVideoCopyright(InputMessage &message, CommandResult &result);
    static int OnLiveStrategy(InputMessage &message, CommandResult &result);

    // The one-day guide text of the channel; "-1" means the local date of `now`, which is
    // written to `usedDay` like any other day.
    static std::string GetEpgListByChannelAndDateinfo(const std::string &channel, const std::string &day,
                                                      std::string &usedDay, long long now);

    // The share link of a media for a share type; empty for an unknown type.
    static std::string shareLink(int shareType, const std::string &title, const std::string &videoId);
};
