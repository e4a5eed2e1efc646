#pragma once

#include "tsdownloadproxy.h"

#include <memory>
#include <vector>

// A download proxy that also serves a segment still arriving, once its length is known: the
// bytes so far at once, then every further chunk to each waiting player.
class TsDownloadStreamProxy : public TsDownloadProxy
{
    Q_OBJECT
public:
    explicit TsDownloadStreamProxy(const std::string &originAddress);
    ~TsDownloadStreamProxy() override;

    int HandleTsRequest(std::shared_ptr<HttpConnection> connection) override;
    int DownloadFinish(Dic &dic) override;
    int DownloadError(Dic &dic) override;
    int DownloadProgress(QByteArray &chunk, Dic &dic) override;

    size_t WaitingCount() const { return m_waiting.size(); }

private:
    void TerminateWaiting();

    std::vector<std::shared_ptr<HttpConnection>> m_waiting;
};
