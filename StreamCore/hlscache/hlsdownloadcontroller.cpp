#include "StreamCore/hlscache/hlsdownloadcontroller.h"

#include "Common/base/comfile.h"
#include "Common/nettool/comnettool.h"
#include "Common/toolkit/comtool.h"
#include "StreamCore/hlscache/diskspace.h"

#include <QDateTime>
#include <QDebug>
#include <QFileInfo>
#include <QJsonObject>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

namespace {
constexpr int kOpenAttempts = 5;

QString textUpToNul(const QByteArray &bytes)
{
    const int nul = bytes.indexOf('\0');
    return QString::fromUtf8(nul < 0 ? bytes : bytes.left(nul));
}
} // namespace

HlsDownloadController::HlsDownloadController(QObject *parent)
    : QObject(parent)
    , downloadTimer(new QTimer(this))
    , freeSpaceProbe(&freeBytesAt)
{
    downloadTimer->setInterval(downloadTimeoutMs);
    connect(downloadTimer, &QTimer::timeout, this, &HlsDownloadController::slotDownloadTimeout);
    connect(this, &HlsDownloadController::sigStartDownload, this, &HlsDownloadController::startNextDownload);
}

HlsDownloadController::~HlsDownloadController()
{
    // Replies still in flight die with the network manager; none may reach a half-destroyed us.
    std::lock_guard<std::recursive_mutex> lock(taskMutex);
    const QList<QNetworkReply *> replies = networkManager.findChildren<QNetworkReply *>();
    for (QNetworkReply *reply : replies)
        reply->disconnect(this);
    if (currentSegment)
        currentSegment->reply = nullptr;
}

void HlsDownloadController::setSessionKey(const QString &key)
{
    sessionKey = key;
}

void HlsDownloadController::setDownloadFinishedCallback(FinishedCallback callback, void *context)
{
    finishedCallback = callback;
    callbackContext = context;
}

void HlsDownloadController::setDownloadTimeoutMs(int ms)
{
    downloadTimeoutMs = ms > 0 ? ms : kDefaultTimeoutMs;
    downloadTimer->setInterval(downloadTimeoutMs);
}

void HlsDownloadController::setFreeSpaceProbe(FreeSpaceProbe probe)
{
    freeSpaceProbe = probe ? std::move(probe) : FreeSpaceProbe(&freeBytesAt);
}

void HlsDownloadController::append(HlsSegmentPtr segment)
{
    std::lock_guard<std::recursive_mutex> lock(taskMutex);
    isCleared = false;
    // Fetching the running segment again would truncate a file the playlist may already name.
    if (!segment || segment == currentSegment)
        return;
    for (const HlsSegmentPtr &queued : qAsConst(taskList)) {
        if (queued->segId == segment->segId)
            return;
    }
    segment->downloadState = HlsSegment::Queued;
    taskList.append(segment);
}

void HlsDownloadController::delTaskLessSegid(qint64 segId)
{
    std::lock_guard<std::recursive_mutex> lock(taskMutex);
    for (auto it = taskList.begin(); it != taskList.end();) {
        if ((*it)->segId < segId)
            it = taskList.erase(it);
        else
            ++it;
    }
}

void HlsDownloadController::clearAllTasksExceptNow()
{
    std::lock_guard<std::recursive_mutex> lock(taskMutex);
    for (const HlsSegmentPtr &segment : qAsConst(taskList))
        segment->downloadState = HlsSegment::NotQueued;
    taskList.clear();
}

void HlsDownloadController::stopCurrentTask()
{
    std::lock_guard<std::recursive_mutex> lock(taskMutex);
    if (!currentSegment)
        return;
    currentSegment->downloadState = HlsSegment::NotQueued;
    QNetworkReply *reply = currentSegment->reply;
    if (reply && reply->isRunning()) {
        qDebug() << "[OrvaPlayer]" << __func__ << "Abort current http task.";
        // Delivers the cancelled error and the completion before it returns.
        reply->abort();
    }
}

void HlsDownloadController::clearAllTasks()
{
    isCleared = true;
    downloadTimer->stop();
    isCanceling = false;
    clearAllTasksExceptNow();
    stopCurrentTask();
    std::lock_guard<std::recursive_mutex> lock(taskMutex);
    cdnServerIp.clear();
    cdnClientIp.clear();
}

bool HlsDownloadController::isTaskEmpty()
{
    std::lock_guard<std::recursive_mutex> lock(taskMutex);
    return taskList.isEmpty();
}

bool HlsDownloadController::hasRoomForDownloads(const HlsSegment &segment)
{
    const qint64 free = freeSpaceProbe(QString::fromUtf8(segment.localPath));
    if (free < 0 || free >= kMinFreeBytes)
        return true;
    qDebug() << "[OrvaPlayer]" << __func__ << "Disk almost full, free bytes:" << free
             << "; segments play from their origin";
    return false;
}

void HlsDownloadController::startNextDownload()
{
    std::lock_guard<std::recursive_mutex> lock(taskMutex);
    for (;;) {
        if (isCleared || taskList.isEmpty())
            return;
        if (currentSegment && currentSegment->reply && currentSegment->reply->isRunning())
            return;

        HlsSegmentPtr segment = taskList.takeFirst();
        currentSegment = segment;

        const QUrl url = QUrl::fromEncoded(segment->remoteUrl, QUrl::TolerantMode);
        const QString scheme = url.scheme().toLower();
        if ((scheme != QLatin1String("http") && scheme != QLatin1String("https"))
            || segment->localPath.isEmpty()) {
            // Only web addresses are fetched, and only into a named cache file.
            segment->downloadState = HlsSegment::NotQueued;
            segment->errorText = "Download address refused";
            currentSegment.reset();
            OrvaError error(ORVA_ERR_CDN_TS_DOWNLOAD, QString());
            error.setErrUrl(QString::fromUtf8(segment->remoteUrl));
            emit sigTaskDownloadFailed(error);
            continue;
        }

        if (!hasRoomForDownloads(*segment)) {
            segment->downloadState = HlsSegment::NotQueued;
            currentSegment.reset();
            clearAllTasksExceptNow();
            return;
        }

        segment->file = std::make_shared<QFile>(QString::fromUtf8(segment->localPath));
        for (int attempt = 1; attempt <= kOpenAttempts; ++attempt) {
            if (segment->file->open(QIODevice::WriteOnly | QIODevice::Truncate))
                break;
            qDebug() << "[OrvaPlayer]" << __func__ << "Failed to open file ,retryCounter:" << attempt
                     << " filename:" << segment->file->fileName();
        }
        if (!segment->file->isOpen()) {
            segment->downloadState = HlsSegment::FileOpenFailed;
            segment->errorText = "Download local file open failed";
            currentSegment.reset();
            OrvaError error(ORVA_ERR_CDN_OPEN_FILE, QString());
            error.setSubErrMsg(QStringLiteral("function:%1 line:%2").arg(QLatin1String(__func__)).arg(__LINE__));
            emit sigTaskDownloadFailed(error);
            return;
        }

        QNetworkRequest request(url);
        request.setRawHeader("clientsid", QByteArray::fromStdString(ComFile::getMemoryContent("Statistics/client_sid")));
        request.setRawHeader("uid", QByteArray::fromStdString(ComFile::getMemoryContent("Statistics/user_id")));
        request.setRawHeader("utid", QByteArray::fromStdString(ComNetTool::GetMacAddress()));
        request.setRawHeader("userip", QByteArray::fromStdString(ComFile::getMemoryContent("Statistics/user_ip")));
        request.setRawHeader("User-Agent", ComNetTool::userAgent().toUtf8());
        // A segment that is a part of its file is asked for as that part alone.
        if (segment->rangeLength >= 0)
            request.setRawHeader("Range", "bytes=" + QByteArray::number(segment->byteOffset) + '-'
                                              + QByteArray::number(segment->byteOffset + segment->rangeLength - 1));
        // A redirect's page is not the segment; the origin must answer with the data itself.
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);

        QNetworkReply *reply = networkManager.get(request);
        connect(reply, &QNetworkReply::downloadProgress, this, &HlsDownloadController::downloadProgress);
        connect(reply, &QNetworkReply::finished, this, &HlsDownloadController::downloadFinished);
        connect(reply, &QNetworkReply::errorOccurred, this,
                &HlsDownloadController::downloadError);
        connect(reply, &QNetworkReply::readyRead, this, &HlsDownloadController::downloadReadyRead);
        segment->reply = reply;
        downloadTimer->stop();
        downloadTimer->start();
        isCanceling = false;
        qDebug() << "[OrvaPlayer]" << __func__ << "Start to download url:" << getShortUrl(segment->remoteUrl);
        segment->downloadStartTime = QDateTime::currentMSecsSinceEpoch();
        segment->downloadState = HlsSegment::Downloading;
        return;
    }
}

bool HlsDownloadController::isHttpSuccess(const QNetworkReply *reply)
{
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // A part of a file comes only as that part: a whole file answered to it is not the segment.
    if (reply->request().hasRawHeader("Range"))
        return status.isValid() && status.toInt() == 206;
    // Only a 2xx answer carries the segment; without a status (not HTTP) nothing counts.
    return status.isValid() && status.toInt() >= 200 && status.toInt() < 300;
}

void HlsDownloadController::downloadReadyRead()
{
    std::lock_guard<std::recursive_mutex> lock(taskMutex);
    auto *reply = qobject_cast<QNetworkReply *>(sender());
    if (!reply || !currentSegment || currentSegment->reply != reply || !currentSegment->file
        || !currentSegment->file->isOpen() || !currentSegment->file->exists())
        return;
    // An error page stays in the reply, where the error report reads it.
    if (!isHttpSuccess(reply))
        return;
    currentSegment->file->write(reply->readAll());
}

void HlsDownloadController::downloadProgress(qint64 receivedBytes, qint64 totalBytes)
{
    auto *reply = qobject_cast<QNetworkReply *>(sender());
    const HlsSegmentPtr segment = currentSegment;
    if (!reply || !segment || segment->reply != reply)
        return;
    if (segment->totalSize != totalBytes)
        segment->totalSize = totalBytes;
    segment->lastProgressTime = QDateTime::currentMSecsSinceEpoch();
    segment->receivedSize = receivedBytes;
    segment->downloadSpeed = downloadSpeedOf(receivedBytes, segment->lastProgressTime - segment->downloadStartTime);
}

qint64 HlsDownloadController::downloadSpeedOf(qint64 receivedBytes, qint64 elapsedMs)
{
    // Dividing by no time would give infinity, which no integer holds.
    if (elapsedMs <= 0)
        return -1;
    return qint64(double(receivedBytes) * 1000.0 / double(elapsedMs));
}

void HlsDownloadController::clearCurrentDownloadHandle(QNetworkReply *reply)
{
    if (!reply)
        return;
    reply->disconnect(this);
    reply->deleteLater();
}

void HlsDownloadController::closeTransfer(QNetworkReply *reply, const HlsSegmentPtr &segment)
{
    if (segment) {
        if (segment->file && segment->file->isOpen())
            segment->file->close();
        if (segment->reply == reply)
            segment->reply = nullptr;
        if (currentSegment == segment)
            currentSegment.reset();
    }
    clearCurrentDownloadHandle(reply);
    // A download the finished callback started meanwhile keeps its own time limit.
    if (!(currentSegment && currentSegment->reply && currentSegment->reply->isRunning()))
        downloadTimer->stop();
}

HlsDownloadController::CdnAddresses HlsDownloadController::cdnAddresses(const QNetworkReply *reply,
                                                                        const QString &initial)
{
    CdnAddresses addresses{initial, initial};
    for (const auto &header : reply->rawHeaderPairs()) {
        QString value = textUpToNul(header.second);
        value.remove(QStringLiteral("\r\n"));
        if (header.first == "cdnsip")
            addresses.server = value;
        else if (header.first == "cdncip")
            addresses.client = value;
    }
    return addresses;
}

void HlsDownloadController::recordCdnAddresses(const QNetworkReply *reply, const QString &initial,
                                               const QString &tsUrl)
{
    const CdnAddresses cdn = cdnAddresses(reply, initial);
    qDebug() << "[OrvaPlayer]" << "ts url: " << getShortUrl(reply->url().toEncoded()) << "ts sip: " << cdn.server
             << "ts cip: " << cdn.client;
    cdnServerIp = cdn.server;
    cdnClientIp = cdn.client;
    ComFile::writePlaySessionMessage(sessionKey, {{QStringLiteral("tssip"), cdn.server},
                                                  {QStringLiteral("tscip"), cdn.client},
                                                  {QStringLiteral("tsUrl"), tsUrl}});
}

int HlsDownloadController::isDownloadSucceed(QNetworkReply *reply)
{
    recordCdnAddresses(reply, QStringLiteral("NV"), reply->url().toString());

    const QNetworkReply::NetworkError code = reply->error();
    if (code == QNetworkReply::NoError && isHttpSuccess(reply)) {
        qint64 size = 0;
        if (currentSegment && currentSegment->file) {
            currentSegment->file->flush();
            size = QFileInfo(currentSegment->file->fileName()).size();
        }
        const QString remote = currentSegment ? QString::fromUtf8(currentSegment->remoteUrl) : QString();
        if (size == 0) {
            qDebug() << "[OrvaPlayer]" << __func__ << QStringLiteral("Download file error, fileSize = 0, url:%1").arg(remote);
            return -4;
        }
        if (size < kMinSegmentBytes) {
            qDebug() << "[OrvaPlayer]" << __func__ << QStringLiteral("Download file error, fileSize < 199, url:%1").arg(remote);
            return -4;
        }
        return 0;
    }
    if (code == QNetworkReply::OperationCanceledError && !isCanceling) {
        qDebug() << "[OrvaPlayer]" << __func__ << "User operation cancel error. url:" << getShortUrl(reply->url().toEncoded());
        return -3;
    }
    qDebug() << __func__ << "Download ts error, http status:"
             << reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt()
             << ",err msg:" << reply->errorString();
    return -2;
}

void HlsDownloadController::downloadFinished()
{
    std::unique_lock<std::recursive_mutex> lock(taskMutex);
    auto *reply = qobject_cast<QNetworkReply *>(sender());
    if (!reply) {
        qDebug() << "logkey_player_detail" << __func__ << "sender is no network reply";
        return;
    }
    const HlsSegmentPtr segment = currentSegment;
    if (!segment || segment->reply != reply) {
        qDebug() << "logkey_player_detail" << __func__ << "reply is not the current download";
        closeTransfer(reply, HlsSegmentPtr());
        return;
    }

    const int result = isDownloadSucceed(reply);
    // A failure the network layer does not call an error (a 3xx page) is reported all the same.
    if (result == -2 && reply->error() == QNetworkReply::NoError)
        sendDownloadError(reply);

    if (result == 0) {
        segment->downloadState = HlsSegment::Downloaded;
        segment->downloaded = true;
        qDebug() << "[OrvaPlayer]" << __func__ << "Download succeed,url:" << getShortUrl(segment->remoteUrl);
        if (finishedCallback)
            finishedCallback(callbackContext, segment);
        closeTransfer(reply, segment);
        lock.unlock();
        startNextDownload();
        return;
    }
    if (result == -3) {
        qDebug() << "logkey_player_detail" << __func__ << "Abort current http task.";
        closeTransfer(reply, segment);
        return;
    }
    qDebug() << "[OrvaPlayer]" << __func__ << "Download ts error or cancel, ret = " << result;
    if (segment->file) {
        segment->file->close();
        if (segment->file->exists())
            segment->file->remove();
    }
    closeTransfer(reply, segment);
    lock.unlock();
    startNextDownload();
}

void HlsDownloadController::downloadError(QNetworkReply::NetworkError code)
{
    auto *reply = qobject_cast<QNetworkReply *>(sender());
    if (!reply || code == QNetworkReply::OperationCanceledError || !currentSegment
        || currentSegment->reply != reply)
        return;
    sendDownloadError(reply);
}

void HlsDownloadController::sendDownloadError(QNetworkReply *reply)
{
    // An answer without headers names no CDN at all.
    recordCdnAddresses(reply, reply->rawHeaderPairs().isEmpty() ? QString() : QStringLiteral("NV"),
                       reply->url().path(QUrl::FullyDecoded));
    if (reply->error() == QNetworkReply::NoError && isHttpSuccess(reply))
        return;

    const QVariant statusAttribute = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const int status = statusAttribute.isValid() ? statusAttribute.toInt() : 0;
    const QString body = textUpToNul(reply->readAll());
    QJsonObject object;
    if (ComTool::getJsonObject(body, object) && object.contains(QStringLiteral("errcode"))) {
        OrvaError error;
        error.setErrType(ORVA_ERR_CDN_TS_DOWNLOAD);
        const QJsonValue code = object.value(QStringLiteral("errcode"));
        const double number = code.toDouble();
        const int errcode = code.isDouble() && number == double(qint64(number)) ? int(number) : 0;
        error.setErrCode(QStringLiteral("C-%1_%2").arg(status).arg(errcode));
        error.setErrMsg(QStringLiteral("C-%1_%2").arg(status).arg(object.value(QStringLiteral("errmsg")).toString()));
        emit sigTaskDownloadFailed(error);
        return;
    }

    OrvaError error(ORVA_ERR_CDN_TS_DOWNLOAD, QString());
    const QString remote = currentSegment ? QString::fromUtf8(currentSegment->remoteUrl)
                                          : reply->url().toString();
    if (status == 500 && remote.contains(QLatin1String("127.0.0.1")))
        error.setErrMsg(body);
    error.setCdnSipAndCip(cdnServerIp, cdnClientIp);
    error.setHttpStatus(status);
    error.setErrUrl(remote);
    emit sigTaskDownloadFailed(error);
}

void HlsDownloadController::slotDownloadTimeout()
{
    std::lock_guard<std::recursive_mutex> lock(taskMutex);
    if (!currentSegment || !currentSegment->reply || !currentSegment->reply->isRunning())
        return;
    qDebug() << "[OrvaPlayer]" << __func__ << "Download timeout and abort download, set isCanceling = true";
    isCanceling = true;
    downloadTimer->stop();
    currentSegment->reply->abort();
}

QByteArray HlsDownloadController::getShortUrl(const QByteArray &url)
{
    const auto lastSeparator = [&url](int before) {
        int at = -1;
        for (int i = qMin(before, url.size() - 1); i >= 0; --i) {
            if (url.at(i) == '/' || url.at(i) == '\\') {
                at = i;
                break;
            }
        }
        return at;
    };
    const int last = lastSeparator(url.size() - 1);
    const int secondLast = last > 0 ? lastSeparator(last - 1) : -1;
    const int start = secondLast < 0 ? 0 : secondLast;
    const int question = url.lastIndexOf('?');
    if (question < 0)
        return url.mid(start);
    if (question <= start)
        return url;
    return url.mid(start, question - start);
}
