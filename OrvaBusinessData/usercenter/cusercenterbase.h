#pragma once

#include "commandresult.h"
#include "cusercenterthread.h"
#include "inputmessage.h"
#include "orvabusinessdata_global.h"
#include "playaccount.h"
#include "usercentercontext.h"

#include <mutex>
#include <string>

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
    virtual std::string ToPlayInfo(const std::string &id);
    virtual bool HasId(const std::string &id) const;
    virtual bool HasVSetId(const std::string &setId) const;
    virtual std::string GetOneSheduleStr(const std::string &id);
    virtual bool IsHaveSheduleNotShow();
    virtual std::string OnGetFirstpage8History();

    // Where a load runs the fetch it finds due: on the loading thread, or on the worker.
    enum class FetchMode { Inline, Queued };
    // Whether a fetch of the account's list is queued or running.
    bool fetchRunning() const;

    // Queues a named order on the worker and returns at once; false when it was not queued.
    bool ExecFunctionInThread(const std::string &name, OrderPayload arg1 = {}, OrderPayload arg2 = {});
    // Keeps the first store it is given.
    void setOrvaCommonData(IOrvaCommonData *commonData);
    std::string GetErrMsg() const;

protected:
    // Whether the kind is to fetch its list now: logged in and not fetched for this login;
    // records the user fetched for. The caller holds m_mutex.
    bool NeedToGetNetData();
    // Logout: the next login fetches again. The caller holds m_mutex.
    void ResetNetState();
    void setErrMsg(const std::string &text);

    // The login a fetch belongs to: its rows merge only while that login is the current one.
    struct FetchTicket
    {
        unsigned epoch = 0;
        AccountSnapshot login;
    };
    // Claims the fetch when one is due and none is queued or running. The caller holds m_mutex.
    bool claimFetchLocked(FetchTicket &ticket);
    // Hands a claimed fetch to the worker as the named order; released when the worker refuses.
    // The caller holds m_mutex.
    void queueFetchLocked(const FetchTicket &ticket, const std::string &order);
    FetchTicket queuedTicket() const;
    // A ticket of the current login, for a fetch asked for by hand.
    FetchTicket currentTicket() const;
    // Whether the ticket's login is still the current one. The caller holds m_mutex.
    bool loginUnchangedLocked(const FetchTicket &ticket);
    // The claimed fetch is over. The caller holds m_mutex.
    void endFetchLocked() { m_fetching = false; }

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
    FetchTicket m_queuedTicket;
};
