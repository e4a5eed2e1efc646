/*
 * Answers players that ask for a segment while it is still downloading. A request goes to the base
 * class when the transfer is over or not running, is streamed to once the length is known, and is
 * otherwise parked in m_held. Each chunk goes to the streaming players in m_waiting, after which a
 * known length moves the parked ones over. A finished download or the hold timer hands the parked
 * ones to the base class instead.
 */
#include "OrvaHlsProxy/tsdownloadstreamproxy.h"

#include "OrvaHlsProxy/httpconnection.h"

#include <QDebug>
#include <algorithm>

TsDownloadStreamProxy::TsDownloadStreamProxy(const std::string &originAddress)
    : TsDownloadProxy(originAddress)
{
    m_holdTimer.setSingleShot(true);
    connect(&m_holdTimer, &QTimer::timeout, this, &TsDownloadStreamProxy::HoldExpired);
}

TsDownloadStreamProxy::~TsDownloadStreamProxy()
{
    TerminateWaiting();
    std::vector<std::shared_ptr<HttpConnection>> held;
    held.swap(m_held);
    for (auto &connection : held)
        connection->Terminate();
}

void TsDownloadStreamProxy::TerminateWaiting()
{
    // Swapping first leaves m_waiting empty while Terminate runs, so a call back into this object
    // cannot disturb the loop.
    std::vector<std::shared_ptr<HttpConnection>> waiting;
    waiting.swap(m_waiting);
    for (auto &connection : waiting)
        connection->Terminate();
}

int TsDownloadStreamProxy::HandleTsRequest(std::shared_ptr<HttpConnection> connection)
{
    qDebug() << "request " << QString::fromStdString(m_proxyAddress);
    if (m_failed || m_finished || !IsDownloading())
        return TsDownloadProxy::HandleTsRequest(std::move(connection));
    if (m_totalSize > 0) {
        qDebug() << "ts download not finish";
        StreamTo(std::move(connection));
        return 0;
    }
    // Sending the player to the origin now would fetch the segment twice.
    qDebug() << "dont know ts size . yet";
    connection->Defer();
    m_held.push_back(std::move(connection));
    // The first parked player starts the timer and later ones share its deadline: a 0.5 s segment
    // gives 1000 ms, a 6 s one 6000 ms.
    if (!m_holdTimer.isActive())
        m_holdTimer.start(std::max(kMinHoldMs, static_cast<int>(m_tsDuration * 1000)));
    return 0;
}

int TsDownloadStreamProxy::DownloadProgress(QByteArray &chunk, Dic &dic)
{
    TsDownloadProxy::DownloadProgress(chunk, dic);
    if (m_failed)
        return -1;
    // The predicate itself sends the chunk, and a player whose send fails is dropped. This runs
    // before the parked players move over: they get this chunk as part of m_buffer, and would
    // receive it twice the other way round.
    m_waiting.erase(std::remove_if(m_waiting.begin(), m_waiting.end(),
                                   [&chunk](const std::shared_ptr<HttpConnection> &connection) {
                                       return connection->SendPart(chunk, 0, false, 200) != 0;
                                   }),
                    m_waiting.end());
    if (m_totalSize > 0 && !m_held.empty()) {
        m_holdTimer.stop();
        std::vector<std::shared_ptr<HttpConnection>> held;
        held.swap(m_held);
        for (auto &connection : held)
            StreamTo(std::move(connection));
    }
    return 0;
}

int TsDownloadStreamProxy::DownloadFinish(Dic &dic)
{
    m_waiting.clear();
    const int result = TsDownloadProxy::DownloadFinish(dic);
    ReleaseHeld();
    return result;
}

int TsDownloadStreamProxy::DownloadError(Dic &dic)
{
    TerminateWaiting();
    return TsDownloadProxy::DownloadError(dic);
}

void TsDownloadStreamProxy::ReleaseHeld()
{
    m_holdTimer.stop();
    std::vector<std::shared_ptr<HttpConnection>> held;
    held.swap(m_held);
    // The qualified call skips this class's override, which could park the connection in m_held
    // again.
    for (auto &connection : held)
        TsDownloadProxy::HandleTsRequest(connection);
}

void TsDownloadStreamProxy::HoldExpired()
{
    qDebug() << "ts download too slow, players go to the origin " << QString::fromStdString(m_originAddress);
    ReleaseHeld();
}

void TsDownloadStreamProxy::StreamTo(std::shared_ptr<HttpConnection> connection)
{
    connection->SetResponHeader("Content-Type", "video/mp2t");
    if (connection->SendPart(m_buffer, m_totalSize, true, 200) != 0)
        qDebug() << "send part fail";
    else
        m_waiting.push_back(std::move(connection));
}
