#include "statisticsmanager.h"

#include "playermanager.h"

#include <QDebug>

StatisticsManager::StatisticsManager()
{
    // Queued delivery to the statistics thread copies the arguments by these names.
    qRegisterMetaType<uint64_t>("uint64_t");
    qRegisterMetaType<uint32_t>("uint32_t");
    qRegisterMetaType<ConvivaPlayerinsightEvent>("ConvivaPlayerinsightEvent");
    qRegisterMetaType<std::shared_ptr<OrvaMedia>>("std::shared_ptr<OrvaMedia>");
    qRegisterMetaType<OrvaError>("OrvaError");
}

StatisticsManager::~StatisticsManager()
{
    qDebug() << "OrvaPlayer Destruct" << "[" << "~StatisticsManager" << "]";
}

void StatisticsManager::setPlayerManager(PlayerManager *manager)
{
    if (manager && manager->getPlayer())
        m_playerManager = manager;
}

void StatisticsManager::setPlayFailedBeforePlayer(const OrvaError &error)
{
    emit sigOnError(error, true);
}
