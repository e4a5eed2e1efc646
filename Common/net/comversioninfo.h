#pragma once

#include "Common/base/common_global.h"
#include "Common/base/singleton.h"

#include <QObject>
#include <QString>
#include <atomic>
#include <mutex>

// Selector of getOSDisplayString; the text does not depend on it.
enum OS_INFO : int { OS_INFO_DEFAULT = -1, OS_INFO_FULL = 3 };

// The application's own version (user agent, web bridge, HLS client) and the result of the
// version check.
class ORVACOMMON_EXPORT ComVersionInfo : public QObject, public Singleton<ComVersionInfo>
{
    Q_OBJECT
    friend class Singleton<ComVersionInfo>;

public:
    void setOrvaFileVersion(const QString &version);
    QString getOrvaFileVersion() const;
    QString getOSDisplayString(OS_INFO info) const;

    // --- Version check (comversioncheck.cpp) ---
    // Fetches the update configuration and fills the update fields; false when no request
    // was made (no network, no address).
    bool checkIsNeedUpdate();
    // Whether the last check fetched an update description that parsed; a check that sent
    // no request leaves it false.
    bool lastFetchSucceeded() const { return m_lastFetchOk; }
    // Fills the update fields from an update-configuration text.
    void setVersionInfo(const QString &text);
    // Whether version a is older than b (the first four numeric parts).
    static bool compareVersion(const QString &a, const QString &b);
    // Whether low <= version <= high.
    static bool compareBetWeenVersion(const QString &low, const QString &version, const QString &high);
    // Whether the update prompt is due today (not postponed today, or a forced update).
    bool compareVersionUpdateDate();
    // Records today (server time) as the day the user postponed the update.
    void setWaitUpdateDate();

    // The update fields as one consistent copy: the check writes them on a worker thread
    // while the main thread's update actions read them.
    struct UpdateState
    {
        bool isUpdate = false;
        QString updateUrl;
        QString updateMsg;
        int updateType = -1;
    };
    UpdateState updateState() const;

    bool isUpdate = false;
    QString fileVersion;
    QString updateUrl;
    QString updateMsg;
    int updateType = -1;

private:
    ComVersionInfo() = default;
    ~ComVersionInfo() override;

    // Every request thread reads the version for its user agent while a test may set it.
    mutable std::mutex m_mutex;
    std::atomic<bool> m_lastFetchOk{false};
};
