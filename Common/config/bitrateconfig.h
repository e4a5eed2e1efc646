#pragma once

#include "Common/base/common_global.h"
#include "Common/base/singleton.h"

#include <QElapsedTimer>
#include <QJsonObject>
#include <QMap>
#include <QSet>
#include <QString>
#include <atomic>
#include <mutex>
#include <shared_mutex>

// A bandwidth range in bits per second; the all-zero record stands for no range.
struct ORVACOMMON_EXPORT BitrateRange
{
    int minBitrate = 0;
    int maxBitrate = 0;
};

// The stream qualities ("bitrates") of live and on-demand play: display names, bandwidth
// ranges, chapter mapping, CDN parameters, bottom-bar texts and login requirements, from
// two documents of the service with built-in defaults. The tables are read from the
// player threads while a live retry may fill them, so they sit behind one read-write lock.
class ORVACOMMON_EXPORT BitrateConfig : public Singleton<BitrateConfig>
{
    friend class Singleton<BitrateConfig>;

public:
    QString GetBitrateName(const QString &key, int mediaType);
    QString GetBitrateTypeFromName(const QString &name, int mediaType);
    BitrateRange GetBitrateRange(const QString &key);
    QMap<QString, BitrateRange> GetBitrateRangeMap() const;
    QString GetTypeFromBitrate(int bandwidth);
    QString GetTypeFromResolution(const QString &resolution) const;
    QString GetLiveBitrateParam(const QString &key);
    QString getLiveCdnBitrateParam(const QString &userLevel) const;
    QString GetBitrateTypeFromChapter(const QString &chapter);
    QString getBottomBarBitrateDesc(const QString &key, int mediaType) const;
    bool bLoginBitrate(const QString &key, bool live) const;

    // Reads a live document (the live channel configuration's text); false when it is
    // not a JSON object. Does nothing once a live document has been read.
    bool parseLiveConfig(const QString &text);

    bool isVodLoaded() const;
    bool isLiveLoaded() const;

    // The least time between two live downloads retried by lookups.
    static void setRetryInterval(int ms);
    static int retryInterval();

protected:
    BitrateConfig();
    ~BitrateConfig() override;

private:
    bool loadLive();
    bool loadVod();
    bool parseVodConfig(const QString &text);
    void loadOnUse();
    void installLiveDefaults();
    void installVodDefaults();

    mutable std::shared_mutex m_lock; // guards every table and flag below
    bool vodLoaded = false;
    bool liveLoaded = false;
    QMap<QString, QString> vodBitrateDesc;
    QMap<QString, QString> liveBitrateDesc;
    QMap<QString, BitrateRange> vodBitrateRange;
    QMap<QString, QString> chapterMapping;
    QMap<QString, QString> liveCdnBitrateInfo;
    QMap<QString, QString> liveBitrateMatch;
    QMap<QString, QString> userBitrateInfo;
    QMap<QString, QString> liveBitrateInfo;
    QMap<QString, QString> vodBitrateDescription;
    QSet<QString> liveLoginBitrate;
    QSet<QString> vodLoginBitrate;

    std::mutex m_loadMutex; // one download at a time
    QElapsedTimer m_lastLiveAttempt;
    static std::atomic<int> s_retryIntervalMs;
};
