#pragma once

#include "OrvaHlsProxy/dic.h"
#include "OrvaHlsProxy/tsproxy.h"

#include <QByteArray>
#include <QtGlobal>
#include <chrono>

class HttpDownload;

// A segment proxy that starts downloading its segment the moment it is made and serves the
// whole segment once it is complete; before that, and after a failure, it redirects.
class TsDownloadProxy : public TsProxy
{
    Q_OBJECT
public:
    // A segment is held whole in memory; one announced or grown past this is given up.
    static constexpr qint64 kDefaultMaxSegmentBytes = 64LL * 1024 * 1024;
    static void SetMaxSegmentBytes(qint64 bytes);

    explicit TsDownloadProxy(const std::string &originAddress);
    ~TsDownloadProxy() override;

    int HandleTsRequest(std::shared_ptr<HttpConnection> connection) override;
    virtual int DownloadFinish(Dic &dic);
    virtual int DownloadError(Dic &dic);
    virtual int DownloadProgress(QByteArray &chunk, Dic &dic);

    bool IsDownloading() const { return m_download != nullptr && !m_finished; }
    bool IsFinished() const { return m_finished; }
    bool IsFailed() const { return m_failed; }
    qint64 ReceivedSize() const { return m_buffer.size(); }

protected:
    // Ends the transfer; safe from inside the download's own callbacks.
    void ReleaseDownload();

    HttpDownload *m_download = nullptr;
    std::string m_errorText;
    long long m_totalSize = 0;
    bool m_finished = false;
    bool m_failed = false;
    QByteArray m_buffer;
    std::chrono::steady_clock::time_point m_startTime;
};
