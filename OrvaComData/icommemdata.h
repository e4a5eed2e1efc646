#pragma once

#include "OrvaComData/orvacomdata_global.h"

#include <QVariant>

// An in-memory holder offered next to the database; it keeps nothing.
// Nothing in the program creates one: it is exported because the library's interface has it.
class IComMemData
{
public:
    virtual ~IComMemData() = default;
    virtual void setData(const QVariant &value) = 0;
};

class ORVACOMDATA_EXPORT ComMemData : public IComMemData
{
public:
    void setData(const QVariant &value) override;
};

ORVACOMDATA_EXPORT IComMemData *create_commemdata();
ORVACOMDATA_EXPORT void free_commemdata(IComMemData *&data);
