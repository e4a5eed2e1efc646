#pragma once

// Header only: the statistics adapter reads the record without linking the player manager.
#include <QMetaType>
#include <string>

// An event about a programme that may not be played for lack of broadcast rights.
struct ConvivaPlayerinsightEvent
{
    std::string eventName;
    std::string title;
    std::string isp;
    std::string city;
    std::string province;
    std::string country;
    std::string ip;
    std::string errorName; // the statistics manager fills its default when empty
};

Q_DECLARE_METATYPE(ConvivaPlayerinsightEvent)
