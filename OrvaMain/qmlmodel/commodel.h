#pragma once

#include "OrvaBusinessData/common/commandresult.h"

#include <QObject>
#include <functional>
#include <unordered_map>
#include <vector>

class ComMediaData;
class ComModelBufferData;
class ITaskHub;

// Base of every QML view model: the task hub to send requests through, the two shared data
// objects, and the reply handlers the model registered per command id.
class ComModel : public QObject
{
    Q_OBJECT

public:
    using ReplyHandler = std::function<void(CommandResult)>;

    ComModel(ITaskHub *taskHub, QObject *parent);
    ~ComModel() override;

    void addHandlerFunc(int commandId, ReplyHandler handler);
    // The ids this model has reply handlers for, ascending, an id once per handler: a second
    // registration would run the reply twice.
    std::vector<int> handledCommands() const;
    // Runs this model's handlers of one notice with the oldest stored result of the id.
    void acceptMsg(int commandId);

    void setComModelBufferData(ComModelBufferData *bufferData) { m_bufferData = bufferData; }
    void setComMediaData(ComMediaData *mediaData) { m_mediaData = mediaData; }
    ComModelBufferData *comModelBufferData() const { return m_bufferData; }
    ComMediaData *comMediaData() const { return m_mediaData; }
    ITaskHub *taskHub() const { return m_taskHub; }
    // The task hub is released before the models at shutdown; from then on they send nothing.
    void forgetTaskHub() { m_taskHub = nullptr; }

    // Starts a new player-log period named after the service's current time.
    void switchLogTime();

    // The service's clock for a local time: the offset measured so far, never a request,
    // so the main thread never waits on the time service.
    static qint64 serviceMSecs(qint64 localMSecs);

protected:
    ITaskHub *m_taskHub = nullptr;
    ComModelBufferData *m_bufferData = nullptr;
    ComMediaData *m_mediaData = nullptr;

private:
    std::unordered_map<int, std::vector<ReplyHandler>> m_handlers;
};
