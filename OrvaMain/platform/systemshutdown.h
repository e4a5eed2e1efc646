#pragma once

#include "OrvaMain/platform/isystemshutdown.h"

// The desktop's own power-off, started detached; its outcome is not observed.
class SystemShutdown : public ISystemShutdown
{
public:
    void powerOff() override;
};
