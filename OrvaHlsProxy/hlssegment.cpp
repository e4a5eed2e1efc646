#include "OrvaHlsProxy/hlssegment.h"

#include "OrvaHlsProxy/tsproxyregistry.h"

#include <QDebug>

namespace hlsproxy {

HlsSegment::HlsSegment(const Dic &record)
    : m_address(record.get<std::string>("address", std::string())),
      m_keyTag(record.get<std::string>("key", std::string())),
      m_mapTag(record.get<std::string>("map", std::string())),
      m_byteRange(record.get<std::string>("byteRange", std::string())),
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
    // A segment proxy serves a whole file: a part of one is read by the player from the origin.
    if (type == PreloadProxy && m_duration >= kMinProxySeconds && m_byteRange.empty()) {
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
