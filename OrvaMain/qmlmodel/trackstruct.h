#pragma once

#include <QString>

// One statistics event in the groups the side-information model sends; members left empty
// keep their group out of the request.
struct TrackStruct
{
    // Action.
    QString actionName;
    QString category;
    QString label;
    // On demand.
    QString vodPlayTime;
    QString vodVideoId;
    QString vodVideoTitle;
    QString vodVideoUrl;
    // Live and loading.
    QString livePlayTime;
    QString liveVideoId;
    QString liveVideoTitle;
    QString liveVideoUrl;
    QString loadTime;
    QString loadSucceed;
    QString userActivityTime;
    QString stallCount;
    QString stallTime;
    QString httpError;
    QString cdnCode;
    // Play.
    QString isLive;
    QString videoId;
    QString duration;
};
