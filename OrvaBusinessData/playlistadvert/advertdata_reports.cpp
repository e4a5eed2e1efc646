#include "OrvaBusinessData/playlistadvert/advertdata.h"

#include "Common/config/comconfig.h"
#include "Common/config/comserverconfig.h"
#include "Common/config/urlhosts.h"
#include "Common/config/urlmanager.h"
#include "Common/nettool/comnettool.h"
#include "Common/nettool/logredact.h"

#include <Poco/JSON/Object.h>
#include <Poco/JSON/Parser.h>
#include <QDebug>
#include <QFile>
#include <QHostAddress>
#include <QImageReader>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkRequest>
#include <cstdio>

namespace {

std::string parameter(const InputMessage &message, const char *key)
{
    if (!message.params.contains(key))
        return std::string();
    return message.params[key].toString();
}

bool isLocalAddress(const QHostAddress &address)
{
    bool mapped = false;
    const quint32 v4 = address.toIPv4Address(&mapped);
    if (mapped) {
        const QHostAddress plain(v4);
        if (plain.isInSubnet(QHostAddress(QStringLiteral("10.0.0.0")), 8)
            || plain.isInSubnet(QHostAddress(QStringLiteral("172.16.0.0")), 12)
            || plain.isInSubnet(QHostAddress(QStringLiteral("192.168.0.0")), 16)
            || plain.isInSubnet(QHostAddress(QStringLiteral("100.64.0.0")), 10)
            || plain.isInSubnet(QHostAddress(QStringLiteral("169.254.0.0")), 16)
            || plain.isInSubnet(QHostAddress(QStringLiteral("0.0.0.0")), 8))
            return true;
        return plain.isLoopback() || plain.isMulticast();
    }
    return address.isLoopback() || address.isMulticast() || address == QHostAddress::AnyIPv6
           || address.isInSubnet(QHostAddress(QStringLiteral("fc00::")), 7)
           || address.isInSubnet(QHostAddress(QStringLiteral("fe80::")), 10);
}

bool isConfiguredHost(const QString &host, int port)
{
    for (const QString &name : UrlHosts::names()) {
        const QUrl configured(QStringLiteral("http://") + UrlHosts::value(name));
        if (!configured.isValid() || configured.host().isEmpty())
            continue;
        if (configured.host().compare(host, Qt::CaseInsensitive) == 0
            && (configured.port() == -1 || configured.port() == port))
            return true;
    }
    return false;
}

bool refuseReport(const std::string &url)
{
    if (AdvertData::isReportAddressAllowed(QUrl(QString::fromStdString(url))))
        return false;
    qDebug() << "[OrvaBusinessdata]" << "refuseReport" << " line: " << __LINE__ << "Advert report address refused:"
             << LogRedact::url(url).c_str();
    return true;
}

} // namespace

bool AdvertData::isReportAddressAllowed(const QUrl &address)
{
    const QString scheme = address.scheme().toLower();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
        return false;
    if (address.toEncoded().size() > kMaxReportAddressBytes)
        return false;
    QString host = address.host().toLower();
    // "localhost." is localhost: the root's dot names no other host.
    while (host.endsWith(QLatin1Char('.')))
        host.chop(1);
    if (host.isEmpty())
        return false;
    if (isConfiguredHost(host, address.port(scheme == QLatin1String("https") ? 443 : 80)))
        return true;
    if (host == QLatin1String("localhost") || host.endsWith(QLatin1String(".localhost")))
        return false;
    QHostAddress literal;
    // Names are not resolved: only literal addresses are judged by their range.
    if (literal.setAddress(host))
        return !isLocalAddress(literal);
    return true;
}

void AdvertData::sendAdMonitorData(InputMessage &message, CommandResult &)
{
    const std::string text = parameter(message, "requestmonitoraddata");
    if (text.empty())
        return;
    Poco::JSON::Parser parser;
    const Poco::JSON::Object::Ptr report = parser.parse(text).extract<Poco::JSON::Object::Ptr>();
    const std::string userAgent = report->get("UserAgent").toString();
    const std::string url = report->get("url").toString();
    if (refuseReport(url))
        return;
    requestWithCookies(url, userAgent, true);
}

void AdvertData::sendAdMasterMonitorData(InputMessage &message, CommandResult &)
{
    const std::string url = parameter(message, "requestmonitoradmasterdata");
    if (url.empty() || refuseReport(url))
        return;
    QNetworkRequest request(QUrl(QString::fromStdString(url), QUrl::TolerantMode));
    QList<QNetworkCookie> ignored;
    ComNetTool::GetHttpInfo(request, ignored, std::string(), true, m_timeout,
                            ComNetTool::HopCheck(&AdvertData::isReportAddressAllowed));
}

bool AdvertData::saveCmsImg()
{
    const std::string service =
        UrlManager::instance()->getMainUrl(UrlManager::CMS_LOADING_URL, 1).getMainUrlAndData();
    const std::string reply = ComNetTool::GetHttpInfo(service, "GET", m_timeout, std::string());
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(reply), &error);
    if (error.error != QJsonParseError::NoError || !document.object().contains(QLatin1String("data")))
        return false;
    const QJsonArray data = document.object().value(QLatin1String("data")).toArray();
    if (data.isEmpty())
        return true;
    std::string picture = data.at(0).toObject().value(QLatin1String("url")).toString().toStdString();
    if (ComServerConfig::instance()->get_pic_use_https() && picture.rfind("http://", 0) == 0)
        picture = "https://" + picture.substr(7);
    if (picture.empty())
        return true;

    // The cached picture is replaced only by a complete, readable one.
    const QString target = ComConfig::instance()->getUserDataDir() + QStringLiteral("startpage.jpg");
    const QString part = target + QStringLiteral(".part");
    const bool saved = ComNetTool::SaveNetImage(picture, part.toStdString());
    if (saved && QImageReader(part).canRead()
        && std::rename(QFile::encodeName(part).constData(), QFile::encodeName(target).constData()) == 0)
        return true;
    QFile::remove(part);
    return true;
}
