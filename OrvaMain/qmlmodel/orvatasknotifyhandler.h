#pragma once

#include "OrvaBusinessData/common/commandid.h"

#include <QObject>

class OrvaMainViewModelDao;
class QEvent;

// The receiver of every result event the task hub posts. It never handles one itself:
// routeEvent, run by the application's notify, hands them to the model factory first.
class OrvaTaskNotifyHandler : public QObject
{
    Q_OBJECT

public:
    // Result events carry their command id as type; ids start at the first of the table.
    static constexpr int kFirstCommandEvent = static_cast<int>(cmd::OnStartIsFirstRun);

    explicit OrvaTaskNotifyHandler(QObject *parent = nullptr);
    ~OrvaTaskNotifyHandler() override;

    // The application's view of an event before normal delivery. Result events for a
    // handler go to the factory's models (dropped without a factory) and are consumed; a
    // mouse press or wheel event outside a pop-up panel asks the pages to drop their input
    // focus and goes on. Returns whether the event was consumed.
    static bool routeEvent(QObject *receiver, QEvent *event, OrvaMainViewModelDao *factory);

private:
    // Hands on, in order, the result events posted to this handler before now.
    void takeWaitingResults();

    bool m_taking = false;
};
