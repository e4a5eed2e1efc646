#include "Common/web/webbridgeguard.h"

#include "Common/config/comconfig.h"
#include "Common/config/urlhosts.h"

#include <QDebug>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QWebChannel>
#include <QWebEnginePage>
#include <QWebEngineScriptCollection>
#include <mutex>

namespace {

struct OriginRule {
    QString scheme;
    QString host;     // for a wildcard the domain without "*."
    int port = -1;
    bool subdomains = false;
};

int defaultPort(const QString &scheme)
{
    return scheme == QLatin1String("https") ? 443 : 80;
}

bool parseRule(const QString &entry, OriginRule &rule)
{
    QString text = entry.trimmed();
    const int schemeEnd = text.indexOf(QLatin1String("://"));
    if (schemeEnd <= 0)
        return false;
    rule.scheme = text.left(schemeEnd).toLower();
    if (rule.scheme != QLatin1String("http") && rule.scheme != QLatin1String("https"))
        return false;
    QString authority = text.mid(schemeEnd + 3);
    if (authority.endsWith(QLatin1Char('/')))
        authority.chop(1);
    if (authority.startsWith(QLatin1String("*."))) {
        rule.subdomains = true;
        authority = authority.mid(2);
    }
    // Whatever remains must be a bare host with an optional port: no path, user or query.
    const QUrl url(rule.scheme + QLatin1String("://") + authority, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty() || !url.path().isEmpty() || url.hasQuery()
        || !url.userInfo().isEmpty() || url.hasFragment())
        return false;
    rule.host = url.host().toLower();
    rule.port = url.port(defaultPort(rule.scheme));
    return true;
}

QList<OriginRule> parseRules(const QStringList &origins)
{
    QList<OriginRule> rules;
    for (const QString &entry : origins) {
        OriginRule rule;
        if (parseRule(entry, rule))
            rules << rule;
        else if (!entry.trimmed().isEmpty())
            qDebug() << "[OrvaCommon]" << "WebBridgeGuard" << "line:" << __LINE__
                     << "ignored origin entry:" << entry;
    }
    return rules;
}

bool matches(const OriginRule &rule, const QString &scheme, const QString &host, int port)
{
    if (rule.scheme != scheme || rule.port != port)
        return false;
    if (!rule.subdomains)
        return host == rule.host;
    return host.endsWith(QLatin1Char('.') + rule.host);
}

struct ListState {
    std::mutex mutex;
    QStringList origins;
};

ListState &listState()
{
    static ListState s;
    return s;
}

// Kept in one place with the matching above: the script gets the parsed rules, so both
// sides compare the same scheme, host and port.
const char kScriptTemplate[] = R"JS((function () {
    var rules = %1;
    function allowed() {
        if (window !== window.top)
            return false;
        var scheme = String(location.protocol).replace(/:$/, "").toLowerCase();
        if (scheme !== "http" && scheme !== "https")
            return false;
        var host = String(location.hostname).toLowerCase();
        var port = location.port ? parseInt(location.port, 10) : (scheme === "https" ? 443 : 80);
        for (var i = 0; i < rules.length; ++i) {
            var r = rules[i];
            if (r.scheme !== scheme || r.port !== port)
                continue;
            if (r.subdomains ? host.endsWith("." + r.host) : host === r.host)
                return true;
        }
        return false;
    }
    if (allowed())
        return;
    if (window.qt && typeof window.qt === "object") {
        try { delete window.qt.webChannelTransport; } catch (e) {}
        try { delete window.qt; } catch (e) {}
    }
})();)JS";

} // namespace

QStringList WebBridgeGuard::defaultOrigins()
{
    // The hosts of the service's own web pages; the protocol rule of the URL table may give
    // any of them either scheme.
    static const char *const kSiteHosts[] = {
        "client_host",      "client_legacy_host", "app_site_host", "portal_host",
        "account_host",     "account_site_host",  "passport_host", "help_host",
        "live_site_host",   "sports_site_host",   "app_download_host"};
    QStringList origins;
    for (const char *name : kSiteHosts) {
        const QString host = UrlHosts::value(QString::fromLatin1(name));
        if (host.isEmpty())
            continue;
        origins << QStringLiteral("https://") + host << QStringLiteral("http://") + host;
    }
    return origins;
}

QStringList WebBridgeGuard::allowedOrigins()
{
    {
        std::lock_guard<std::mutex> lock(listState().mutex);
        if (!listState().origins.isEmpty())
            return listState().origins;
    }
    return ComConfig::instance()->getWebBridgeOrigins();
}

void WebBridgeGuard::setAllowedOrigins(const QStringList &origins)
{
    std::lock_guard<std::mutex> lock(listState().mutex);
    listState().origins = origins;
}

bool WebBridgeGuard::isAllowed(const QUrl &pageUrl)
{
    return isAllowed(pageUrl, allowedOrigins());
}

bool WebBridgeGuard::isAllowed(const QUrl &pageUrl, const QStringList &origins)
{
    if (!pageUrl.isValid())
        return false;
    const QString scheme = pageUrl.scheme().toLower();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
        return false;
    const QString host = pageUrl.host().toLower();
    const int port = pageUrl.port(defaultPort(scheme));
    for (const OriginRule &rule : parseRules(origins)) {
        if (matches(rule, scheme, host, port))
            return true;
    }
    return false;
}

QString WebBridgeGuard::guardScriptSource()
{
    QJsonArray rules;
    for (const OriginRule &rule : parseRules(allowedOrigins())) {
        rules.append(QJsonObject{{"scheme", rule.scheme},
                                 {"host", rule.host},
                                 {"port", rule.port},
                                 {"subdomains", rule.subdomains}});
    }
    return QString::fromLatin1(kScriptTemplate)
        .arg(QString::fromUtf8(QJsonDocument(rules).toJson(QJsonDocument::Compact)));
}

QWebEngineScript WebBridgeGuard::guardScript()
{
    QWebEngineScript script;
    script.setName(QStringLiteral("orva-web-bridge-guard"));
    script.setSourceCode(guardScriptSource());
    script.setInjectionPoint(QWebEngineScript::DocumentCreation);
    script.setWorldId(QWebEngineScript::MainWorld);
    script.setRunsOnSubFrames(true);
    return script;
}

QWebChannel *WebBridgeGuard::publish(QWebEnginePage *page, QObject *bridge)
{
    const QWebEngineScript script = guardScript();
    for (const QWebEngineScript &old : page->scripts().findScripts(script.name()))
        page->scripts().remove(old);
    page->scripts().insert(script);
    auto *channel = new QWebChannel(page);
    channel->registerObject(QString::fromLatin1(kObjectId), bridge);
    page->setWebChannel(channel, QWebEngineScript::MainWorld);
    return channel;
}
