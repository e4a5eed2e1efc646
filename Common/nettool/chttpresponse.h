#pragma once

#include "Common/base/common_global.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <string>
#include <utility>
#include <vector>

using HttpHeaderList = QList<QPair<QByteArray, QByteArray>>;

// The outcome of one libcurl transfer. A plain value, copied freely.
class ORVACOMMON_EXPORT CHttpResponse
{
public:
    void putResponse(const std::string &body) { m_body = body; }
    void putResponse(std::string &&body) { m_body = std::move(body); }
    void setErrMsg(const std::string &msg) { m_errMsg = msg; }
    void setHttpStatus(int status) { m_status = status; }
    void putCookie(const std::string &cookieLine) { m_cookies.push_back(cookieLine); }
    void setResHeaderList(const HttpHeaderList &headers) { m_headers = headers; }
    void setFinalUrl(const std::string &url) { m_finalUrl = url; }

    const std::string &getResponse() const { return m_body; }
    const std::string &getErrMsg() const { return m_errMsg; }
    int getHttpStatus() const { return m_status; }
    const std::vector<std::string> &getCookies() const { return m_cookies; }
    const HttpHeaderList &getHeaderList() const { return m_headers; }
    // Where the answer came from after redirects; empty when no transfer was made.
    const std::string &getFinalUrl() const { return m_finalUrl; }

private:
    // HTTP status, or libcurl's result code when the transfer failed below HTTP; -1 before any.
    int m_status = -1;
    std::string m_body;
    std::string m_errMsg;
    // libcurl cookie-list lines (Netscape cookie-file form), in arrival order.
    std::vector<std::string> m_cookies;
    HttpHeaderList m_headers;
    std::string m_finalUrl;
};
