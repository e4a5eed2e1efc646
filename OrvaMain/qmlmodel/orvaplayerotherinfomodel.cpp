#include "orvaplayerotherinfomodel.h"

#include "notavailable.h"

OrvaPlayerOtherInfoModel::OrvaPlayerOtherInfoModel(ITaskHub *taskHub, QObject *parent)
    : ComModel(taskHub, parent)
{
}

void OrvaPlayerOtherInfoModel::reqLanuchStatistic(int, int)
{
}

void OrvaPlayerOtherInfoModel::reqMenuShowFeedbackDialog()
{
    emit sigMenuShowFeedbackDialog();
}

void OrvaPlayerOtherInfoModel::reqShowHotWordInfo()
{
    logNotAvailable(__FUNCTION__);
}

void OrvaPlayerOtherInfoModel::reqShowAssociationalWordInfo(QString)
{
    logNotAvailable(__FUNCTION__);
}

void OrvaPlayerOtherInfoModel::reqOrvaIsNeedUpdate()
{
    logNotAvailable(__FUNCTION__);
}
