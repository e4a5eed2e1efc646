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

bool CUserCenterBase::fetchPage(const FetchTicket &)
{
    return false;
}

void CUserCenterBase::loadLocalLocked()
{
    if (m_localLoaded)
        return;
    m_netFetched = false;
    readTableLocked();
    m_localLoaded = true;
}

void CUserCenterBase::loadWithFetch(FetchMode mode, const char *fetchOrder)
{
    FetchTicket ticket;
    bool fetchHere = false;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        loadLocalLocked();
        if (!m_fetching && NeedToGetNetData()) {
            ticket.epoch = m_loginEpoch;
            ticket.login = account()->GetSnapshot();
            m_fetching = true;
            m_fetchOrder = fetchOrder;
            if (mode == FetchMode::Inline) {
                fetchHere = true;
            } else {
                m_queuedTicket = ticket;
                if (!ExecFunctionInThread(fetchOrder))
                    m_fetching = false;
            }
        }
        sortLocked();
    }
    if (fetchHere)
        runFetch(ticket);
}

void CUserCenterBase::runFetch(const FetchTicket &ticket)
{
    try {
        fetchPage(ticket);
    } catch (const std::exception &error) {
        qDebug() << "[OrvaBusinessdata]" << "NewGetNetData" << " line: " << __LINE__
                 << m_fetchOrder.c_str() << "std::exception error: " << error.what();
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    m_fetching = false;
    sortLocked();
}

void CUserCenterBase::runQueuedFetch()
{
    FetchTicket ticket;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        ticket = m_queuedTicket;
    }
    runFetch(ticket);
}

void CUserCenterBase::registerFetchOrder(CUserCenterThread &worker, const std::string &name)
{
    worker.addRow(name, [](CUserCenterBase &object, OrderPayload &, OrderPayload &) { object.runQueuedFetch(); });
}

bool CUserCenterBase::loginCurrentLocked(const FetchTicket &ticket) const
{
    const AccountSnapshot current = account()->GetSnapshot();
    return ticket.epoch == m_loginEpoch && current.logged && current.userId == ticket.login.userId;
}

RecordReply CUserCenterBase::fetchList(UrlManager::URL_TYPE type, int pageSize, int pageNo,
                                       const FetchTicket &ticket, std::unique_lock<std::mutex> &lock)
{
    RecordRequest request(type, 1, now());
    request.put("page_no", std::to_string(pageNo));
    request.put("page_size", std::to_string(pageSize));
    const std::string reply = request.sendList(ticket.login.verifyCode);
    RecordReply judged = RecordRequest::judgeList(reply);

    lock = std::unique_lock<std::mutex>(m_mutex);
    if (!loginCurrentLocked(ticket)) {
        qDebug() << "[OrvaBusinessdata]" << "NewGetNetData" << "line:" << __LINE__
                 << "the login changed during the fetch: nothing merged";
        judged.accepted = false;
    } else if (judged.refused) {
        setErrMsg(judged.message);
    } else if (!judged.accepted) {
        qDebug() << "NewGetNetData" << "line:" << __LINE__ << "result: " << QString::fromStdString(reply);
    }
    return judged;
}
