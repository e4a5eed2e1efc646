#pragma once

#include "PlayMetrics/istatisticsdata.h"
#include "PlayMetrics/playmetrics_global.h"
#include "TrackLib/rizazerirororecord.h"

#include <cstdint>
#include <string>

// The analytics back-end's statistics data: one analytics record and the play kind code.
class PLAYMETRICS_EXPORT RizAzeriroroData : public IStatisticsData
{
public:
    RizAzeriroroData() = default;
    ~RizAzeriroroData() override;

    void clear() override;
    void updateData(const MediaPlayerData &data, const OrvaMedia &media) override;
    void updateData(QString loadingData) override;
    // target is the address of a _rizazerirorodata pointer, which is set to this object's
    // record (no copy); a null target is left alone.
    void toTargetData(StatisticsTargetData *target) const override;
    QString toString() const override;
    bool isPlayingAd() override;

    static int32_t media2VideoType(const OrvaMedia &media);
    void updateVdnCdn(const std::string &cdnJson);

    int32_t videoTypeCode = -1;
    _rizazerirorodata statisticsData;
};
