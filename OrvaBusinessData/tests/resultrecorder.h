#pragma once

#include <QEvent>
#include <QObject>
#include <functional>
#include <vector>

// A handle for the result store: records the type of every event it receives and may run a
// reaction on the main thread, as the application's task-event handler does.
class ResultRecorder : public QObject
{
public:
    std::function<void(int)> onResult;
    std::vector<int> types;

protected:
    bool event(QEvent *event) override
    {
        if (event->type() >= 0x601) {
            types.push_back(event->type());
            if (onResult)
                onResult(event->type());
            return true;
        }
        return QObject::event(event);
    }
};
