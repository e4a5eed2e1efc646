#pragma once

#include "OrvaMain/qmlmodel/ad/adbase.h"

// The banner under the playlist: percent-encoded markup, handed over decoded.
class AdPlayListBanner : public AdBase
{
    Q_OBJECT

public:
    explicit AdPlayListBanner(OrvaPlayListAdvertModel *model, QObject *parent = nullptr);
    ~AdPlayListBanner() override;

    void ShowAd() override {}
    void HiddenAd() override {}
    void CloseAd() override {}

public slots:
    void slotSetAdvertData(QString, QJsonObject) override {}
    void slotSetAdvertData(const std::string &text) override;
};
