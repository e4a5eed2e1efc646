/*
 * Answers the two home commands, both in the same way, with the next page of text from the shared
 * CBusinessBufferData instance; it keeps no list of its own.
 */
#include "OrvaBusinessData/usercenter/cusercenterhome.h"

#include "OrvaBusinessData/common/cbusinessbufferdata.h"
#include "OrvaBusinessData/common/commandid.h"
#include "OrvaBusinessData/common/commandreply.h"

#include <QDebug>

CUserCenterHome::CUserCenterHome(IComDataBase *database, const UserCenterContext *context)
    : CUserCenterBase(database, context)
{
}

CUserCenterHome::~CUserCenterHome()
{
    qDebug() << "OrvaBusinessData Destruct" << "[" << "~CUserCenterHome" << "]";
}

int CUserCenterHome::handleMessage(InputMessage &message, CommandResult &result)
{
    if (message.cmd != cmd::OnHomeFirst && message.cmd != cmd::OnHomeNext)
        return 1;
    CBusinessBufferData *buffer = CBusinessBufferData::instance();
    // GetNext is asked only after LoadData has succeeded. A failed load and an empty page look
    // alike to the caller: an unsuccessful reply without "data".
    const std::string page = buffer->LoadData() ? buffer->GetNext() : std::string();
    if (page.empty()) {
        setSuccess(result, false);
    } else {
        setSuccess(result, true);
        result->set("data", page);
    }
    return 1;
}
