#pragma once

#include <string>

namespace devservice {

class Service;

// Points a client's user-data folder at this emulator: its settings file and a cached main
// configuration, so that its first start needs no download over TLS.
class Seeder
{
public:
    static constexpr const char *kHostNames[] = {
        "account_host", "analytics_host", "client_host", "content_api_host", "client_legacy_host",
        "app_site_host", "portal_host", "vip_api_host", "subscription_host", "media_account_host",
        "favorites_host", "account_legacy_host", "passport_host", "comment_host", "like_host",
        "feedback_host", "download_host", "vdn_live_host", "vdn_vod_host", "image_host",
        "usercenter_api_host", "account_site_host", "help_host", "weibo_api_host", "app_api_host",
        "portal_legacy_host", "live_site_host", "time_host", "search_suggest_host", "qzone_share_host",
        "qq_weibo_share_host", "weibo_share_host", "screenshot_host", "usercenter_test_host", "ip_city_host",
        "epg_host", "history_host", "comment_reply_host", "sports_site_host", "sports_api_host",
        "app_download_host", "live_api_host"};

    explicit Seeder(const Service &service) : m_service(service) {}
    // Throws std::runtime_error naming the file that could not be written.
    void seed(const std::string &userDataDir) const;

    // Writes a file whole with mode 0600 through a temporary file in the same folder.
    static void writePrivate(const std::string &path, const std::string &content);

private:
    const Service &m_service;
};

} // namespace devservice
