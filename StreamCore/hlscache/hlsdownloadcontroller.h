#pragma once

#include "Common/base/orvaerror.h"
#include "StreamCore/hlscache/hlssegment.h"
#include "StreamCore/streamcore_global.h"

#include <QList>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QObject>
#include <QString>
#include <functional>
#include <mutex>

class QTimer;

// Downloads the cache's segments one at a time, in the order they were queued, streaming each
// body into the segment's cache file under a time limit. A good segment goes back through the
// finished callback; a bad one's file is deleted; either way the next queued segment starts.
// Lives on the HLS session thread with its network manager, timer and replies.
class STREAMCORE_EXPORT HlsDownloadController : public QObject
{
    Q_OBJECT
public:
    using FinishedCallback = void (*)(void *context, HlsSegmentPtr segment);
    // Bytes free on the file system holding `path`; negative when unknown.
    using FreeSpaceProbe = std::function<qint64(const QString &path)>;

    static constexpr int kDefaultTimeoutMs = 30000;
    static constexpr qint64 kMinFreeBytes = 512LL * 1024 * 1024;
    // A body shorter than one transport-stream packet is no segment.
    static constexpr qint64 kMinSegmentBytes = 188;

    explicit HlsDownloadController(QObject *parent = nullptr);
    ~HlsDownloadController() override;

    void setSessionKey(const QString &key);
    void setDownloadFinishedCallback(FinishedCallback callback, void *context);
    void setDownloadTimeoutMs(int ms);
    void setFreeSpaceProbe(FreeSpaceProbe probe);

    void append(HlsSegmentPtr segment);
    void delTaskLessSegid(qint64 segId);
    void clearAllTasksExceptNow();
    void stopCurrentTask();
    void clearAllTasks();
    bool isTaskEmpty();

    static QByteArray getShortUrl(const QByteArray &url);
    // Bytes per second over `elapsedMs`, truncated; -1 (unknown) until a millisecond has passed.
    static qint64 downloadSpeedOf(qint64 receivedBytes, qint64 elapsedMs);

signals:
    void sigTaskDownloadFailed(OrvaError errorStr);
    void sigStartDownload();

public slots:
    void startNextDownload();

private slots:
    void downloadProgress(qint64 receivedBytes, qint64 totalBytes);
    void downloadFinished();
    void downloadReadyRead();
    void downloadError(QNetworkReply::NetworkError code);
    void slotDownloadTimeout();

private:
    struct CdnAddresses {
        QString server;
        QString client;
    };
    static CdnAddresses cdnAddresses(const QNetworkReply *reply, const QString &initial);
    // Keeps the answer's CDN addresses and hands them to the play-session record.
    void recordCdnAddresses(const QNetworkReply *reply, const QString &initial, const QString &tsUrl);
    static bool isHttpSuccess(const QNetworkReply *reply);
    bool hasRoomForDownloads(const HlsSegment &segment);
    void clearCurrentDownloadHandle(QNetworkReply *reply);
    int isDownloadSucceed(QNetworkReply *reply);
    void sendDownloadError(QNetworkReply *reply);
    void closeTransfer(QNetworkReply *reply, const HlsSegmentPtr &segment);

    QList<HlsSegmentPtr> taskList;
    std::recursive_mutex taskMutex;
    HlsSegmentPtr currentSegment;
    FinishedCallback finishedCallback = nullptr;
    void *callbackContext = nullptr;
    QNetworkAccessManager networkManager;
    QTimer *downloadTimer = nullptr;
    bool isCanceling = false;
    int downloadTimeoutMs = kDefaultTimeoutMs;
    QString cdnServerIp;
    QString cdnClientIp;
    QString sessionKey;
    bool isCleared = false;
    FreeSpaceProbe freeSpaceProbe;
};
