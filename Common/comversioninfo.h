#pragma once

#include "common_global.h"
#include "singleton.h"

#include <QObject>
#include <QString>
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
};
