#pragma once

#include "commandresult.h"
#include "inputmessage.h"
#include "orvabusinessdata_global.h"

// The kinds of user-center item, numbered as the commands and the factory number them.
enum UserCenterType : int {
    UserCenter_Home = 0,
    UserCenter_History = 1,
    UserCenter_Favorite = 2,
    UserCenter_Schedule = 3,
    UserCenter_DownLoad = 4,
};

// One user-center item (history, favourites, subscriptions, home, downloads). The account
// business object hands it the commands of its kind; the item fills the result object and
// never posts it itself.
class ORVABUSINESSDATA_EXPORT CUserCenterBase
{
public:
    virtual ~CUserCenterBase();
    // The base item knows no command: it answers with failure.
    virtual int handleMessage(InputMessage &message, CommandResult &result);
};
