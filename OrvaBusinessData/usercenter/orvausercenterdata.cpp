#include "OrvaBusinessData/usercenter/orvausercenterdata.h"

#include "Common/base/swallowed.h"
#include "Common/toolkit/comtool.h"
#include "OrvaBusinessData/account/userrecord.h"
#include "OrvaBusinessData/common/commandid.h"
#include "OrvaBusinessData/common/commandreply.h"
#include "OrvaBusinessData/common/iorvacommondata.h"
#include "OrvaBusinessData/common/messageparams.h"
#include "OrvaBusinessData/common/orvadispatchtask.h"
#include "OrvaBusinessData/usercenter/cusercenterfactory.h"

#include <QDebug>
#include <QJsonObject>
#include <new>

OrvaUserCenterData::OrvaUserCenterData(IOrvaCommonData *commonData)
    : m_commonData(commonData)
{
    ComUserInfo::instance();
}

OrvaUserCenterData::~OrvaUserCenterData()
{
    qDebug() << "OrvaBusinessData Destruct" << "[" << "~OrvaUserCenterData" << "]";
}

void OrvaUserCenterData::dispatchTask(InputMessage &message)
{
    CommandResult result = newCommandResult();
    if (!result)
        return;
    const Task_UserCenter_info row = OrvaDispatchTask::instance()->getUserCenterTask(message.cmd);
    if (row.handler)
        (this->*row.handler)(message, result);
}

int OrvaUserCenterData::emptyTask(InputMessage &, CommandResult &)
{
    return 1;
}

void OrvaUserCenterData::setUsercenterFactory(CUsercenterFactory *factory)
{
    m_usercenterFactory = factory;
}

void OrvaUserCenterData::setItemSource(ItemSource source)
{
    m_itemSource = std::move(source);
}

CUserCenterBase *OrvaUserCenterData::item(UserCenterType type)
{
    if (m_itemSource)
        return m_itemSource(type);
    return m_usercenterFactory ? m_usercenterFactory->createUsercenterItem(type) : nullptr;
}

int OrvaUserCenterData::guarded(InputMessage &message, CommandResult &result,
                                const std::function<void()> &body)
{
    m_answered = false;
    try {
        body();
        return 1;
    } catch (...) {
        logSwallowed("OrvaUserCenterData::guarded", QStringLiteral("command %1").arg(message.cmd));
    }
    if (!m_answered) {
        try {
            result = new Poco::JSON::Object();
            setAccountSuccess(result, false);
            post(message, result);
        } catch (...) {
            logSwallowed("OrvaUserCenterData::guarded", QStringLiteral("its failure reply"));
            ComTool::handleOutOfMemory();
        }
    }
    return 0;
}

void OrvaUserCenterData::post(InputMessage &message, CommandResult &result)
{
    m_answered = true;
    if (m_commonData)
        m_commonData->notifyUI(message, result);
}

void OrvaUserCenterData::postUnder(unsigned long long cmd, InputMessage &message, CommandResult &result)
{
    message.cmd = cmd;
    post(message, result);
}

int OrvaUserCenterData::routeToItem(UserCenterType type, InputMessage &message, CommandResult &result)
{
    CUserCenterBase *target = item(type);
    if (!target) {
        setAccountSuccess(result, false);
    } else {
        try {
            target->handleMessage(message, result);
        } catch (...) {
            logSwallowed("OrvaUserCenterData::routeToItem", QStringLiteral("command %1").arg(message.cmd));
        }
        if (!result)
            result = new Poco::JSON::Object();
    }
    post(message, result);
    return 1;
}

int OrvaUserCenterData::historyHandlerMessage(InputMessage &message, CommandResult &result)
{
    return guarded(message, result, [&] { routeToItem(UserCenter_History, message, result); });
}

int OrvaUserCenterData::favoriteHandleMessage(InputMessage &message, CommandResult &result)
{
    return guarded(message, result, [&] { routeToItem(UserCenter_Favorite, message, result); });
}

int OrvaUserCenterData::OnHomeFirst(InputMessage &message, CommandResult &result)
{
    return guarded(message, result, [&] { routeToItem(UserCenter_Home, message, result); });
}

int OrvaUserCenterData::OnHomeNext(InputMessage &message, CommandResult &result)
{
    return guarded(message, result, [&] { routeToItem(UserCenter_Home, message, result); });
}

int OrvaUserCenterData::scheduleHandleMessage(InputMessage &message, CommandResult &result)
{
    return guarded(message, result, [&] { routeToItem(UserCenter_Schedule, message, result); });
}

int OrvaUserCenterData::downloadHandleMessage(InputMessage &message, CommandResult &result)
{
    return guarded(message, result, [&] { routeToItem(UserCenter_DownLoad, message, result); });
}

void OrvaUserCenterData::notifyItemsOfLogout(InputMessage &message, CommandResult &result)
{
    for (UserCenterType type : {UserCenter_History, UserCenter_Favorite, UserCenter_Schedule}) {
        try {
            if (CUserCenterBase *target = item(type))
                target->handleMessage(message, result);
        } catch (...) {
            logSwallowed("OrvaUserCenterData::notifyItemsOfLogout", QStringLiteral("item %1").arg(int(type)));
        }
    }
}

void OrvaUserCenterData::afterLogin(const std::string &previousUser, const ComUserInfo::LoginData &data)
{
    if (!data.success() || previousUser.empty() || previousUser == data.userId)
        return;
    InputMessage logout(cmd::CancelLoginHandler, Poco::DynamicStruct(), InputMessage::UserCenter);
    CommandResult scratch(new Poco::JSON::Object());
    notifyItemsOfLogout(logout, scratch);
}

int OrvaUserCenterData::LoadIsRemberUserData(InputMessage &message, CommandResult &result)
{
    return guarded(message, result, [&] {
        UserRecord record;
        setAccountSuccess(result, true);
        if (!UserRecord::read(record)) {
            result->set("isremberpassword", false);
            result->set("data", std::string());
        } else {
            // Only the account name is offered back: the dialog never logs in by itself.
            QJsonObject remembered;
            remembered.insert(QStringLiteral("username"),
                              QString::fromStdString(record.remberuser ? record.username : std::string()));
            remembered.insert(QStringLiteral("passwd"), QString());
            remembered.insert(QStringLiteral("remberuser"), record.remberuser);
            remembered.insert(QStringLiteral("autologin"), false);
            result->set("isremberpassword", record.remberuser);
            result->set("data", messageparams::compact(remembered));
        }
        post(message, result);
    });
}

int OrvaUserCenterData::CancelLoginHandler(InputMessage &message, CommandResult &result)
{
    return guarded(message, result, [&] {
        notifyItemsOfLogout(message, result);
        if (!result)
            result = new Poco::JSON::Object();
        ComUserInfo::instance()->Logout();
        setAccountSuccess(result, true);
        post(message, result);
    });
}
