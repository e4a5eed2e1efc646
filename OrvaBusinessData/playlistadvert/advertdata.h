#pragma once

#include "OrvaBusinessData/common/commandresult.h"
#include "OrvaBusinessData/common/inputmessage.h"
#include "OrvaBusinessData/common/orvabusinessdata_global.h"
#include "OrvaBusinessData/playlistadvert/iadvertfetcher.h"

#include <Poco/JSON/Array.h>
#include <QJsonObject>
#include <QList>
#include <QNetworkCookie>
#include <QNetworkCookieJar>
#include <QObject>
#include <QUrl>
#include <atomic>
#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

// The advert cookies, kept with their scope so each advert host gets only its own.
class ORVABUSINESSDATA_EXPORT AdCookieJar : public QNetworkCookieJar
{
public:
    using QNetworkCookieJar::allCookies;
    using QNetworkCookieJar::setAllCookies;
};

// Fetches adverts of every kind and sends their impression reports. The group-0 worker, the
// play request's pre-roll task and the main thread (start page) call it at the same time.
class ORVABUSINESSDATA_EXPORT AdvertData : public QObject, public IAdvertFetcher
{
public:
    // What the adverts of one media are asked for with; replaced whole per media.
    struct Context
    {
        int videoType = 0;
        std::string videoSetId;
        std::string videoId;
        std::string channelId;
        std::string catalogId;
        std::string fcParam;
        std::string scParam;
        int videoLength = 0;
        bool paymentUser = false;
    };
    using CookieMap = std::unordered_map<std::string, std::string>;

    explicit AdvertData(QObject *parent = nullptr);
    ~AdvertData() override;

    // --- shared steps (advertdata.cpp) ---
    bool getListDataInfo(const std::string &description);
    std::string getAdvertInface();
    void getAdHttpUrl(std::string &url);
    std::string getAdJsonObject(const std::string &label, std::string url, int unused);
    static bool isJsonSyntax(const std::string &text);
    Context context() const;
    std::string slotTable() const;
    // Seconds every advert request may take; tests lower it.
    void setRequestTimeout(long seconds) { m_timeout = seconds; }
    long requestTimeout() const { return m_timeout; }
    // How long a slot table that could not be fetched is not asked for again; tests shorten it.
    static constexpr std::chrono::seconds kSlotTableRetryAfter{30};
    void setSlotTableRetryAfter(std::chrono::milliseconds wait);

    // --- cookies (advertdata_cookies.cpp) ---
    // Every kept cookie as "name=value;".
    std::string getAdCookie();
    // The cookies that may go to this address, as "name=value;".
    std::string getAdCookie(const QUrl &address);
    // Keeps a reply's cookies (as the transport scoped them); empty values are skipped.
    void setAdCookie(const QList<QNetworkCookie> &cookies);
    static void setAdCookie(const std::string &text, CookieMap &map);
    static void addCookieToMap(const std::string &piece, CookieMap &map);
    static void trimSpace(std::string &text, char blank);

    // --- pre-roll (advertdata_preroll.cpp) ---
    std::string getPreAdInfo(std::string description) override;
    void setVideoLength(long seconds) override;
    void setVideoLength(const std::string &playInfo);
    std::string parseVdnAdData(QJsonObject &item);
    std::string parseVdnAdData(const std::string &item);
    void setAdCallData(int index, const std::string &item);
    std::string getPreAdvertJson();
    void clearMapData();
    std::string getAdJsonObject(const std::string &label, const Poco::JSON::Array::Ptr &items);

    // --- player-page kinds (advertdata_kinds.cpp) ---
    std::string getPauseAdInfo();
    std::string getBannerAdInfo();
    std::string getPlayListBannerAdInfo();
    std::string getIconAdInfo();
    std::string getVodTextAdInfo();
    std::string getAfterAdInfo();
    std::string getPopAdInfo();
    std::string getStartPageAdInfo() override;

    // --- reports and the loading picture (advertdata_reports.cpp) ---
    void sendAdMonitorData(InputMessage &message, CommandResult &result);
    void sendAdMasterMonitorData(InputMessage &message, CommandResult &result);
    bool saveCmsImg();
    // Whether an advert reply may make the client request this address: an absolute web
    // address of at most kMaxReportAddressBytes, not on a local or private host unless that
    // host is one of the service's own.
    static constexpr int kMaxReportAddressBytes = 2048;
    static bool isReportAddressAllowed(const QUrl &address);

private:
    enum class SlotParse { Qt, Poco };
    // The slot table, fetched first when `stale` says the cached one will not do.
    std::string slotTableFor(bool (*stale)(const std::string &));
    std::string completeUrl(std::string url, const Context &context);
    std::string userDigest();
    void publishCookies();
    std::string playerPageAdvert(const char *liveKey, const char *vodKey, const char *label,
                                 SlotParse parse, bool checkJson);
    // GET with the address's own advert cookies; reply cookies are kept.
    // An empty User-Agent leaves the transport's own; `checkHops` applies the report rule to
    // every redirect.
    std::string requestWithCookies(const std::string &url, const std::string &userAgent, bool checkHops);

    mutable std::mutex m_stateMutex; // the context, the slot table and the digest
    Context m_context;
    std::string m_adInterfaceUrl;
    std::string m_globalAdConfig;
    // Until then a stale slot table is used as it is: with no service every fetch is a name
    // look-up that the group-0 worker, and the plays queued behind it, would wait for.
    std::chrono::steady_clock::time_point m_slotTableRetryAt;
    std::chrono::milliseconds m_slotTableRetryAfter{kSlotTableRetryAfter};
    std::string m_userDigest;
    std::atomic<long> m_timeout{10};

    std::mutex m_queryMutex; // one pre-roll query at a time
    std::mutex m_adCallMutex;
    std::map<int, std::string> m_adCallMap;

    std::mutex m_cookieMutex;
    std::unique_ptr<AdCookieJar> m_cookies;
};
