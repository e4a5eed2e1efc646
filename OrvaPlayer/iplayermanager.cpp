/*
 * Translates status numbers into names and creates and destroys the concrete manager, so that
 * callers need only the interface. The creator's result belongs to the caller and goes back
 * through the destroy function.
 */
#include "OrvaPlayer/iplayermanager.h"

#include "OrvaPlayer/orvamediaplayer.h"
#include "OrvaPlayer/playermanager.h"

#include <QStringList>

IPlayerManager::IPlayerManager(QObject *parent)
    : QObject(parent)
{
}

IPlayerManager::~IPlayerManager() = default;

QString IPlayerManager::statusName(int status)
{
    // The position in the list is the status value: 0 is Status_Null, 5 is Status_Play and 13 is
    // Status_SeekFinish. A new status must be entered at its own number.
    static const QStringList names = {
        QStringLiteral("Status_Null"),      QStringLiteral("Status_NoMedia"),
        QStringLiteral("Status_Error"),     QStringLiteral("Status_Loading"),
        QStringLiteral("Status_Loaded"),    QStringLiteral("Status_Play"),
        QStringLiteral("Status_Pause"),     QStringLiteral("Status_End"),
        QStringLiteral("Status_Stoping"),   QStringLiteral("Status_Stop"),
        QStringLiteral("Status_Buffering"), QStringLiteral("Status_Buffered"),
        QStringLiteral("Status_Seeking"),   QStringLiteral("Status_SeekFinish"),
    };
    // value() answers an empty text for a number outside the list, negative ones included.
    return names.value(status);
}

QString IPlayerManager::getStatusName() const
{
    return statusName(getStatus());
}

IPlayerManager *createPlayerManager()
{
    // No parent is passed, so nothing else deletes this manager for the caller.
    return new PlayerManager(std::make_shared<OrvaMediaPlayer>());
}

void destroyPlayerManager(IPlayerManager *&manager)
{
    if (!manager)
        return;
    delete manager;
    // The pointer comes in by reference, so the caller's own variable becomes null and a second
    // call does nothing.
    manager = nullptr;
}
