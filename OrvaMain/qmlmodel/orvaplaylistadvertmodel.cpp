#include "orvaplaylistadvertmodel.h"

#include "notavailable.h"

OrvaPlayListAdvertModel::OrvaPlayListAdvertModel(ITaskHub *taskHub, QObject *parent)
    : ComModel(taskHub, parent)
{
}

void OrvaPlayListAdvertModel::initAdObject()
{
    logNotAvailable(__FUNCTION__);
}

void OrvaPlayListAdvertModel::initialize()
{
    logNotAvailable(__FUNCTION__);
}

void OrvaPlayListAdvertModel::reqStartPageAdInfo()
{
    logNotAvailable(__FUNCTION__);
}

void OrvaPlayListAdvertModel::reqPlayDetailPageMedia(const QString &)
{
    logNotAvailable(__FUNCTION__);
}

void OrvaPlayListAdvertModel::reqPlayWebPageMedia(const QString &)
{
    logNotAvailable(__FUNCTION__);
}

void OrvaPlayListAdvertModel::reqPlayOrvaServiceMedia(const QString &)
{
    logNotAvailable(__FUNCTION__);
}

void OrvaPlayListAdvertModel::changePlayerTabView(const QString &)
{
    logNotAvailable(__FUNCTION__);
}
