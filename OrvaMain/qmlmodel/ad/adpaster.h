#pragma once

#include "OrvaMain/qmlmodel/ad/adbase.h"

#include <vector>

// One clip of a list as the click-through of a playing list would see it.
struct AdCall
{
    int duration = 0;
    QString url;
    QString click;
};

// The video adverts before a programme (kind 105) or after it (kind 106). The pre-roll becomes
// slices of the player record about to play, the post-roll an advert media queued behind the
// programme; each item's events enter the plan, which starts when advert playback begins.
class AdPaster : public AdBase
{
    Q_OBJECT

public:
    explicit AdPaster(OrvaPlayListAdvertModel *model, QObject *parent = nullptr);
    ~AdPaster() override;

    void setAdType(int adType) { m_adType = adType; }
    int totalSeconds() const { return m_totalSeconds; }

    void ShowAd() override {}
    void HiddenAd() override {}
    void CloseAd() override;
    void ClickAdvert(int second) override;
    static QString streamToBitrate(const std::string &streamName);

public slots:
    void slotSetAdvertData(QString, QJsonObject) override;
    void slotSetAdvertData(const std::string &text) override;
    void startPasterMonitor();
    void slotPlayAdAfter();
    void slotMonitorTimeout() override { MonitorTimeout(); }

signals:
    void sigPlayAdvert(std::vector<AdCall> calls, int nDuration, int nType);
    void sigPlayDuration(unsigned nDrution, int nType, QString strAdType);
    void sigPlayNextProgram();

private:
    int m_totalSeconds = 0;
    std::vector<AdCall> m_adCalls;
};
