#pragma once

#include "PlayMetrics/playmetrics_global.h"

#include <QString>

struct MediaPlayerData;
struct OrvaMedia;

// What a statistics data object hands to a reporter session; the concrete record depends on
// the back-end.
class PLAYMETRICS_EXPORT StatisticsTargetData
{
};

// The statistics data object of an analytics back-end.
class PLAYMETRICS_EXPORT IStatisticsData : public StatisticsTargetData
{
public:
    virtual ~IStatisticsData() = default;

    virtual void clear() = 0;
    virtual void updateData(const MediaPlayerData &data, const OrvaMedia &media) = 0;
    virtual void updateData(QString loadingData) = 0;
    virtual void toTargetData(StatisticsTargetData *target) const = 0;
    virtual QString toString() const = 0;
    virtual bool isPlayingAd() = 0;
};
