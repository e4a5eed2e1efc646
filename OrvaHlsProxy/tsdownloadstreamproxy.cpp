#include "tsdownloadstreamproxy.h"

#include "httpconnection.h"

#include <QDebug>
#include <algorithm>

TsDownloadStreamProxy::TsDownloadStreamProxy(const std::string &originAddress)
    : TsDownloadProxy(originAddress)
{
}

TsDownloadStreamProxy::~TsDownloadStreamProxy()
{
    TerminateWaiting();
}

void TsDownloadStreamProxy::TerminateWaiting()
{
    std::vector<std::shared_ptr<HttpConnection>> waiting;
    waiting.swap(m_waiting);
    for (auto &connection : waiting)
        connection->Terminate();
}

int TsDownloadStreamProxy::HandleTsRequest(std::shared_ptr<HttpConnection> connection)
{
    qDebug() << "request " << QString::fromStdString(m_proxyAddress);
    if (m_failed)
        return TsDownloadProxy::HandleTsRequest(std::move(connection));
    if (m_totalSize > 0 && m_finished) {
        connection->SetResponHeader("Content-Type", "video/mp2t");
        connection->Send(m_buffer, 200);
        return 0;
    }
    if (m_totalSize > 0) {
        qDebug() << "ts download not finish";
        if (connection->SendPart(m_buffer, m_totalSize, true, 200) != 0)
            qDebug() << "send part fail";
        else
            m_waiting.push_back(std::move(connection));
        return 0;
    }
    qDebug() << "dont know ts size . yet";
    return TsDownloadProxy::HandleTsRequest(std::move(connection));
}

int TsDownloadStreamProxy::DownloadProgress(QByteArray &chunk, Dic &dic)
{
    TsDownloadProxy::DownloadProgress(chunk, dic);
    if (m_failed)
        return -1;
    m_waiting.erase(std::remove_if(m_waiting.begin(), m_waiting.end(),
                                   [&chunk](const std::shared_ptr<HttpConnection> &connection) {
                                       return connection->SendPart(chunk, 0, false, 200) != 0;
                                   }),
                    m_waiting.end());
    return 0;
}

int TsDownloadStreamProxy::DownloadFinish(Dic &dic)
{
    m_waiting.clear();
    return TsDownloadProxy::DownloadFinish(dic);
}

int TsDownloadStreamProxy::DownloadError(Dic &dic)
{
    TerminateWaiting();
    return TsDownloadProxy::DownloadError(dic);
}
