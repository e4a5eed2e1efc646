#include "OrvaMain/qmlmodel/orvatasknotifyhandler.h"

#include "OrvaMain/qmlmodel/orvacommodel.h"
#include "OrvaMain/qmlmodel/orvamainviewmodeldao.h"

#include <QCoreApplication>
#include <QDebug>
#include <QEvent>
#include <QScopedValueRollback>

OrvaTaskNotifyHandler::OrvaTaskNotifyHandler(QObject *parent) : QObject(parent)
{
}

OrvaTaskNotifyHandler::~OrvaTaskNotifyHandler()
{
    qDebug() << "OrvaMain Destruct" << "[" << "~OrvaTaskNotifyHandler" << "]";
    qDebug() << "[OrvaMain]" << "~OrvaTaskNotifyHandler" << " line: " << __LINE__ << "Free OrvaTaskNotifyHandler";
}

void OrvaTaskNotifyHandler::takeWaitingResults()
{
    if (m_taking)
        return;
    // Results the workers posted while this one was handled would otherwise wait for the event
    // loop's next round, after the window system's events: a new window's first frame, which Qt
    // draws with this thread blocked, would hold a play's reply back by tens of milliseconds.
    // Only those already posted are taken, so a steady stream of results cannot hold the loop.
    QScopedValueRollback<bool> taking(m_taking, true);
    QCoreApplication::sendPostedEvents(this);
}

bool OrvaTaskNotifyHandler::routeEvent(QObject *receiver, QEvent *event, OrvaMainViewModelDao *factory)
{
    const int type = event->type();
    auto *handler = type >= kFirstCommandEvent ? qobject_cast<OrvaTaskNotifyHandler *>(receiver) : nullptr;
    if (handler) {
        if (factory)
            factory->acceptMessage(static_cast<unsigned long>(type));
        handler->takeWaitingResults();
        return true;
    }
    if ((type == QEvent::MouseButtonPress || type == QEvent::Wheel) && factory) {
        OrvaComModel *common = factory->createCommonModel();
        if (common && !common->isInPopPannel())
            common->setIsResetFocus(true);
    }
    return false;
}
