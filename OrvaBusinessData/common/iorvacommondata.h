#pragma once

#include "OrvaBusinessData/common/commandresult.h"
#include "OrvaBusinessData/common/inputmessage.h"
#include "OrvaBusinessData/common/orvabusinessdata_global.h"

class QObject;

// The way back from the business layer to the application: results are kept per command id
// and each one is announced to the handle as a Qt event whose type is that id.
class ORVABUSINESSDATA_EXPORT IOrvaCommonData
{
public:
    virtual ~IOrvaCommonData() = default;

    virtual void setHandle(QObject *handle) = 0;
    virtual CommandResult getData(unsigned long cmd) = 0;
    virtual bool delData(unsigned long cmd) = 0;
    virtual void notifyUI(const InputMessage &message, CommandResult &result) = 0;
    virtual InputMessage::CMDGroup getCMDGroup(unsigned long cmd) = 0;
    // Stops announcing for good: the handle may be destroyed while a late handler still
    // stores results (shutdown past a worker that would not end in time).
    virtual void detachHandle() = 0;
};

ORVABUSINESSDATA_EXPORT IOrvaCommonData *create_commondata();
ORVABUSINESSDATA_EXPORT void free_commondata(IOrvaCommonData *&commonData);
