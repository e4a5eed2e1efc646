#pragma once

#include "OrvaBusinessData/usercenter/cusercenterbase.h"

// The user-center home (kind 0): the recommended grid, eight entries a page, from the
// process's business buffer.
class ORVABUSINESSDATA_EXPORT CUserCenterHome : public CUserCenterBase
{
public:
    explicit CUserCenterHome(IComDataBase *database, const UserCenterContext *context = nullptr);
    ~CUserCenterHome() override;

    int handleMessage(InputMessage &message, CommandResult &result) override;
};
