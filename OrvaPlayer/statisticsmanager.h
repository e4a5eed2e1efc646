#pragma once

#include "convivaplayerinsightevent.h"
#include "orvaerror.h"
#include "orvamedia.h"
#include "orvaplayer_global.h"

#include <QJsonObject>
#include <QObject>
#include <QString>
#include <cstdint>
#include <memory>

class PlayerManager;

// The player's statistics events. The player manager and its strategy raise them; the
// statistics thread and its back-ends receive them. Every argument is a copy, so the events
// may be queued to another thread.
class ORVAPLAYER_EXPORT StatisticsManager : public QObject
{
    Q_OBJECT

public:
    StatisticsManager();
    ~StatisticsManager() override;

    // Kept only when it is a manager with an engine wrapper; a null one leaves the old value.
    void setPlayerManager(PlayerManager *manager);
    PlayerManager *playerManager() const { return m_playerManager; }
    // A play that failed before the engine was involved.
    void setPlayFailedBeforePlayer(const OrvaError &error);

signals:
    void sigOnLoading(QString data = QString());
    void sigOnLoaded();
    void sigOnPlay();
    void sigOnPause();
    void sigOnSeeking(uint64_t pos);
    void sigOnSeekFinished();
    void sigOnBuffering(uint32_t percent);
    void sigOnStopping();
    void sigOnStopped();
    void sigOnEnd();
    void sigOnError(OrvaError errorInfo, bool isDestroySession = true);
    void sigOnPositionChanged(uint64_t pos);
    void sigOnDurationChanged(uint64_t duration);
    void sigOnBitrateChanged(uint64_t bitrate);
    void sigOnEncodedFramerateChanged(uint32_t frame);
    void sigSendNoCopyrightEvent(ConvivaPlayerinsightEvent attribute);
    void sigSendEvent(OrvaError errInfo);
    void sigSendVdnRequireFailedEvent(const OrvaError &errInfo);
    void sigOnMediaChangeOnStarting(std::shared_ptr<OrvaMedia> media);
    void sigOnAdEnd();
    void sigOnAdStart();
    void sigOnChangeBitrateType(QString bitType);
    void sigOnSoftwareStart();
    void sigPlayerinsightEvent(OrvaError errInfo);
    void sigUpdateData();
    void sigClickEvent(const QString &data);
    void sigSetFullScreen(bool b);
    void sigPlayerAction(QJsonObject action);

private:
    PlayerManager *m_playerManager = nullptr;
};
