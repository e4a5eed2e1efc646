#pragma once

#include "PlayMetrics/mediaplayerdata.h"

#include <QJsonObject>
#include <QObject>
#include <QString>
#include <functional>
#include <map>

class ComMediaData;
class IPlayerManager;
class OrvaPlayerControlModel;

// Base of the small objects that react to the player's play-state codes for the player
// control model: a code calls one virtual handler, so a kind overrides only what it needs.
class ControlTool : public QObject
{
    Q_OBJECT

public:
    ControlTool(OrvaPlayerControlModel *model, QObject *parent);
    ~ControlTool() override;

    // Shared by every tool; a null manager is ignored.
    static void setPlayer(IPlayerManager *player);
    static IPlayerManager *player() { return m_pPlayer; }
    // Drops the shared manager when it is this one (it is being destroyed).
    static void forgetPlayer(IPlayerManager *player);

    int mediaType() const { return m_mediaType; }

public slots:
    virtual void setVideoData(const QString &data) { Q_UNUSED(data) }
    virtual void setVideoData(const QJsonObject &data) { Q_UNUSED(data) }
    // Nothing connects it, so the media type stays -1.
    virtual void slotSetMediaType(MediaVideoType type) { m_mediaType = type; }
    virtual void openAdvert() {}
    virtual void openVodMedia() {}
    virtual void openLiveMedia() {}
    virtual void openMedia() {}
    virtual void loadingStatus() {}
    virtual void stopMedia() {}
    virtual void playEnd() {}

    void slotSetMediaPlayerStatus(int status);

protected:
    OrvaPlayerControlModel *m_model;
    ComMediaData *m_mediaData = nullptr;
    int m_mediaType = -1;

private:
    std::map<int, std::function<void()>> m_handlers;
    static IPlayerManager *m_pPlayer;
};
