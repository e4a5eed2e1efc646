#include "cusercenterbase.h"

CUserCenterBase::~CUserCenterBase() = default;

int CUserCenterBase::handleMessage(InputMessage &, CommandResult &result)
{
    if (result)
        result->set("SUCCESS", false);
    return 0;
}
