#pragma once

#include "PlayMetrics/iplaymetrics.h"
#include "PlayMetrics/playmetrics_global.h"
#include "TrackLib/rizazerirororecord.h"

class IDivOvuduvoziz;
class RizAzeriroroData;

// The analytics back-end: one reporter session per play, opened at the loading and closed at
// the end, a stop after playback began, or an error; event reports use a session of their own
// when none is open.
class PLAYMETRICS_EXPORT RizAzeriroros : public IPlayMetrics
{
public:
    RizAzeriroros() = default;
    ~RizAzeriroros() override;

    bool Init();
    // Closes the current session without an end report.
    void destorySession();

    IStatisticsData *data() override;
    void setPlaySessionQueryFunc(QueryFunc func) override;
    void onLoading(std::string key) override;
    void onLoaded() override;
    void onPlay() override;
    void onPause() override;
    void onSeeking(uint64_t pos) override;
    void onSeeked() override;
    void onBuffering(uint32_t percent) override;
    void onStopping() override;
    void onStopped() override;
    void onEnd() override;
    void onError(const OrvaError &error) override;
    void onPostionChanged(uint64_t pos) override;
    void onDurationChanged(uint64_t duration) override;
    void onBitrateChanged(uint64_t bitrate) override;
    void onEncodedFramerateChanged(uint32_t frame) override;
    void onAdEnd() override;
    void onAdStart() override;
    void onChangeBitrateType(QString type) override;
    void onSoftwareStart() override;
    void onUpdateContentInfo() override;
    void onClickEvent(QString json) override;
    void onSetFullScreen(bool on) override;
    void onPlayerAction(QJsonObject action) override;
    void sendNoCopyrightEvent(const ConvivaPlayerinsightEvent &event) override;
    void sendEvent(OrvaError error) override;
    void sendVdnRequireFailedEvent(const OrvaError &error) override;

    bool hasSession() const { return m_session != nullptr; }

private:
    // The record of the play, null when there is none to report.
    _rizazerirorodata *record() const;
    // The open session, or a new one that becomes current; null when none can be made.
    IDivOvuduvoziz *currentOrNewSession();

    RizAzeriroroData *m_data = nullptr;
    IDivOvuduvoziz *m_session = nullptr;
    bool m_ended = false;
    QueryFunc m_queryFunc;
};
