#include "OrvaBusinessData/usercenter/usercentercontext.h"

#include "Common/nettool/comnettool.h"
#include "OrvaBusinessData/videorecord/playaccount.h"

IPlayAccount *UserCenterContext::account() const
{
    return m_account ? m_account : playAccount();
}

std::int64_t UserCenterContext::now() const
{
    return m_clock ? m_clock() : std::int64_t(ComNetTool::GetServiceTime(false));
}
