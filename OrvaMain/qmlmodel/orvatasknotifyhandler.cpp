#include "OrvaMain/qmlmodel/orvatasknotifyhandler.h"

#include "OrvaMain/qmlmodel/orvacommodel.h"
#include "OrvaMain/qmlmodel/orvamainviewmodeldao.h"

#include <QDebug>
#include <QEvent>

OrvaTaskNotifyHandler::OrvaTaskNotifyHandler(QObject *parent) : QObject(parent)
{
}

OrvaTaskNotifyHandler::~OrvaTaskNotifyHandler()
{
    qDebug() << "OrvaMain Destruct" << "[" << "~OrvaTaskNotifyHandler" << "]";
    qDebug() << "[OrvaMain]" << "~OrvaTaskNotifyHandler" << " line: " << __LINE__ << "Free OrvaTaskNotifyHandler";
}

bool OrvaTaskNotifyHandler::routeEvent(QObject *receiver, QEvent *event, OrvaMainViewModelDao *factory)
{
    const int type = event->type();
    if (type >= kFirstCommandEvent && qobject_cast<OrvaTaskNotifyHandler *>(receiver)) {
        if (factory)
            factory->acceptMessage(static_cast<unsigned long>(type));
        return true;
    }
    if ((type == QEvent::MouseButtonPress || type == QEvent::Wheel) && factory) {
        OrvaComModel *common = factory->createCommonModel();
        if (common && !common->isInPopPannel())
            common->setIsResetFocus(true);
    }
    return false;
}
