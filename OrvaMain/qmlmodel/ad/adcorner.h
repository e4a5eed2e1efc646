#pragma once

#include "OrvaMain/qmlmodel/ad/adbase.h"

// The corner advert over the picture: its reports run while QML shows it.
class AdCorner : public AdBase
{
    Q_OBJECT

public:
    explicit AdCorner(OrvaPlayListAdvertModel *model, QObject *parent = nullptr);
    ~AdCorner() override;

    void ShowAd() override;
    void HiddenAd() override {}
    void CloseAd() override;

public slots:
    void slotSetAdvertData(QString, QJsonObject) override {}
    void slotSetAdvertData(const std::string &text) override;
    void slotPlayerStatusChanged(int nStatus, QString strParameter = QString()) override;
};
