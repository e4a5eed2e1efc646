#pragma once

#include "OrvaBusinessData/common/inputmessage.h"
#include "OrvaBusinessData/common/orvabusinessdata_global.h"

// The business object of one command group; it runs only on that group's worker thread.
class ORVABUSINESSDATA_EXPORT IOrvaBusinessData
{
public:
    virtual ~IOrvaBusinessData() = default;
    virtual void dispatchTask(InputMessage &message) = 0;
};
