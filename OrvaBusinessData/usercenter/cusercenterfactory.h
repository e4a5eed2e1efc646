#pragma once

#include "cusercenterbase.h"
#include "orvabusinessdata_global.h"

class IComDataBase;
class IOrvaCommonData;

// The owner of the user-center items. The items themselves are not part of this build yet:
// every kind is absent, so the account object answers their commands with failure.
class ORVABUSINESSDATA_EXPORT CUsercenterFactory
{
public:
    CUsercenterFactory() = default;
    virtual ~CUsercenterFactory();

    void setComDataBase(IComDataBase *database) { m_database = database; }
    void setOrvaCommonDta(IOrvaCommonData *commonData) { m_commonData = commonData; }

    // The item of a kind, made on first use and kept; null when the kind has none.
    CUserCenterBase *createUsercenterItem(UserCenterType type);

private:
    IComDataBase *m_database = nullptr;
    IOrvaCommonData *m_commonData = nullptr;
};
