#pragma once

#include "commodel.h"

// The play-list and advert model ("pa_server"); until it is built, its creation steps and
// the requests the shell's services call.
class OrvaPlayListAdvertModel : public ComModel
{
    Q_OBJECT

public:
    OrvaPlayListAdvertModel(ITaskHub *taskHub, QObject *parent);

    void initAdObject();
    void initialize();
    void reqStartPageAdInfo();

    Q_INVOKABLE void reqPlayDetailPageMedia(const QString &description);
    Q_INVOKABLE void reqPlayWebPageMedia(const QString &description);
    Q_INVOKABLE void reqPlayOrvaServiceMedia(const QString &description);
    Q_INVOKABLE void changePlayerTabView(const QString &description);

signals:
    void sigActiveWindow();
    void sigCloseAd(int adType);
};
