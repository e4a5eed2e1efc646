#pragma once

#include "OrvaMain/qmlmodel/ad/adbase.h"

class QTimer;

// The pop-up window advert: its reports run between QML's show and close.
class AdPop : public AdBase
{
    Q_OBJECT

public:
    explicit AdPop(OrvaPlayListAdvertModel *model, QObject *parent = nullptr);
    ~AdPop() override;

    void ShowAd() override;
    void HiddenAd() override;
    void CloseAd() override;
    virtual void SetAdvertData(QJsonObject) {}

public slots:
    void slotSetAdvertData(QString, QJsonObject) override {}
    void slotSetAdvertData(const std::string &text) override;
    void slotHiddenView();
    void slotWebLinkClicked(QString) {}
    // The pop-up's own delay; the model's single-shot request timer is what runs.
    void slotTimeout();

private:
    QTimer *m_timer;
};
