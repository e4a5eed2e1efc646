#include "hlssegment.h"

#include "tsproxyregistry.h"

#include <QDebug>

namespace hlsproxy {

HlsSegment::HlsSegment(const Dic &record)
    : m_address(record.get<std::string>("address", std::string())),
      m_duration(record.get<double>("duration", 0.0)),
      m_no(record.get<long long>("no", 0))
{
}

HlsSegment::~HlsSegment()
{
    UnLoad();
}

std::string HlsSegment::GetURL() const
{
    return m_preload == PreloadProxy && !m_proxyAddress.empty() ? m_proxyAddress : m_address;
}

int HlsSegment::PreLoad(const std::string &sessionId, PreloadType type)
{
    if (m_preload != PreloadNone) {
        qDebug() << "preload type is sure";
        return -1;
    }
    m_preload = type;
    if (type == PreloadProxy && m_duration >= kMinProxySeconds) {
        if (StartTsProxy(m_address, sessionId, m_duration, m_proxyAddress) != 0)
            m_proxyAddress.clear();
    }
    return 0;
}

int HlsSegment::UnLoad()
{
    if (m_preload == PreloadProxy && !m_proxyAddress.empty()) {
        StopTsProxy(m_proxyAddress);
        m_proxyAddress.clear();
    }
    m_preload = PreloadNone;
    return 0;
}

} // namespace hlsproxy
