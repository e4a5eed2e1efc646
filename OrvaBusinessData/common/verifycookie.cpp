/*
 * Adds the verify code to a request as a cookie once both the address and the code's characters
 * pass; a refused request is left unchanged.
 */
#include "OrvaBusinessData/common/verifycookie.h"

#include "Common/nettool/cnetworkrequest.h"
#include "Common/nettool/comnettool.h"

#include <QDebug>

bool isCookieValue(const std::string &value)
{
    // Read as unsigned, a byte from 0x80 up counts as above 0x7e and is refused, not taken as
    // negative.
    for (const unsigned char c : value) {
        if (c < 0x21 || c > 0x7e || c == '"' || c == ',' || c == ';' || c == '\\')
            return false;
    }
    return true;
}

bool putVerifyCookie(CNetworkRequest &request, const std::string &verifyCode)
{
    if (!ComNetTool::isSecureOrLoopback(request.getUrl()) || !isCookieValue(verifyCode)) {
        qDebug() << "[OrvaBusinessdata]" << __FUNCTION__ << "line:" << __LINE__
                 << "the verify code is not sent with this request.";
        return false;
    }
    request.putHeader("Cookie", "verifycode=" + verifyCode);
    request.setSensitive(true);
    return true;
}
