// Video-dispatch (VDN) requests: signed request addresses, stream information with HTTP DNS
// and retries, the advert stream, the broadcast-rights check and a live channel's title.
#include "Common/nettool/comnettool.h"

#include "Common/base/comcode.h"
#include "Common/base/comfile.h"
#include "Common/config/comconfig.h"
#include "Common/config/urlmanager.h"
#include "Common/log/comlog.h"
#include "Common/net/httpdnsthread.h"
#include "Common/nettool/logredact.h"
#include "Common/toolkit/comtool.h"

#include <QByteArray>
#include <QDebug>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

constexpr int kVdnTimeout = 10;
constexpr int kVdnCycles = 3;

struct VdnRow
{
    UrlManager::URL_TYPE base;
    const char *idParameter;
};

const VdnRow kVdnRows[] = {
    {UrlManager::VDN_LIVE_URL, "channel"},
    {UrlManager::VDN_VOD_URL, "pid"},
    {UrlManager::VDN_SHIFT_URL, "channel"},
    {UrlManager::VDN_ADVERT_URL, "pid"},
};

// An id or time as a query value: plain ids go out unchanged, while "&", "=", "#", spaces
// and the like are escaped so that they cannot add or change parameters.
std::string queryValue(const std::string &text)
{
    return QByteArray::fromStdString(text).toPercentEncoding().toStdString();
}

void putCdnHints(CNetworkRequest &request)
{
    request.putHeader("utid", ComNetTool::GetMacAddress());
    const std::string lastCdn = ComFile::getMemoryContent("Statistics/lastcdnid");
    request.putHeader("lastcdnid", lastCdn.empty() ? "0" : lastCdn);
    request.putHeader("lastcdntype", "hls");
}

CNetworkRequest vdnRequest(const std::string &url)
{
    CNetworkRequest request(url, "GET", kVdnTimeout);
    putCdnHints(request);
    return request;
}

// The host name of "host[:port]" or "[v6]:port", as the HTTP-DNS cache knows it.
QString hostName(const std::string &domain)
{
    const QString text = QString::fromStdString(domain);
    if (text.startsWith(QLatin1Char('[')))
        return text.mid(1, text.indexOf(QLatin1Char(']')) - 1);
    const int colon = text.indexOf(QLatin1Char(':'));
    return colon < 0 ? text : text.left(colon);
}

bool succeeded(const std::pair<std::string, OrvaError> &reply)
{
    return !reply.first.empty() && reply.second.getHttpStatus() == 200;
}

} // namespace

std::string ComNetTool::GetVdnVcmd5(int type, const std::string &id, const std::string &startTime)
{
    if (type < VDN_LIVE || type > VDN_ADVERT || id.empty()) {
        qDebug() << __FUNCTION__ << "Param is invalid, vdnType:" << type << " videoid:"
                 << QString::fromStdString(id);
        return std::string();
    }
    if (type != VDN_ADVERT) {
        if (ComLog *log = ComLog::instance())
            log->startRequestVdn();
    }

    // Measures the server clock first when it has not been measured and the network is up.
    const std::string tsp = GetCurrentTimeStr();
    const std::string uid = ComCode::getMd5(GetMacAddress());

    const VdnRow &row = kVdnRows[type];
    CDealHttpData data = UrlManager::instance()->getMainUrl(row.base, 1);
    data.putData(row.idParameter, queryValue(id));
    if (type == VDN_SHIFT)
        data.putData("starttime", queryValue(startTime));
    if (type == VDN_ADVERT) {
        data.putData("wlan", "w");
        data.putData("ptype", "1");
    }
    data.putData("im", "0");
    data.putData("client", "orva");
    data.putData("tsp", tsp);
    data.putData("vn", version);
    data.putData("uid", uid);
    const std::string key = ComConfig::instance()->getVdnSigningKey().toStdString();
    data.putData("vc", ComCode::strLowerToUpper(ComCode::getMd5(tsp + version + key + uid)));
    return data.getMainUrlAndData();
}

std::string ComNetTool::GetVideoVndRequestUrl(int type, const std::string &id, const std::string &startTime)
{
    return GetVdnVcmd5(type, id, startTime);
}

std::pair<std::string, OrvaError> ComNetTool::GetVideoVndInfo(int type, const std::string &id,
                                                              const std::string &startTime,
                                                              const std::string &vtoken)
{
    return GetVideoVndInfo(GetVdnVcmd5(type, id, startTime), vtoken);
}

std::pair<std::string, OrvaError> ComNetTool::GetVideoVndInfo(std::string url, const std::string &vtoken)
{
    if (url.empty()) {
        const OrvaError error(ORVA_ERR_VDN_REQUEST_4901, QStringLiteral("vdn url is empty"));
        qDebug() << "[OrvaPlayer]" << __FUNCTION__ << "vdn url is empty";
        return {std::string(), error};
    }
    if (!vtoken.empty())
        url += "&vtokenpos=1";

    const std::string domain = GetDomainFromUrl(url);
    QString dnsIp;
    if (!domain.empty())
        dnsIp = HttpDnsThread::instance()->getIP(hostName(domain));
    // The HTTP-DNS address is where the first attempt connects; the address keeps its host
    // name, so the Host header and the certificate check stay those of the domain.
    const bool viaHttpDns = !dnsIp.isEmpty();
    qDebug() << "[OrvaPlayer]" << __FUNCTION__ << "Vod vdn url : " << QString::fromStdString(LogRedact::url(url));

    CNetworkRequest request = vdnRequest(url);
    if (!domain.empty())
        request.putHeader("host", domain);
    if (!vtoken.empty())
        request.putHeader("vtoken", vtoken);
    request.setCaFilePath(HttpDnsThread::instance()->GetCaFile().toStdString());
    request.setIsVerifyPeer(true);
    request.setIsVerifyHost(true);
    if (viaHttpDns)
        request.setConnectAddress(dnsIp.toStdString());

    std::pair<std::string, OrvaError> reply;
    bool firstSucceeded = false;
    bool ok = false;
    for (int cycle = 1; cycle <= kVdnCycles && !ok; ++cycle) {
        qDebug() << "[OrvaPlayer]" << __FUNCTION__ << "[HttpResponse]Get vdn data index:" << cycle;
        reply = GetHttpInfo(request);
        ok = succeeded(reply);
        firstSucceeded = cycle == 1 && ok;
        if (!ok && viaHttpDns) {
            // Back to the system resolver for the rest of the call.
            request.setConnectAddress(std::string());
            reply = GetHttpInfo(request);
            ok = succeeded(reply);
        }
    }
    if (ok)
        qDebug() << "[OrvaPlayer]" << __FUNCTION__ << "[HttpResponse]Get vdn data success";
    if (!firstSucceeded) {
        reply.second.setHttpDnsIpStatus(true);
        reply.second.setHttpDnsErrIpAddress(dnsIp);
    }
    return reply;
}

std::pair<std::string, std::string> ComNetTool::GetVdnAdUrl(const std::string &advertId)
{
    const std::string url = GetVdnVcmd5(VDN_ADVERT, advertId, std::string());
    if (url.empty())
        return {};
    return parseVdnAdData(GetHttpInfo(vdnRequest(url)).first);
}

std::pair<std::string, std::string> ComNetTool::parseVdnAdData(const std::string &reply)
{
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(reply));
    if (!document.isObject())
        return {};
    const QJsonObject object = document.object();
    return {object.value(QLatin1String("hls_url")).toString().toStdString(),
            object.value(QLatin1String("default_stream")).toString().toStdString()};
}

std::pair<bool, OrvaError> ComNetTool::reqTimeshiftAndLookbackVdnCopyrightInfo(int type,
                                                                            const std::string &channel,
                                                                            const std::string &startTime)
{
    const std::string url = GetVdnVcmd5(type, channel, startTime);
    qDebug() << "[OrvaPlayer]" << __FUNCTION__ << "Request copyright info, url:"
             << QString::fromStdString(LogRedact::url(url));
    std::pair<std::string, OrvaError> reply = GetHttpInfo(vdnRequest(url));
    OrvaError &error = reply.second;
    const std::string &body = reply.first;

    if (body.empty()) {
        error.setErrType(ORVA_ERR_VDN_COPYRIGHT_PARSE);
        return {false, error};
    }
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(body));
    if (!document.isObject()) {
        error.setError(ORVA_ERR_VDN_COPYRIGHT_PARSE, QString::fromStdString(body));
        return {false, error};
    }
    const QJsonObject object = document.object();
    if (!object.contains(QLatin1String("ack")) || !object.contains(QLatin1String("status"))) {
        error.setError(ORVA_ERR_VDN_VOD_ACK_STATUS, QStringLiteral("ack or status not exist"));
        return {false, error};
    }
    const QString ack = object.value(QLatin1String("ack")).toString();
    const QString statusText = object.value(QLatin1String("status")).toString();
    const int status = statusText.toInt();
    const bool yes = ack.compare(QLatin1String("yes"), Qt::CaseInsensitive) == 0;

    if (status != 1 || !yes) {
        ORVA_ERR type = ORVA_ERR_VDN_LIVE_ACK_STATUS;
        QString text = QStringLiteral("channel exception");
        if (status == 0) {
            type = ORVA_ERR_VDN_LIVE_OFFLINE;
            text = QStringLiteral("channel offline");
        } else if (status == 2) {
            type = ORVA_ERR_VDN_LIVE_NOEXIST;
            text = QStringLiteral("channel not exist");
        }
        error.setError(type, text + QStringLiteral(", status:") + statusText + QStringLiteral(", ack:") + ack);
        return {false, error};
    }
    if (!object.contains(QLatin1String("public"))) {
        error.setError(ORVA_ERR_META_PARSE_JSON, QString::fromStdString(body));
        return {false, error};
    }
    if (object.value(QLatin1String("public")).toString() != QLatin1String("1")) {
        error.setError(ORVA_ERR_META_NO_COPYRIGHT, QStringLiteral("no copyright"));
        return {false, error};
    }
    return {true, error};
}

std::string ComNetTool::GetLiveTitle(const std::string &channel)
{
    CDealHttpData data = UrlManager::instance()->getMainUrl(UrlManager::API_RAVO_EPG_CHANNEL_INFO_URL, 1);
    data.putData("serviceId", "roveda");
    data.putData("id", queryValue(channel));
    const std::string body = GetHttpInfo(data.getMainUrlAndData(), "GET", kVdnTimeout, std::string());
    QJsonObject object;
    if (body.empty() || !ComTool::getJsonObject(QString::fromStdString(body), object))
        return std::string();
    const QJsonValue info = object.value(QLatin1String("data"));
    if (!info.isObject() || !info.toObject().contains(QLatin1String("title")))
        return std::string();
    return info.toObject().value(QLatin1String("title")).toString().toStdString();
}
