/*
 * Carries what the user-center kinds share: reading a list from its table once, fetching the
 * account's list when a login calls for it, and merging rows only while that login stands.
 * loadWithFetch claims a fetch under m_mutex and either runs it on the calling thread or queues it
 * with its ticket; both ways end in runFetch, which releases the claim and wakes waiting loads.
 * Methods ending in Locked rely on the caller holding m_mutex, which is not recursive. The virtual
 * handlers here give neutral answers for kinds that do not override them.
 */
#include "OrvaBusinessData/usercenter/cusercenterbase.h"

#include "Common/base/swallowed.h"
#include "OrvaBusinessData/common/commandreply.h"
#include "OrvaBusinessData/common/messageparams.h"
#include "OrvaBusinessData/videorecord/playaccount.h"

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

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Woverloaded-virtual"
std::string CUserCenterBase::ToPlayInfo(const std::string &)
{
    return std::string();
}
#pragma GCC diagnostic pop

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

int CUserCenterBase::answer(CommandResult &result, bool success)
{
    setSuccess(result, success);
    return success ? 1 : 0;
}

int CUserCenterBase::onItem(InputMessage &message, CommandResult &result)
{
    std::string id;
    if (!messageparams::text(message, "id", id))
        return answer(result, false);
    // Echoed as received and before the look-up, so a failed answer still names its id. m_mutex is
    // not held here; an itemJson that reads the list has to take it.
    result->set("id", message.params["id"]);
    const std::string json = itemJson(id);
    if (json.empty())
        return answer(result, false);
    result->set("data", json);
    return answer(result, true);
}

bool CUserCenterBase::ExecFunctionInThread(const std::string &name, OrderPayload arg1, OrderPayload arg2)
{
    CUserCenterThread *worker = m_context.worker();
    CUserCenterThread::OrderBody order;
    // The order is built before the worker is tested, so a name that makeNamedOrder rejects fails
    // here without the log line below.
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
    // Only the user id is recorded; m_netFetched stays false, so a fetch that ends without setting
    // it is due again at the next load.
    m_lastFetchUserId = login.userId;
    return true;
}

void CUserCenterBase::ResetNetState()
{
    m_netFetched = false;
    m_lastFetchUserId.clear();
    // The epoch tells two logins of one user apart: a ticket taken at epoch 0 is stale once a
    // logout makes it 1, even if the same user id comes back.
    ++m_loginEpoch;
}

// Does not lock: listTakenLocked and deleteOneLocked call it with m_mutex held, and locking again
// would deadlock.
void CUserCenterBase::setErrMsg(const std::string &text)
{
    m_errMsg = text;
}

bool CUserCenterBase::fetchRunning() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_fetching;
}

bool CUserCenterBase::fetchRows(int, int, const FetchTicket &)
{
    return false;
}

bool CUserCenterBase::NewGetNetData(int pageSize, int pageNo)
{
    return fetchRows(pageSize, pageNo, currentTicket());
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
        std::unique_lock<std::mutex> lock(m_mutex);
        // A list asked for while the fetch of another load runs would miss the service's
        // records, and the pages ask for a list once.
        if (mode == FetchMode::Inline && m_fetching)
            m_fetchEnded.wait_for(lock, std::chrono::milliseconds(kFetchWaitMs), [this] { return !m_fetching; });
        // If the wait above timed out, m_fetching is still true, so the claim below fails and the
        // caller gets the list as it stands.
        loadLocalLocked();
        if (claimFetchLocked(ticket)) {
            // An inline fetch is only noted here; it must start after the lock is released, since
            // runFetch takes m_mutex itself.
            if (mode == FetchMode::Inline)
                fetchHere = true;
            else
                queueFetchLocked(ticket, fetchOrder);
        }
        sortLocked();
    }
    if (fetchHere)
        runFetch(ticket);
}

void CUserCenterBase::runFetch(const FetchTicket &ticket)
{
    try {
        fetchRows(fetchPageSize(), 1, ticket);
    } catch (const std::exception &error) {
        qDebug() << "[OrvaBusinessdata]" << "NewGetNetData" << " line: " << __LINE__
                 << "GetNetData std::exception error: " << error.what();
    } catch (...) {
        logSwallowed("CUserCenterBase::runFetch");
    }
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Reached after an exception too: a claim left set would block later fetches and make each
        // inline load wait out the full 15000 ms.
        m_fetching = false;
        sortLocked();
    }
    m_fetchEnded.notify_all();
}

void CUserCenterBase::runQueuedFetch()
{
    FetchTicket ticket;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // One slot is enough, as m_fetching admits a single claim until runFetch ends it.
        ticket = m_queuedTicket;
    }
    runFetch(ticket);
}

void CUserCenterBase::registerFetchOrder(CUserCenterThread &worker, const std::string &name)
{
    worker.addRow(name, [](CUserCenterBase &object, OrderPayload &, OrderPayload &) { object.runQueuedFetch(); });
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
    if (!ExecFunctionInThread(order)) {
        // The refused claim is given back at once, so the next load can try again and waiting
        // loads do not sit out their time.
        m_fetching = false;
        m_fetchEnded.notify_all();
    }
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

bool CUserCenterBase::loginUnchangedLocked(const FetchTicket &ticket) const
{
    const AccountSnapshot current = account()->GetSnapshot();
    return ticket.epoch == m_loginEpoch && current.logged && current.userId == ticket.login.userId;
}

RecordReply CUserCenterBase::fetchList(RecordRequest &request, int pageSize, int pageNo, const FetchTicket &ticket,
                                       RecordRequest::SuccessCode success)
{
    if (!ticket.login.logged)
        return RecordReply();
    request.put("page_no", std::to_string(pageNo));
    request.put("page_size", std::to_string(pageSize));
    const std::string reply = request.sendList(ticket.login.verifyCode);
    RecordReply judged = RecordRequest::judgeList(reply, success);
    if (!judged.accepted)
        qDebug() << "NewGetNetData" << "line:" << __LINE__ << "result: " << QString::fromStdString(reply);
    return judged;
}

bool CUserCenterBase::listTakenLocked(const FetchTicket &ticket, const RecordReply &judged)
{
    // Tested before the refusal, so that an answer for an earlier login cannot leave its error
    // text to the next one.
    if (!loginUnchangedLocked(ticket)) {
        qDebug() << "[OrvaBusinessdata]" << "NewGetNetData" << "line:" << __LINE__
                 << "the login changed during the fetch: nothing merged";
        return false;
    }
    // A reply that was neither accepted nor refused leaves the previous error text in place.
    if (judged.refused)
        setErrMsg(judged.message);
    return judged.accepted;
}
