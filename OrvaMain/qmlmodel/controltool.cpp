/*
 * Turns play-state numbers into calls of virtual handlers through a table filled in the
 * constructor, so a derived class reacts by overriding a handler. The player manager is one static
 * pointer shared by all instances, set by setPlayer() and dropped by forgetPlayer(). The media
 * data is taken from the model once, at construction.
 */
#include "OrvaMain/qmlmodel/controltool.h"

#include "OrvaMain/qmlmodel/orvaplayercontrolmodel.h"

#include <QDebug>

IPlayerManager *ControlTool::m_pPlayer = nullptr;

ControlTool::ControlTool(OrvaPlayerControlModel *model, QObject *parent) : QObject(parent), m_model(model)
{
    // Each entry calls through the virtual table, so a kind's override runs.
    m_handlers.emplace(14, [this] { openAdvert(); });
    m_handlers.emplace(16, [this] { openLiveMedia(); });
    m_handlers.emplace(15, [this] { openVodMedia(); });
    m_handlers.emplace(12, [this] { openMedia(); });
    m_handlers.emplace(11, [this] { loadingStatus(); });
    m_handlers.emplace(20, [this] { stopMedia(); });
    m_handlers.emplace(22, [this] { playEnd(); });
    if (model)
        m_mediaData = model->comMediaData();
}

ControlTool::~ControlTool()
{
    qDebug() << "OrvaMain Destruct" << QStringLiteral("[%1]").arg(QLatin1String("~ControlTool"));
}

void ControlTool::setPlayer(IPlayerManager *player)
{
    if (player)
        m_pPlayer = player;
}

void ControlTool::forgetPlayer(IPlayerManager *player)
{
    // Compared first, so a manager that goes away late does not clear its successor.
    if (m_pPlayer == player)
        m_pPlayer = nullptr;
}

void ControlTool::slotSetMediaPlayerStatus(int status)
{
    const auto handler = m_handlers.find(status);
    // Codes without an entry are ignored.
    if (handler != m_handlers.end())
        handler->second();
}
