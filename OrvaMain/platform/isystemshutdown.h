#pragma once

// Powers the computer off; the timed shutdown reaches the system only through this.
class ISystemShutdown
{
public:
    virtual ~ISystemShutdown() = default;
    virtual void powerOff() = 0;
};
