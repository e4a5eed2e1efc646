#pragma once

#include "Common/base/common_global.h"

#include <QList>
#include <QString>
#include <string>

// One network interface as the MAC lookup sees it.
struct MacCandidate
{
    bool loopback = false;
    QString hardwareAddress; // "AA:BB:CC:DD:EE:FF", or empty
};

// The first six-byte, non-zero hardware address of a non-loopback interface, in lower case;
// empty when there is none. Stands in for the primary Ethernet interface of the platform's registry.
ORVACOMMON_EXPORT std::string pickMacAddress(const QList<MacCandidate> &interfaces);
