#pragma once

#include <QString>

class HlsSinglePlayerThread;

// One blocking request of the session thread waiting in its queue: 1 create, 2 seek,
// 3 change bitrate. The concrete tasks live beside the requests that make them.
class HlsTask
{
public:
    enum Type { Create = 1, Seek = 2, ChangeBitrate = 3 };

    HlsTask(int type, HlsSinglePlayerThread *owner)
        : taskType(type)
        , owner(owner)
    {
    }
    virtual ~HlsTask() = default;
    virtual void taskrun() {}
    // A short description for logs and tests ("seek 20000").
    virtual QString text() const { return QString(); }

    const int taskType;
    HlsSinglePlayerThread *const owner;
};
