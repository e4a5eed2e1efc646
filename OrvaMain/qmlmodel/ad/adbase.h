#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QObject>
#include <QString>
#include <map>
#include <string>

class AdTicker;
class ComMediaData;
class OrvaPlayListAdvertModel;

// The advert kinds, the same numbers in the models and in QML.
enum emAdType {
    AD_BANNER = 100,
    AD_CORNER = 101,
    AD_PAUSE = 102,
    AD_PLAYLIST_BANNER = 103,
    AD_POP = 104,
    AD_PRECEDE = 105,
    AD_AFTER = 106,
    AD_TEXT = 107,
    AD_TIME = 108,
    AD_STARTPAGE = 109,
    AD_REDPACKET = 110
};

// What every advert object shares: its kind, the owning play-list model and the media data
// model, and the impression reports. An advert names a measurement vendor and events (an
// address due at a second of display); the plan keeps them by second and the one-second
// monitor sends the due ones through the model.
class AdBase : public QObject
{
    Q_OBJECT

public:
    // One due report. Each entry keeps the vendor of the advert it came from, so a list of
    // adverts reports each item as its own vendor asks.
    struct PlanEntry
    {
        std::string url;
        QString vendor;
    };
    using Plan = std::multimap<int, PlanEntry>;

    // An advert contributes at most this many events; reports beyond a day are dropped.
    static constexpr int kMaxEventsPerAdvert = 32;
    static constexpr int kLastReportSecond = 86400;

    AdBase(OrvaPlayListAdvertModel *model, QObject *parent = nullptr);
    ~AdBase() override;

    int adType() const { return m_adType; }

    virtual void InitAd() {}
    virtual void StartMonitor();
    virtual void ShowAd() = 0;
    virtual void HiddenAd() = 0;
    virtual void CloseAd() = 0;

public slots:
    virtual void slotSetAdvertData(QString strData, QJsonObject object);
    virtual void slotSetAdvertData(const std::string &text);
    virtual void slotPlayerStatusChanged(int nStatus, QString strParameter = QString());

public:
    virtual void SendMonitorInfo(int second);
    virtual void SendMasterMonitorInfo(int which);
    virtual void ClickAdvert(int second);

    void StopMonitor();
    void ClearMonitorData();
    void SetMonitorData(const QJsonArray &events, int offset, int duration);
    void SetMonitorData(const std::string &text);
    void MonitorTimeout();
    // "imagead", the image address, a grave accent and the click address; "" without an image.
    QString getImgHtmlAd(QString image, QString click) const;
    void setAdMasterMonitorData(QJsonObject advert, QJsonArray events);

    // State, for the model's callers and for tests.
    const Plan &plan() const { return m_plan; }
    bool isMonitorRunning() const { return m_running; }
    bool isAdActive() const { return m_active; }
    int secondCounter() const { return m_second; }
    const QString &vendor() const { return m_vendor; }
    AdTicker *monitorTicker() const { return m_monitorTimer; }

public slots:
    virtual void slotMonitorTimeout();

protected:
    // Sends one report of the plan as its vendor asks; vendors outside the table send nothing.
    void sendReport(const PlanEntry &entry);
    // Sends a sendAdMonitorData report of the address, whatever the vendor.
    void sendMonitorReport(const std::string &url);
    // The shared start of the image kinds: parses the text, replaces the plan and the vendor.
    // False when the text does not parse.
    bool readImageAdvert(const std::string &text, QJsonObject &advert);
    // The display text of an image advert, or "" when its type or image address will not do.
    QString imageDisplayText(const QJsonObject &advert, const char *typeKey, const char *urlKey) const;

    int m_adType = AD_REDPACKET;
    OrvaPlayListAdvertModel *m_model = nullptr;
    ComMediaData *m_mediaData = nullptr;
    int m_second = 0;
    bool m_running = false;
    bool m_active = false;
    QString m_vendor;
    QString m_masterStartUrl;
    QString m_masterUrl;
    AdTicker *m_monitorTimer = nullptr;
    Plan m_plan;

private:
    QString m_userAgent;
    bool m_userAgentRead = false;
};
