/*
 * Fills in the pure virtual methods of AdBase with empty bodies, which makes the class concrete.
 * Its own setters and slots ignore their arguments and keep no state; advert text and reports
 * follow the base's handling.
 */
#pragma once

#include "OrvaMain/qmlmodel/ad/adbase.h"

// The remaining advert time. QML shows it; this object is never made.
class AdTimeWidget : public AdBase
{
    Q_OBJECT

public:
    explicit AdTimeWidget(OrvaPlayListAdvertModel *model, QObject *parent = nullptr);

    void ShowAd() override {}
    void HiddenAd() override {}
    void CloseAd() override {}
    void SetLabelText(const QString &) {}
    void SetVolMinOrMax(bool) {}
    void recordVolValue(int) {}
    void SetTimeText(int) {}
    void SetAdTimeAndVol(int, int) {}

public slots:
    void slotChangeVolumeStyle(int) {}
    void slotTimeout() {}
    void slotSetAdTypeAndTime(int, int) {}

signals:
    void sigNotifyNextMedia();
};
