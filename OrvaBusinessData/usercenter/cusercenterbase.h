#pragma once

#include "OrvaBusinessData/common/commandresult.h"
#include "OrvaBusinessData/common/inputmessage.h"
#include "OrvaBusinessData/common/orvabusinessdata_global.h"
#include "OrvaBusinessData/usercenter/cusercenterthread.h"
#include "OrvaBusinessData/usercenter/recordrequest.h"
#include "OrvaBusinessData/usercenter/usercentercontext.h"
#include "OrvaBusinessData/videorecord/playaccount.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

class IComDataBase;
class IOrvaCommonData;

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
// never posts it itself. Several threads reach one item: every public operation of a kind
// holds m_mutex, never across a network exchange.
class ORVABUSINESSDATA_EXPORT CUserCenterBase
{
public:
    // Without a context the item acts for the process's account, on the service clock, and
    // has no worker.
    explicit CUserCenterBase(IComDataBase *database = nullptr, const UserCenterContext *context = nullptr);
    virtual ~CUserCenterBase();
    CUserCenterBase(const CUserCenterBase &) = delete;
    CUserCenterBase &operator=(const CUserCenterBase &) = delete;

    virtual int handleMessage(InputMessage &message, CommandResult &result);
    // The download item has a ToPlayInfo of its own that hides this one on purpose: through the
    // base a download answers none. The warning is given where this one is declared.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Woverloaded-virtual"
    virtual std::string ToPlayInfo(const std::string &id);
#pragma GCC diagnostic pop
    virtual bool HasId(const std::string &id) const;
    virtual bool HasVSetId(const std::string &setId) const;
    virtual std::string GetOneSheduleStr(const std::string &id);
    virtual bool IsHaveSheduleNotShow();
    virtual std::string OnGetFirstpage8History();

    // Where a load runs the fetch it finds due: on the loading thread, or as the kind's
    // "...::GetNetData" order on the worker (for loads that may run on the UI thread). An
    // inline load that finds a fetch under way waits for it (bounded), so that its list holds
    // what the service answered.
    enum class FetchMode { Inline, Queued };
    // The longest an inline load waits for a fetch under way: beyond the exchange's time-out.
    static constexpr int kFetchWaitMs = 15000;
    // A fetch of the account's list is queued or running.
    bool fetchRunning() const;
    // One fetch of a page of the account's list, asked for by hand; merged while its login is
    // still the current one.
    bool NewGetNetData(int pageSize, int pageNo);
    // Runs the fetch that a queued load claimed; the worker's "...::GetNetData" row calls it.
    void runQueuedFetch();
    // Adds the row of the kind's queued fetch to the worker's name table.
    static void registerFetchOrder(CUserCenterThread &worker, const std::string &name);

    // Queues a named order on the worker and returns at once; false when it was not queued.
    bool ExecFunctionInThread(const std::string &name, OrderPayload arg1 = {}, OrderPayload arg2 = {});
    // Keeps the first store it is given.
    void setOrvaCommonData(IOrvaCommonData *commonData);
    std::string GetErrMsg() const;

protected:
    // Sets "SUCCESS"; returns what handleMessage answers.
    static int answer(CommandResult &result, bool success);
    // The one-entry command: "id" echoed, and the entry's text (itemJson) as "data".
    int onItem(InputMessage &message, CommandResult &result);
    // The entry's JSON text for the one-entry command; empty when there is none.
    virtual std::string itemJson(const std::string &) { return std::string(); }

    // The login a fetch was started for: its rows are merged only while it is still current.
    struct FetchTicket
    {
        unsigned epoch = 0;
        AccountSnapshot login;
    };

    // The kind's fetch of one page: the request outside m_mutex, the merge under it and only
    // while listTakenLocked(). True when the rows were taken.
    virtual bool fetchRows(int pageSize, int pageNo, const FetchTicket &ticket);
    // The page size of a load's fetch (its first page).
    virtual int fetchPageSize() const { return 0; }
    // The kind's list: read from its table (into an emptied list), and put in order. Both
    // under m_mutex.
    virtual void readTableLocked() {}
    virtual void sortLocked() {}
    // Reads the table the first time only: afterwards the list is the working copy.
    void loadLocalLocked();
    // A load: the table once per run, the fetch once per login (inline, or queued as the order
    // `fetchOrder`), then the kind's order.
    void loadWithFetch(FetchMode mode, const char *fetchOrder);
    // Runs a claimed fetch; an exception ends it like a failure. Ends the claim, then sorts.
    void runFetch(const FetchTicket &ticket);

    // The list exchange of a fetch in the common form, outside m_mutex: `request` with its page
    // keys added, sent with the ticket's login and judged. Not accepted without a login (nothing
    // is sent); a reply that was not taken is logged.
    RecordReply fetchList(RecordRequest &request, int pageSize, int pageNo, const FetchTicket &ticket,
                          RecordRequest::SuccessCode success = RecordRequest::SuccessCode::Text);
    // Under m_mutex, after fetchList: whether its rows may be merged. Not when the login changed
    // meanwhile (logged) or the reply was not taken; a refusal's message becomes the error text.
    bool listTakenLocked(const FetchTicket &ticket, const RecordReply &judged);

    // Whether the kind is to fetch its list now: logged in and not fetched for this login;
    // records the user fetched for. The caller holds m_mutex.
    bool NeedToGetNetData();
    // Logout: the next login fetches again. The caller holds m_mutex.
    void ResetNetState();
    void setErrMsg(const std::string &text);
    // The error text of an operation on an id the list does not hold.
    static constexpr char kRecordNotFound[] = "找不到该条记录";

    // Deletes the entry with this id as every kind's list does: from the table first (a row
    // the table keeps stays listed too), then from the list, and, while someone is logged in,
    // queues the service delete `netOrder` with the key `netKey` gives for the entry (nothing
    // for an empty key). A missing id sets the not-found error text. The caller holds m_mutex.
    template <typename Row, typename NetKey>
    bool deleteOneLocked(std::vector<Row> &list, const std::string &id,
                         bool (IComDataBase::*tableDelete)(const Row &), const char *netOrder, NetKey netKey)
    {
        const auto entry = std::find_if(list.begin(), list.end(), [&](const Row &e) { return e.id == id; });
        if (entry == list.end()) {
            setErrMsg(kRecordNotFound);
            return false;
        }
        Row row;
        row.id = id;
        if (m_database)
            (m_database->*tableDelete)(row);
        const std::string key = netKey(*entry);
        list.erase(entry);
        const AccountSnapshot login = account()->GetSnapshot();
        if (login.logged && !key.empty())
            ExecFunctionInThread(netOrder, key, login.userId);
        return true;
    }

    // Claims the fetch when one is due and none is queued or running. The caller holds m_mutex.
    bool claimFetchLocked(FetchTicket &ticket);
    // Hands a claimed fetch to the worker as the named order; released when the worker refuses.
    // The caller holds m_mutex.
    void queueFetchLocked(const FetchTicket &ticket, const std::string &order);
    // A ticket of the current login, for a fetch asked for by hand.
    FetchTicket currentTicket() const;
    // Whether the ticket's login is still the current one. The caller holds m_mutex.
    bool loginUnchangedLocked(const FetchTicket &ticket) const;

    IPlayAccount *account() const { return m_context.account(); }
    std::int64_t now() const { return m_context.now(); }

    mutable std::mutex m_mutex;
    IComDataBase *m_database;
    IOrvaCommonData *m_commonData = nullptr;
    std::string m_errMsg;
    bool m_localLoaded = false;
    bool m_netFetched = false;
    std::string m_lastFetchUserId;
    // Grows at every logout, so that a fetch can tell whether its login is still the current one.
    unsigned m_loginEpoch = 0;

private:
    UserCenterContext m_context;
    bool m_fetching = false;
    std::condition_variable m_fetchEnded;
    FetchTicket m_queuedTicket;
};
