#pragma once

#include "Common/base/orvaerror.h"
#include "PlayMetrics/convivaplayerinsightevent.h"
#include "PlayMetrics/istatisticsdata.h"
#include "PlayMetrics/playmetrics_global.h"

#include <QJsonObject>
#include <QString>
#include <cstdint>
#include <functional>
#include <map>
#include <string>

// Back-end kinds; only the analytics back-end exists.
enum PlayMetricsType { PlayMetrics_Analytics = 1 };

// A statistics back-end: receives the player's events on the statistics thread, one call at a
// time. Not thread-safe.
class PLAYMETRICS_EXPORT IPlayMetrics
{
public:
    using QueryFunc = std::function<int(const std::string &key, std::map<std::string, std::string> &info)>;

    virtual ~IPlayMetrics() = default;

    virtual IStatisticsData *data() = 0;
    virtual void setPlaySessionQueryFunc(QueryFunc func) = 0;
    virtual void onLoading(std::string key) = 0;
    virtual void onLoaded() = 0;
    virtual void onPlay() = 0;
    virtual void onPause() = 0;
    virtual void onSeeking(uint64_t pos) = 0;
    virtual void onSeeked() = 0;
    virtual void onBuffering(uint32_t percent) = 0;
    virtual void onStopping() = 0;
    virtual void onStopped() = 0;
    virtual void onEnd() = 0;
    virtual void onError(const OrvaError &error) = 0;
    virtual void onPostionChanged(uint64_t pos) = 0;
    virtual void onDurationChanged(uint64_t duration) = 0;
    virtual void onBitrateChanged(uint64_t bitrate) = 0;
    virtual void onEncodedFramerateChanged(uint32_t frame) = 0;
    virtual void onAdEnd() = 0;
    virtual void onAdStart() = 0;
    virtual void onChangeBitrateType(QString type) = 0;
    virtual void onSoftwareStart() = 0;
    virtual void onUpdateContentInfo() = 0;
    virtual void onClickEvent(QString json) = 0;
    virtual void onSetFullScreen(bool on) = 0;
    virtual void onPlayerAction(QJsonObject action) = 0;
    virtual void sendNoCopyrightEvent(const ConvivaPlayerinsightEvent &event) = 0;
    virtual void sendEvent(OrvaError error) = 0;
    virtual void sendVdnRequireFailedEvent(const OrvaError &error) = 0;
};

// A new back-end of that kind, null for any other kind; free it with destoryIPlayMetrics.
PLAYMETRICS_EXPORT IPlayMetrics *createIPlayMetrics(PlayMetricsType type);
// Deletes the back-end and nulls the pointer; a null pointer is left alone.
PLAYMETRICS_EXPORT void destoryIPlayMetrics(IPlayMetrics *&metrics);
