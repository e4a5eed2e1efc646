#include "cusercenterbase.h"

#include "playaccount.h"

#include <QDebug>

CUserCenterBase::CUserCenterBase(IComDataBase *database, const UserCenterContext *context)
    : m_database(database)
{
    if (context)
        m_context = *context;
}

CUserCenterBase::~CUserCenterBase()
{
    qDebug() << "OrvaBusinessData Destruct" << "[" << "~CUserCenterBase" << "]";
}

int CUserCenterBase::handleMessage(InputMessage &, CommandResult &)
{
    return 1;
}

std::string CUserCenterBase::ToPlayInfo(const std::string &)
{
    return std::string();
}

bool CUserCenterBase::HasId(const std::string &) const
{
    return true;
}

bool CUserCenterBase::HasVSetId(const std::string &) const
{
    return false;
}

std::string CUserCenterBase::GetOneSheduleStr(const std::string &)
{
    return std::string();
}

bool CUserCenterBase::IsHaveSheduleNotShow()
{
    return false;
}

std::string CUserCenterBase::OnGetFirstpage8History()
{
    return std::string();
}

bool CUserCenterBase::ExecFunctionInThread(const std::string &name, OrderPayload arg1, OrderPayload arg2)
{
    CUserCenterThread *worker = m_context.worker();
    CUserCenterThread::OrderBody order;
    if (!CUserCenterThread::makeNamedOrder(order, name, this, std::move(arg1), std::move(arg2)))
        return false;
    if (!worker) {
        qDebug() << "[OrvaBusinessdata]" << __FUNCTION__ << "line:" << __LINE__ << "no worker, order dropped:"
                 << QString::fromStdString(name);
        return false;
    }
    return worker->SendOrder(std::move(order));
}

void CUserCenterBase::setOrvaCommonData(IOrvaCommonData *commonData)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_commonData)
        m_commonData = commonData;
}

std::string CUserCenterBase::GetErrMsg() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_errMsg;
}

bool CUserCenterBase::NeedToGetNetData()
{
    const AccountSnapshot login = account()->GetSnapshot();
    if (!login.logged || m_netFetched)
        return false;
    m_lastFetchUserId = login.userId;
    return true;
}

void CUserCenterBase::ResetNetState()
{
    m_netFetched = false;
    m_lastFetchUserId.clear();
    ++m_loginEpoch;
}

void CUserCenterBase::setErrMsg(const std::string &text)
{
    m_errMsg = text;
}

bool CUserCenterBase::fetchRunning() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_fetching;
}

bool CUserCenterBase::claimFetchLocked(FetchTicket &ticket)
{
    if (m_fetching || !NeedToGetNetData())
        return false;
    ticket.epoch = m_loginEpoch;
    ticket.login = account()->GetSnapshot();
    m_fetching = true;
    return true;
}

void CUserCenterBase::queueFetchLocked(const FetchTicket &ticket, const std::string &order)
{
    m_queuedTicket = ticket;
    if (!ExecFunctionInThread(order))
        m_fetching = false;
}

CUserCenterBase::FetchTicket CUserCenterBase::queuedTicket() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_queuedTicket;
}

CUserCenterBase::FetchTicket CUserCenterBase::currentTicket() const
{
    FetchTicket ticket;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        ticket.epoch = m_loginEpoch;
    }
    ticket.login = account()->GetSnapshot();
    return ticket;
}

bool CUserCenterBase::loginUnchangedLocked(const FetchTicket &ticket)
{
    const AccountSnapshot current = account()->GetSnapshot();
    return ticket.epoch == m_loginEpoch && current.logged && current.userId == ticket.login.userId;
}
