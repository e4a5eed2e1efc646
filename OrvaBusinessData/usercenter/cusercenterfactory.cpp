/*
 * Answers every item request with null, whatever the kind, and logs its own destruction.
 */
#include "cusercenterfactory.h"

#include <QDebug>

CUsercenterFactory::~CUsercenterFactory()
{
    qDebug() << "OrvaBusinessData Destruct" << "[" << "~CUsercenterFactory" << "]";
}

CUserCenterBase *CUsercenterFactory::createUsercenterItem(UserCenterType)
{
    return nullptr;
}
