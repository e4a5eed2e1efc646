#pragma once

#include "OrvaBusinessData/common/commandresult.h"
#include "OrvaBusinessData/common/inputmessage.h"
#include "TaskHub/taskhub_global.h"

#include <Poco/Dynamic/Struct.h>

class QObject;

// The one door from the application to the business layer. Every call is made on the
// application's main thread.
class TASKHUB_EXPORT ITaskHub
{
public:
    virtual ~ITaskHub() = default;

    virtual void setMessageHandle(QObject *handle) = 0;
    virtual void addTask(unsigned long cmd, const Poco::DynamicStruct *params) = 0;
    virtual CommandResult getTaskData(unsigned long cmd) = 0;
    virtual bool delTaskData(unsigned long cmd) = 0;
    virtual InputMessage::CMDGroup getTaskGroup(unsigned long cmd) = 0;
    virtual CommandResult getDataBaseData(unsigned long cmd, const Poco::DynamicStruct *params) = 0;
    virtual CommandResult getBusinessData(unsigned long cmd, Poco::DynamicStruct *params) = 0;
};

TASKHUB_EXPORT ITaskHub *create_taskmanager();
TASKHUB_EXPORT void free_taskmanager(ITaskHub *&taskHub);
