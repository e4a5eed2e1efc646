/*
 * Passes the player's advert opening and position on to the media data, if the model supplied any.
 */
#include "OrvaMain/qmlmodel/mediamanager.h"

#include "OrvaMain/qmlmodel/commediadata.h"

#include <QDebug>

MediaManager::MediaManager(OrvaPlayerControlModel *model, QObject *parent) : ControlTool(model, parent)
{
}

MediaManager::~MediaManager()
{
    qDebug() << "OrvaMain Destruct" << QStringLiteral("[%1]").arg(QLatin1String("~MediaManager"));
}

void MediaManager::openAdvert()
{
    if (m_mediaData)
        m_mediaData->setIsPlayingAd(true);
}

void MediaManager::slotPositionChanged(qint64 pos)
{
    // Positions count as advert time only while the advert flag is set.
    if (m_mediaData && m_mediaData->isPlayingAd())
        m_mediaData->setCurrentAdTime(pos);
}
