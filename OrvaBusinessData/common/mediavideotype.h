#pragma once

// What kind of video an item is, as the membership service and the play road number it.
enum MediaVideoType : int {
    MEDIA_VIDEO_UNKNOWN = -1,
    MEDIA_VIDEO_LIVE = 0,
    MEDIA_VIDEO_LOOKBACK = 1,
    MEDIA_VIDEO_VOD = 2,
};
