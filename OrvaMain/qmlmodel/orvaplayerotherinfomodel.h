#pragma once

#include "commodel.h"

// The player page's side-information model ("po_server"); until it is built, the members
// the shell and its pages call.
class OrvaPlayerOtherInfoModel : public ComModel
{
    Q_OBJECT

public:
    OrvaPlayerOtherInfoModel(ITaskHub *taskHub, QObject *parent);

    Q_INVOKABLE void reqLanuchStatistic(int width, int height);
    Q_INVOKABLE void reqMenuShowFeedbackDialog();
    Q_INVOKABLE void reqShowHotWordInfo();
    Q_INVOKABLE void reqShowAssociationalWordInfo(QString word);
    Q_INVOKABLE void reqOrvaIsNeedUpdate();

signals:
    void sigMenuShowFeedbackDialog();
    void sigHotWordList(QString errMsgStr, QString strHotWord);
    void sigAssociationalWordList(QString errMsgStr, QString strAssociationalWord);
    void sigMenuShowVersionCheckDialog();
    void sigHasLaunch();
};
