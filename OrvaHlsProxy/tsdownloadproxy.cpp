#include "OrvaHlsProxy/tsdownloadproxy.h"

#include "OrvaHlsProxy/httpconnection.h"
#include "OrvaHlsProxy/httpreply.h"
#include "OrvaHlsProxy/httprequestmanager.h"
#include "OrvaHlsProxy/proxymonitor.h"

#include <QDateTime>
#include <QDebug>
#include <atomic>

namespace {

std::atomic<qint64> g_maxSegmentBytes{TsDownloadProxy::kDefaultMaxSegmentBytes};

} // namespace

void TsDownloadProxy::SetMaxSegmentBytes(qint64 bytes)
{
    g_maxSegmentBytes = bytes;
}

TsDownloadProxy::TsDownloadProxy(const std::string &originAddress) : TsProxy(originAddress)
{
    if (m_proxyAddress.empty())
        return;
    qDebug() << "download " << QString::fromStdString(m_originAddress) << " --> "
             << QString::fromStdString(m_proxyAddress);
    m_startTime = std::chrono::steady_clock::now();
    QNetworkReply *reply = HttpRequestManager::ForCurrentThread()->Get(QString::fromStdString(m_originAddress));
    m_download = new HttpDownload(
        reply, [this](QByteArray chunk, Dic dic) { return DownloadProgress(chunk, dic); },
        [this](Dic dic) { DownloadFinish(dic); }, [this](Dic dic) { DownloadError(dic); });
}

TsDownloadProxy::~TsDownloadProxy()
{
    delete m_download;
}

void TsDownloadProxy::ReleaseDownload()
{
    if (!m_download)
        return;
    m_download->Abandon();
    m_download->deleteLater();
    m_download = nullptr;
}

int TsDownloadProxy::DownloadProgress(QByteArray &chunk, Dic &dic)
{
    m_buffer += chunk;
    m_totalSize = dic.get<long long>("totalSize", 0);
    const qint64 cap = g_maxSegmentBytes.load();
    if (m_totalSize > cap || m_buffer.size() > cap) {
        qDebug() << "ts too large, give up " << QString::fromStdString(m_originAddress);
        ReleaseDownload();
        m_buffer.clear();
        m_buffer.squeeze();
        dic["errorMessage"] = QStringLiteral("segment larger than %1 bytes").arg(cap);
        DownloadError(dic);
        return -1;
    }
    return 0;
}

int TsDownloadProxy::DownloadError(Dic &dic)
{
    m_failed = true;
    m_errorText = dic.get<std::string>("errorMessage", std::string());
    return DownloadFinish(dic);
}

int TsDownloadProxy::DownloadFinish(Dic &dic)
{
    const std::string cdnsip = dic.get<std::string>("cdnsip", std::string());
    const std::string cdncip = dic.get<std::string>("cdncip", std::string());
    m_finished = true;
    const long long elapsedMs = std::chrono::duration_cast<std::chrono::milliseconds>(
                                    std::chrono::steady_clock::now() - m_startTime)
                                    .count();
    if (m_failed) {
        HttpRequestErrorInfo info;
        info.url = dic.get<std::string>("httpUrl", std::string());
        info.time = QDateTime::currentDateTime().toString(QStringLiteral("yyyy.MM.dd hh:mm:ss")).toStdString();
        info.message = m_errorText;
        info.httpCode = dic.get<int>("httpCode", 0);
        if (info.httpCode != 200)
            info.httpData = m_buffer.toStdString();
        info.ts_cdnsip = cdnsip;
        info.ts_cdncip = cdncip;
        RecordHttpRequestErrorInfo(m_sessionId, info);
        return 0;
    }
    const double durationMs = m_tsDuration * 1000;
    qDebug() << "download finish:"
             << "ts size " << m_buffer.size() << "ts duration " << durationMs << "download time " << elapsedMs
             << (elapsedMs > 0 ? durationMs / elapsedMs : 0.0) << QString::fromStdString(m_originAddress);
    TsDownloadRecord record;
    record.originAddress = m_originAddress;
    record.ts_cdnsip = cdnsip;
    record.ts_cdncip = cdncip;
    record.tsSize = m_buffer.size();
    record.tsDuration = durationMs;
    record.tsDownloadTime = static_cast<double>(elapsedMs);
    RecordTsDownloadInfo(m_sessionId, record);
    return 0;
}

int TsDownloadProxy::HandleTsRequest(std::shared_ptr<HttpConnection> connection)
{
    if (!m_failed && m_finished) {
        connection->SetResponHeader("Content-Type", "video/mp2t");
        connection->Send(m_buffer, 200);
        return 0;
    }
    // Failed, or still running with nothing to serve: the player goes to the origin, and a
    // running download is abandoned as the player fetches the segment there itself.
    ReleaseDownload();
    return TsProxy::HandleTsRequest(std::move(connection));
}
