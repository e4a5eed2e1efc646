#pragma once

#include "commodel.h"

// The player page's control model ("pc_server"); until it is built, the members the
// shell's menu bar, shutdown and pages call.
class OrvaPlayerControlModel : public ComModel
{
    Q_OBJECT

public:
    OrvaPlayerControlModel(ITaskHub *taskHub, QObject *parent);

    bool Init();
    void initialize();
    void freePlayer();
    Q_INVOKABLE void resetScreenSaveActive(bool active);
    Q_INVOKABLE bool initP2p();
    Q_INVOKABLE void replayCurrentMedia();

public slots:
    void stepForward();
    void stepBackward();
    void increaseVolume();
    void decreaseVolume();
    void reqNextVideo();
    void playOrPause();
    void stop();

signals:
    void sigCloseWindow();
    void sigHasNextOrPreVideo(bool hasPreVIdeo, bool hasNextVideo);
    void sigCaptureSaved(QString path);
};
