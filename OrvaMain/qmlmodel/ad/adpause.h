#pragma once

#include "OrvaMain/qmlmodel/ad/adbase.h"

// The pause advert. Its reports start with its text and run until the view closes; each
// second sends only its first report, always as a monitor report, and keeps it.
class AdPause : public AdBase
{
    Q_OBJECT

public:
    explicit AdPause(OrvaPlayListAdvertModel *model, QObject *parent = nullptr);
    ~AdPause() override;

    void StartMonitor() override;
    void ShowAd() override {}
    void HiddenAd() override;
    void CloseAd() override;
    void SendMonitorInfo(int second) override;

public slots:
    void slotSetAdvertData(QString, QJsonObject) override {}
    void slotSetAdvertData(const std::string &text) override;
    void slotPlayerStatusChanged(int, QString = QString()) override {}
    void slotReqAdInfo();
    void slotHiddenView();
    void slotShowView() {}
};
