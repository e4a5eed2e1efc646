#pragma once

#include "OrvaHlsProxy/tsdownloadproxy.h"

#include <QTimer>
#include <memory>
#include <vector>

// A download proxy that also serves a segment still arriving: once its length is known, the
// bytes so far at once and then every further chunk to each waiting player. A player that asks
// before the length is known waits for it (or, from an origin that gives none, for the whole
// segment) for up to the segment's own duration, and is then sent to the origin.
class TsDownloadStreamProxy : public TsDownloadProxy
{
    Q_OBJECT
public:
    // A player never waits less than this for a download to begin, however short its segment.
    static constexpr int kMinHoldMs = 1000;

    explicit TsDownloadStreamProxy(const std::string &originAddress);
    ~TsDownloadStreamProxy() override;

    int HandleTsRequest(std::shared_ptr<HttpConnection> connection) override;
    int DownloadFinish(Dic &dic) override;
    int DownloadError(Dic &dic) override;
    int DownloadProgress(QByteArray &chunk, Dic &dic) override;

    size_t WaitingCount() const { return m_waiting.size(); }
    size_t HeldCount() const { return m_held.size(); }

private:
    void TerminateWaiting();
    // Answers the held players: with the whole segment when it is complete, else by redirect.
    // The bytes so far, the length known; then every further chunk as it comes.
    void StreamTo(std::shared_ptr<HttpConnection> connection);
    void ReleaseHeld();
    void HoldExpired();

    std::vector<std::shared_ptr<HttpConnection>> m_waiting;
    // Players whose answer waits for the download's length.
    std::vector<std::shared_ptr<HttpConnection>> m_held;
    QTimer m_holdTimer;
};
