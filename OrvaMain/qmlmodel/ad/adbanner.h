#pragma once

#include "OrvaMain/qmlmodel/ad/adbase.h"

// The banner over the lower edge of the picture: its reports start when its text arrives.
class AdBanner : public AdBase
{
    Q_OBJECT

public:
    explicit AdBanner(OrvaPlayListAdvertModel *model, QObject *parent = nullptr);
    ~AdBanner() override;

    void ShowAd() override {}
    void HiddenAd() override {}
    void CloseAd() override;

public slots:
    void slotSetAdvertData(QString, QJsonObject) override {}
    void slotSetAdvertData(const std::string &text) override;
    void slotPlayerStatusChanged(int nStatus, QString strParameter = QString()) override;
    void slotCloseView() {}
    void slotShowBannerView() {}
    // Stops the reports after its twenty-first call; no timer drives it, QML sets the time.
    void slotTimeout();

private:
    int m_timeoutCount = 0;
};
