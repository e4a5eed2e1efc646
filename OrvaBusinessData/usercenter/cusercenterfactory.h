#pragma once

#include "OrvaBusinessData/common/orvabusinessdata_global.h"
#include "OrvaBusinessData/usercenter/cusercenterbase.h"
#include "OrvaBusinessData/usercenter/usercentercontext.h"

#include <memory>
#include <mutex>

class IComDataBase;
class IOrvaCommonData;
class IPlayAccount;

// The owner of the user-center items: one per kind, made on first request and kept for the
// run, and of the worker their orders run on. A kind whose class is not part of the build gives
// null, which callers take as not available.
class ORVABUSINESSDATA_EXPORT CUsercenterFactory
{
public:
    static constexpr int kKindCount = 5;

    CUsercenterFactory();
    virtual ~CUsercenterFactory();
    CUsercenterFactory(const CUsercenterFactory &) = delete;
    CUsercenterFactory &operator=(const CUsercenterFactory &) = delete;

    // Set before the first item is made.
    void setComDataBase(IComDataBase *database) { m_database = database; }
    void setOrvaCommonDta(IOrvaCommonData *commonData) { m_commonData = commonData; }
    // The account the items act for; null: the process's own.
    void setPlayAccount(IPlayAccount *account) { m_context.setAccount(account); }
    // The clock of every "timestamp" and "now"; empty: the service clock.
    void setClock(UserCenterContext::Clock clock) { m_context.setClock(std::move(clock)); }

    // The item of a kind, made on first use under that kind's own guard.
    CUserCenterBase *createUsercenterItem(UserCenterType type);
    CUserCenterThread &worker() { return *m_worker; }
    const UserCenterContext &context() const { return m_context; }

private:
    CUserCenterBase *makeItem(UserCenterType type);

    IComDataBase *m_database = nullptr;
    IOrvaCommonData *m_commonData = nullptr;
    UserCenterContext m_context;
    std::unique_ptr<CUserCenterThread> m_worker;
    std::mutex m_kindLocks[kKindCount];
    CUserCenterBase *m_items[kKindCount] = {};
};

extern "C" {
ORVABUSINESSDATA_EXPORT CUsercenterFactory *create_usercenterfactory();
}
ORVABUSINESSDATA_EXPORT void free_usercenterfactory(CUsercenterFactory *&factory);
