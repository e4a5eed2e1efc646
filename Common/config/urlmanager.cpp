#include "Common/config/urlmanager.h"

#include "Common/config/comserverconfig.h"
#include "Common/config/urlhosts.h"

#include <QDebug>
#include <QMetaEnum>

UrlManager::UrlManager(QObject *parent)
    : QObject(parent)
{
}

UrlManager::~UrlManager() = default;

QString UrlManager::typeName(URL_TYPE type)
{
    const char *name = QMetaEnum::fromType<URL_TYPE>().valueToKey(type);
    return name ? QString::fromLatin1(name) : QString::number(static_cast<int>(type));
}

CDealHttpData UrlManager::getMainUrl(URL_TYPE type, int flag)
{
    const UrlRow *row = findRow(type);
    const QString key = row ? QString::fromUtf8(row->key) : QString();

    // A configured address replaces the row whole, scheme included.
    const QString configured = ComServerConfig::instance()->getUrlByConfig(key);
    if (!configured.isEmpty())
        return CDealHttpData(configured.toStdString(), flag);

    qDebug().noquote() << "logkey_player_detail" << __FUNCTION__ << "line:" << __LINE__
                       << "type = " + typeName(type);

    if (!row)
        return CDealHttpData();

    const QString host = UrlHosts::value(QString::fromLatin1(row->hostSetting));
    const QString path = QString::fromUtf8(row->path);
    QString scheme = QStringLiteral("http");
    QString replacement;
    switch (row->scheme) {
    case Scheme::Https:
        scheme = QStringLiteral("https");
        break;
    case Scheme::Rule:
        scheme = resolveProtocol(host, path, replacement, false);
        break;
    case Scheme::SecureRule:
        scheme = resolveProtocol(host, path, replacement, true);
        break;
    }

    const QString address = replacement.isEmpty()
                                ? QStringLiteral("%1://%2%3").arg(scheme, host, path)
                                : QStringLiteral("%1://%2").arg(scheme, replacement);
    return CDealHttpData(address.toStdString(), flag);
}

QString UrlManager::mainUrlWithData(URL_TYPE type)
{
    return QString::fromStdString(getMainUrl(type, 1).getMainUrlAndData());
}

QString UrlManager::getHttpProtocolType(const QString &host, const QString &path, QString &replacement)
{
    return resolveProtocol(host, path, replacement, false);
}

QString UrlManager::resolveProtocol(const QString &host, const QString &path, QString &replacement,
                                    bool secureDefault)
{
    const ComServerConfig::ProtocolLists lists = ComServerConfig::instance()->protocolLists();
    const QString http = QStringLiteral("http");
    const QString https = QStringLiteral("https");

    // Rows that carry the user's tokens stay on https unless the service says otherwise.
    QString fallback = lists.defaultHttp ? http : https;
    if (secureDefault && !lists.defaultConfigured)
        fallback = https;

    if (host.isEmpty())
        return fallback;

    const QString addressKey = host + path;
    auto it = lists.httpAddresses.constFind(addressKey);
    if (it != lists.httpAddresses.constEnd()) {
        replacement = it.value();
        return http;
    }
    it = lists.httpsAddresses.constFind(addressKey);
    if (it != lists.httpsAddresses.constEnd()) {
        replacement = it.value();
        return https;
    }
    if (lists.httpDomains.contains(host))
        return http;
    if (lists.httpsDomains.contains(host))
        return https;
    return fallback;
}

QPair<QString, QString> UrlManager::getDomainAndParam(URL_TYPE type)
{
    const UrlRow *row = findRow(type);
    if (!row)
        return {};
    return {UrlHosts::value(QString::fromLatin1(row->hostSetting)), QString::fromUtf8(row->path)};
}

std::string UrlManager::getDomainName(URL_TYPE type)
{
    const UrlRow *row = findRow(type);
    return row ? std::string(row->key) : std::string();
}

std::string UrlManager::getChildUrl(URL_TYPE type)
{
    const UrlRow *row = findRow(type);
    return row ? std::string(row->path) : std::string();
}
