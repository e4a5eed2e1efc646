#pragma once

#include "StreamCore/hlssession/hlssingleplayerthread.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <atomic>

// The engine's HLS session thread: each session runs through the local HLS proxy child when
// the server configuration allows it and the proxy answers, else in the base's in-process
// cache. Every start request is answered by one of the two. The proxy's control requests and
// the monitor run synchronously on the session thread, each bounded by its time limit.
//
// hlsproxythread.cpp: construction, start, stop, seek and getters;
// hlsproxythreadmonitor.cpp: segment reports, variant switch, monitor and automatic change.
class STREAMCORE_EXPORT HlsProxyThread : public HlsSinglePlayerThread
{
    Q_OBJECT
    friend class HlsSessionProbe;

public:
    static constexpr long kRequestTimeoutSeconds = 10;
    // A proxy that has not answered a quick question within this long is taken as gone.
    static constexpr long kAnswerCheckSeconds = 1;
    // How long a start after a lost child waits for a new one to publish its port.
    static constexpr int kNewChildWaitMs = 3000;
    // The automatic variant change: the window, and the ratios of play to download time.
    static constexpr int kMinRecords = 5;
    static constexpr double kSlowRatio = 2.0;
    static constexpr double kFastRatio = 20.0;

    // One segment download the proxy reported.
    struct TsDownloadRecord
    {
        int tsSize = 0;
        double tsDuration = 0;
        double tsDownloadTime = 0;
    };

    HlsProxyThread();
    ~HlsProxyThread() override;

    // The program launched as the proxy child, process-wide; empty: this application's file.
    static void setProxyProgram(const QString &path);

    QString getLocalM3u8FilePath();
    quint64 getVodDuration() const;
    qint64 getVodStartPos();
    qint64 getM3u8UpdateTime() const;
    HlsBitrateList getBitrateList();
    int getCurrentBitrateIndex();
    bool isPlayingVod();
    // The current session runs through the proxy child.
    bool usingProxy() const;
    // The child of the current session answers its control route (it may block for
    // kAnswerCheckSeconds): false once it ended or hangs.
    bool proxyAnswers() const;
    // The next start comes back from a lost child: when it finds no proxy, it launches one and
    // gives it kNewChildWaitMs to come up instead of handing the session to the cache at once.
    void expectNewChild() { waitForNewChild.store(true); }

public slots:
    void sltStartHlsPlay(QStringList playerUrl, int defaultBitrate, int mediaType) override;
    void sltStopHlsPlay() override;
    void sltAddSeekTask(qint64 pos) override;
    void sltUpdateCurrentSegmentNo(int currentSegNo) override;
    void sltAddChangeBitrateTask(int index) override;

protected:
    void monitorProxy();
    void autoChangeVariant();
    // Seconds from a reply as milliseconds: not finite or negative counts as 0, clamped to 64 bits.
    static qint64 secondsToMs(double seconds);
    // The error event of a segment request the proxy reported as failed.
    static OrvaError segmentErrorRecord(const QJsonObject &entry);

    // Session-thread state, seen by tests.
    bool autoVariantOn() const { return autoVariant; }
    int downloadRecordCount() const { return downloadRecords.size(); }

private:
    // Start steps, each false when the session falls back to the cache. A start the proxy
    // answered is true; so is one it refused as not carried (the engine plays it directly).
    bool startThroughProxy(const QStringList &playerUrl, int defaultBitrate, int mediaType);
    QString startRequestUrl(int port, const QStringList &playerUrl, int defaultBitrate, int mediaType);
    void reportRefusal(const QJsonObject &reply, const QString &key);
    static QJsonObject requestJson(const QString &url, bool &isObject, QString *text = nullptr);
    void writeEntryMessage(const QString &sip, const QString &cip, const QString &address);

    // Written on the session thread under dataMutex; the getters copy them under it.
    bool useProxy = false;
    int proxyPort = 8000;
    QString proxyAddress;
    QString proxySessionKey;
    QString mediaType;
    double vodDuration = 0;
    double vodStartPos = 0;
    QJsonArray allVariantInfo;

    // Session thread only.
    bool autoVariant = false;
    QList<TsDownloadRecord> downloadRecords;

    // Read by the engine's thread without the mutex.
    std::atomic<int> currentVariantIndex{0};
    std::atomic<qint64> lastMonitorTime{0};
    std::atomic<bool> waitForNewChild{false};
};
