#include "TrackLib/rizazerirororecord.h"

void _rizazerirorodata::clear()
{
    isLive = false;
    bitrate = 0;
    frameRate = 0;
    duration = 0;
    bufferTime = 0;
    playTime = 0;
    for (std::string *text : {&videoId, &channelId, &columnId, &title, &cdnInfoName, &cdnInfo,
                              &playUrl, &videoType, &userIp, &displayTitle, &videoSourceFrom,
                              &loadTime, &reserved1, &startTime, &playerName, &cdnCode, &cdnName,
                              &locIsp, &locCity, &locProvince, &locCountry, &locIp, &deviceId,
                              &reserved2, &clientSid, &reserved3, &reserved4, &reserved5})
        text->clear();
}

bool _rizazerirorodata::preferredTitle(std::string &value) const
{
    if (!displayTitle.empty())
        value = displayTitle;
    else if (!title.empty())
        value = title;
    else
        return false;
    return true;
}
