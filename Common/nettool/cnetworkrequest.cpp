/*
 * Builds the plain request value; header names are compared with case, so "Host" and "host" are
 * two entries.
 */
#include "Common/nettool/cnetworkrequest.h"

CNetworkRequest::CNetworkRequest(const std::string &url, const std::string &method, int timeout)
    : m_timeout(timeout), m_url(url), m_method(method)
{
}

bool CNetworkRequest::putHeader(const std::string &name, const std::string &value)
{
    return m_headers.emplace(name, value).second;
}
