#pragma once

#include "Common/config/urlmanager.h"
#include "TrackLib/idivovuduvoziz.h"

#include <QJsonObject>
#include <QString>
#include <utility>
#include <vector>

class CDealHttpData;
class HeartbeatClock;

// The reporter session: keeps the identity and clock of one play and turns its events into
// collector reports. Report building is split by kind: rizazeriroroplay.cpp (play action and
// exception reports), rizazerirorolifecycle.cpp (lifecycle, click and player-action reports).
class TRACKLIB_EXPORT RizAzeriroro : public IDivOvuduvoziz
{
    Q_OBJECT

public:
    explicit RizAzeriroro(QObject *parent = nullptr);
    ~RizAzeriroro() override;

    bool Init();
    // Replaces the clock and heartbeat source (the session takes it over); before the play starts.
    void setHeartbeatClock(HeartbeatClock *clock);
    HeartbeatClock *heartbeatClock() const { return m_heartbeatTimer; }

    void setPlaySessionQueryFunc(PlaySessionQueryFunc func) override;
    void onLoaded() override;
    void onLoading(std::string sessionKey) override;
    void onPlay() override;
    void onPause() override;
    void onSeeking(uint64_t position) override;
    void onSeeked() override;
    void onBuffering(uint32_t percent) override;
    void onStopped() override;
    void onEnd() override;
    void onError(const OrvaError &error) override;
    void onPostionChanged(uint64_t position) override;
    void onDurationChanged(uint64_t duration) override;
    void onBitrateChanged(uint64_t bitrate) override;
    void onEncodedFramerateChanged(uint32_t framerate) override;
    void onAdEnd() override;
    void onAdStart() override;
    void sendNoCopyrightEvent(const _eventparam &param) override;
    void sendVdnRequireFailedEvent(const OrvaError &error) override;
    void sendEvent(OrvaError error) override;
    void setStatisticsData(const _rizazerirorodata &data) override;
    void onLaunch() override;
    void onUninst() override;
    void onSetupInst() override;
    void onUpdateSetup() override;
    void onReLaunch() override;
    void sendClickEvent(QString json) override;
    void setFullScreen(bool on) override;
    void sendPlayerAction(QJsonObject action) override;

    // Hands a report type to its builder; types outside the collector's rows send nothing.
    void sendRequest(UrlManager::URL_TYPE type, const OrvaError &error, const QString &text);
    void sendPlayActionRequest(UrlManager::URL_TYPE type);
    void sendPlayException(UrlManager::URL_TYPE type, const OrvaError &error);
    void sendSystemException(const OrvaError &error);
    // The application version, with "_test" in debug mode.
    QString getOrvaVersion();

public slots:
    void slotTimeout();

private:
    // The configured heartbeat of the play's type (live or on demand); unchanged while unknown.
    void applyHeartbeatInterval();

    using Pairs = std::vector<std::pair<std::string, std::string>>;
    enum class Variant { Action, PlayException, SystemException };
    struct Addresses
    {
        std::string playUrl;
        std::string tsUrl;
        std::string cdnsip;
        std::string cdncip;
    };

    void addPlayTime();
    void restartPlayTimer();
    bool playTimerValid() const { return m_playTimerStart >= 0; }
    void fetchVideoInfo();
    void setCreateTimeNow();

    Pairs pageBlock(Variant variant);
    Addresses readAddresses(Variant variant, const OrvaError *error) const;
    // Lets the play-session store fill the empty values; false when there is no store to ask.
    bool completeFromStore(Pairs &block, const char *function);
    static void putAll(CDealHttpData &data, const Pairs &pairs);
    void sendGokey(CDealHttpData &data);
    void sendLifecycle(UrlManager::URL_TYPE type, const std::string &act, bool withChannel);
    void sendSetupReport();
    void sendClickReport(const QString &json);

    uint64_t m_position = 0;
    QString m_createTime;
    bool m_isBuffering = false;
    bool m_firstFramePlayed = false;
    bool m_suppressBuffering = false;
    bool m_playReported = false;
    _rizazerirorodata m_statisticsData;
    HeartbeatClock *m_heartbeatTimer = nullptr;
    qint64 m_playTimerStart = -1; // the clock's time when play time began counting; -1 when not
    QString m_version;
    QString m_sessionKey;
    QString m_videoId;
    QString m_videoType;
    QString m_videoTitle;
    QJsonObject m_videoInfo;
    PlaySessionQueryFunc m_funcQuery;
};
