#include "orvaplayercontrolmodel.h"

#include "notavailable.h"

OrvaPlayerControlModel::OrvaPlayerControlModel(ITaskHub *taskHub, QObject *parent)
    : ComModel(taskHub, parent)
{
}

bool OrvaPlayerControlModel::Init()
{
    return true;
}

void OrvaPlayerControlModel::initialize()
{
    logNotAvailable(__FUNCTION__);
}

void OrvaPlayerControlModel::freePlayer()
{
    logNotAvailable(__FUNCTION__);
}

void OrvaPlayerControlModel::resetScreenSaveActive(bool)
{
    logNotAvailable(__FUNCTION__);
}

bool OrvaPlayerControlModel::initP2p()
{
    logNotAvailable(__FUNCTION__);
    return false;
}

void OrvaPlayerControlModel::replayCurrentMedia()
{
    logNotAvailable(__FUNCTION__);
}

void OrvaPlayerControlModel::stepForward()
{
    logNotAvailable(__FUNCTION__);
}

void OrvaPlayerControlModel::stepBackward()
{
    logNotAvailable(__FUNCTION__);
}

void OrvaPlayerControlModel::increaseVolume()
{
    logNotAvailable(__FUNCTION__);
}

void OrvaPlayerControlModel::decreaseVolume()
{
    logNotAvailable(__FUNCTION__);
}

void OrvaPlayerControlModel::reqNextVideo()
{
    logNotAvailable(__FUNCTION__);
}

void OrvaPlayerControlModel::playOrPause()
{
    logNotAvailable(__FUNCTION__);
}

void OrvaPlayerControlModel::stop()
{
    logNotAvailable(__FUNCTION__);
}
