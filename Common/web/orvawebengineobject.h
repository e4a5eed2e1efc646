#pragma once

#include "Common/base/common_global.h"

#include <QJsonObject>
#include <QObject>
#include <QString>

// The object the service's web pages reach through their web channel as "interactObj".
// Page calls arrive as JSON text; the bridge checks them, reshapes them into what the view
// models expect and hands them on as signals. It keeps no business data, only what it
// publishes to pages and a few texts the application stores for them.
//
// The meta-object is the pages' interface: names, argument types and argument names of the
// signals, slots and invokable methods below, and their order, must not change.
class ORVACOMMON_EXPORT OrvaWebEngineObject : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString orvaVersion READ orvaVersion WRITE setOrvaVersion NOTIFY orvaVersionChanged)
    Q_PROPERTY(uint serverTime READ serverTime WRITE setServerTime NOTIFY serverTimeChanged)
    Q_PROPERTY(QString pcMac READ pcMac WRITE setPcMac NOTIFY pcMacChanged)
    Q_PROPERTY(QString uid READ uid WRITE setUid NOTIFY uidChanged)
    Q_PROPERTY(QString osVer READ osVer WRITE setOsVer NOTIFY osVerChanged)
    Q_PROPERTY(bool isMac READ isMac WRITE setIsMacOs NOTIFY isMacChange)

public:
    explicit OrvaWebEngineObject(QObject *parent = nullptr);
    ~OrvaWebEngineObject() override;

    // Property readers: the stored values, not the Get... answers of the same topics.
    QString orvaVersion() const { return m_orvaVersion; }
    uint serverTime() const { return m_serverTime; }
    QString pcMac() const { return m_pcMac; }
    QString uid() const { return m_uid; }
    QString osVer() const { return m_osVer; }
    bool isMac() const { return m_isMac; }

    // The common check of the play requests: the page's object and its "vtype" text when
    // the text is a JSON object with "vtype", "adid" and "vipFlag".
    bool getJsonObject(const QString &text, QJsonObject &obj, QString &vtype);

    Q_INVOKABLE QString GetItem(QString itemType, QString itemId);
    Q_INVOKABLE bool IsSupportLookBack(QString channelId);
    Q_INVOKABLE QString GetCurrentEPG();
    Q_INVOKABLE void sendStringToHtml(QString text);
    Q_INVOKABLE void fromCppCallHtmlJsFun(QString strKey);
    Q_INVOKABLE void execLiveOpenMobileLiveTab();
    Q_INVOKABLE void goSearchToHtml(QString strKey);
    Q_INVOKABLE void setIsBookProgramInfo(QString strInfo);
    Q_INVOKABLE void setFirstPageHistory(QString strInfo);
    Q_INVOKABLE QString GetHistory();
    Q_INVOKABLE void OpenHistoryPage();
    Q_INVOKABLE void updateUserHistory();

signals:
    void sigFreshPage();
    void isSupportLookBackCallback(bool isSupport);
    void getItemCallback(QString itemData);
    void getCurrentEPGCallback(QString itemMsg);
    void sendStringSignal(QString text);
    void sentGoSearchToHtml(QString strKey);
    void sigUpdateHistory();
    void sigChangeLivePlayTab();
    void sigLoginInfo(QString loginInfo);
    void orvaVersionChanged(QString orvaVersion);
    void currentEPGChanged(QString currentEPG);
    void serverTimeChanged(int serverTime);
    void pcMacChanged(QString pcMac);
    void uidChanged(QString uid);
    void osVerChanged(QString osVer);
    void isMacChange(bool isMacOs);
    void sigSetUserAgent(QString url);
    void sigPlayWebPageMedia(QString mediaInfo);
    void sigAddOneBookMediaData(QString mediainfo);
    void sigDeleteOneBookMediaData(QString mediainfo);
    void sigIsBookProgram(QString itemData);
    void sigGSReport(QString actionName, QString category, QString label);
    void sigFirstPageHistory();
    void sigPlayWebHistoryPageMedia(QString mediainfo);
    void sigOpenUsercenterHistoryPage();
    void sigFeedback();
    void sigPlayVideoFromWeb(QString mediaInfo);

public slots:
    void freshPage();
    void SetUserAgent(QString url);
    void recvStringSlot(QString text);
    void HevcFireEvent4(QString szMediaTitle, QString szMediaAddress, QString szMediaId);
    void HistoryPlayEvent(QString videoData);
    void GSReport(QString actionName, QString category, QString label);
    void FireNewPage(QString Url);
    void FireLiveVR(QString liveUrl);
    void FireVodVR(QString vodUrl);
    void AddItem(QString itemType, QString itemId);
    void DelItem(QString itemType, QString itemId);
    virtual void OpenInteractDetail(const QString &url);
    void OpenMobileLiveTab();
    void setOrvaVersion(QString orvaVersion);
    void setCurrentEPG(QString currentEPG);
    void setServerTime(uint serverTime);
    void setPcMac(QString pcMac);
    void setUid(QString uid);
    void setOsVer(QString osVer);
    void setIsMacOs(bool isMacOs);
    uint GetServerTime();
    QString GetUID();
    QString GetOSVer();
    QString GetOrvaVersion();
    bool GetIsMacOs();
    void Feedback();
    void playVodVideo(QString videoData);
    void playVSetVideo(QString videoData);
    void playLiveVideo(QString videoData);
    void playMultiViewVideo(QString videoData);
    void playCustomizeVideo(QString videoData);
    void playGameDetail(QString videoData);
    void playMediumVideo(QString videoData);
    void setPopupWindowInfo(QString jsonData);
    QString getPopupWindowInfo();

private:
    // A play request whose page object passed the common check and names `code` as its
    // vtype with every key of `required`; logs and answers false otherwise.
    bool acceptPlayRequest(const char *function, const QString &videoData, const QString &code,
                           const QStringList &required, QJsonObject &obj);
    // Emits the page's object with "sourceType" set, as the player page's tab request.
    void emitWithSourceType(QJsonObject obj, int sourceType);
    // "yyyy/MM/dd hh:mm" local time as decimal seconds since 1970; empty when unreadable.
    static QString programmeTime(const QString &text);

    QString m_orvaVersion;
    QString m_currentEPG;
    QString m_pcMac;
    QString m_uid;
    QString m_osVer;
    QString m_bookProgramInfo;
    QString m_firstPageHistory;
    uint m_serverTime = 0;
    bool m_isMac = false;
    QString m_popupWindowInfo;
};
