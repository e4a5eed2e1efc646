#include "Common/config/urlhosts.h"

#include <QHash>
#include <QSettings>
#include <mutex>
#include <shared_mutex>

namespace {

struct HostDefault {
    const char *name;
    const char *host;
};

const HostDefault kDefaults[] = {
    {"account_host", "account.orva.example"},
    {"analytics_host", "analytics.orva.example"},
    {"client_host", "client.orva.example"},
    {"content_api_host", "content-api.orva.example"},
    {"client_legacy_host", "client-legacy.orva.example"},
    {"app_site_host", "app-site.orva.example"},
    {"portal_host", "portal.orva.example"},
    {"vip_api_host", "vip-api.orva.example"},
    {"subscription_host", "subscription.orva.example"},
    {"media_account_host", "media-account.orva.example"},
    {"favorites_host", "favorites.orva.example"},
    {"account_legacy_host", "account-legacy.orva.example"},
    {"passport_host", "passport.orva.example"},
    {"comment_host", "comment.orva.example"},
    {"like_host", "like.orva.example"},
    {"feedback_host", "feedback.orva.example"},
    {"download_host", "download.orva.example"},
    {"vdn_live_host", "vdn-live.orva.example"},
    {"vdn_vod_host", "vdn-vod.orva.example"},
    {"image_host", "image.orva.example"},
    {"usercenter_api_host", "usercenter-api.orva.example"},
    {"account_site_host", "account-site.orva.example"},
    {"help_host", "help.orva.example"},
    {"weibo_api_host", "weibo-api.orva.example"},
    {"app_api_host", "app-api.orva.example"},
    {"portal_legacy_host", "portal-legacy.orva.example"},
    {"live_site_host", "live-site.orva.example"},
    {"time_host", "time.orva.example"},
    {"search_suggest_host", "search-suggest.orva.example"},
    {"qzone_share_host", "qzone-share.orva.example"},
    {"qq_weibo_share_host", "qq-weibo-share.orva.example"},
    {"weibo_share_host", "weibo-share.orva.example"},
    {"screenshot_host", "screenshot.orva.example"},
    {"usercenter_test_host", "usercenter-test.orva.example"},
    {"ip_city_host", "ip-city.orva.example"},
    {"epg_host", "epg.orva.example"},
    {"history_host", "history.orva.example"},
    {"comment_reply_host", "comment-reply.orva.example"},
    {"sports_site_host", "sports-site.orva.example"},
    {"sports_api_host", "sports-api.orva.example"},
    {"app_download_host", "app-download.orva.example"},
    {"live_api_host", "live-api.orva.example"},
};

// Overrides only; a name without an entry answers its default. Read on every address
// lookup from many threads, written rarely (start-up, tests).
struct HostState {
    std::shared_mutex lock;
    QHash<QString, QString> overrides;
};

HostState &state()
{
    static HostState s;
    return s;
}

const HostDefault *findDefault(const QString &name)
{
    for (const HostDefault &d : kDefaults) {
        if (name == QLatin1String(d.name))
            return &d;
    }
    return nullptr;
}

} // namespace

QStringList UrlHosts::names()
{
    QStringList list;
    for (const HostDefault &d : kDefaults)
        list << QString::fromLatin1(d.name);
    return list;
}

bool UrlHosts::isKnown(const QString &name)
{
    return findDefault(name) != nullptr;
}

QString UrlHosts::defaultValue(const QString &name)
{
    const HostDefault *d = findDefault(name);
    return d ? QString::fromLatin1(d->host) : QString();
}

QString UrlHosts::value(const QString &name)
{
    const HostDefault *d = findDefault(name);
    if (!d)
        return QString();
    {
        std::shared_lock<std::shared_mutex> locker(state().lock);
        auto it = state().overrides.constFind(name);
        if (it != state().overrides.constEnd())
            return it.value();
    }
    return QString::fromLatin1(d->host);
}

bool UrlHosts::setValue(const QString &name, const QString &host)
{
    if (!isKnown(name))
        return false;
    std::unique_lock<std::shared_mutex> locker(state().lock);
    if (host.isEmpty())
        state().overrides.remove(name);
    else
        state().overrides.insert(name, host);
    return true;
}

int UrlHosts::loadFromSettings(const QString &iniPath)
{
    QSettings settings(iniPath, QSettings::IniFormat);
    settings.beginGroup(QStringLiteral("Hosts"));
    int taken = 0;
    for (const HostDefault &d : kDefaults) {
        const QString name = QString::fromLatin1(d.name);
        const QString host = settings.value(name).toString().trimmed();
        if (!host.isEmpty() && setValue(name, host))
            ++taken;
    }
    settings.endGroup();
    return taken;
}

void UrlHosts::resetToDefaults()
{
    std::unique_lock<std::shared_mutex> locker(state().lock);
    state().overrides.clear();
}
