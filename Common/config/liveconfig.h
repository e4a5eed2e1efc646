#pragma once

#include "Common/base/common_global.h"
#include "Common/base/singleton.h"

#include <QElapsedTimer>
#include <QString>
#include <atomic>
#include <map>
#include <string>
#include <mutex>
#include <shared_mutex>

// What the live configuration says about one channel.
struct ORVACOMMON_EXPORT ChannelConfig
{
    std::string channel;
    bool lb = false; // supports time shift
    int video_type = 0;
    std::string bitrate = "AD";
    std::string Priority = "AD";
    std::string login_bitrate;
    int audio = 0;
};

// The live channel configuration: per channel its bitrates, their priority, the bitrates
// that need login, and time-shift support. Downloaded on first need, with a Base64 cache
// for when the service cannot be reached. Read from the player, business and main threads
// while a load may replace it, so lookups answer copies under a read lock.
class ORVACOMMON_EXPORT LiveConfig : public Singleton<LiveConfig>
{
    friend class Singleton<LiveConfig>;

public:
    // Downloads (or takes from the cache) and rebuilds the channel table; true when a
    // document was parsed. A failed load keeps the table it had.
    bool Init();

    // The channel's record, or the default record for an unknown channel. Loads first
    // when the table is empty, at most once per reload interval.
    ChannelConfig GetChannelConfig(const std::string &channel);
    bool IsSupportShifting(const std::string &channel);
    bool bLoginBitrate(const std::string &channel, const std::string &bitrate) const;

    // Replaces the channel table with the document's; false when the text is not a JSON
    // object with "channel_info" (the table is then left as it was).
    bool ParseChannels(const QString &text);
    static bool isKetuChannel(const std::string &channel);

    // Whether the text is a live configuration document.
    static bool isLiveDocument(const QString &text);
    static QString cachePath();

    // The least time between two loads triggered by lookups on an empty table.
    void setReloadInterval(int ms);
    int reloadInterval() const;
    bool isEmpty() const;

protected:
    LiveConfig();
    ~LiveConfig() override;

private:
    using ChannelMap = std::map<std::string, ChannelConfig>;
    static bool parseDocument(const QString &text, ChannelMap *channels);
    bool loadLocked();
    void ensureLoaded();

    mutable std::shared_mutex m_lock; // guards m_channels
    ChannelMap m_channels;

    std::mutex m_loadMutex; // one load at a time; guards the fields below
    std::string m_url;
    QElapsedTimer m_lastLoad;
    std::atomic<int> m_reloadIntervalMs{30000};
};
