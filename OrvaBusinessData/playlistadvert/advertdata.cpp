#include "OrvaBusinessData/playlistadvert/advertdata.h"

#include "Common/base/comcode.h"
#include "Common/base/swallowed.h"
#include "Common/config/comconfig.h"
#include "Common/config/comserverconfig.h"
#include "Common/nettool/comnettool.h"
#include "Common/toolkit/comtool.h"

#include <Poco/JSON/Object.h>
#include <Poco/JSON/Parser.h>
#include <QDebug>
#include <QJsonDocument>
#include <QNetworkRequest>
#include <exception>

namespace {

void replaceAll(std::string &text, const std::string &from, const std::string &to)
{
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

std::string textMember(const QJsonObject &object, const char *name)
{
    return object.value(QLatin1String(name)).toString().toStdString();
}

} // namespace

AdvertData::AdvertData(QObject *parent)
    : QObject(parent), m_cookies(std::make_unique<AdCookieJar>())
{
    // Cookies gathered earlier in this run (or kept from the last) seed the store; only the
    // scoped form carries a domain, so an old "name=value;" text seeds nothing.
    const QByteArray kept = ComConfig::instance()->getAdCookie().toUtf8();
    QList<QNetworkCookie> seeded;
    for (const QNetworkCookie &cookie : QNetworkCookie::parseCookies(kept)) {
        if (!cookie.domain().isEmpty() && !cookie.value().isEmpty())
            seeded.append(cookie);
    }
    m_cookies->setAllCookies(seeded);
    m_adInterfaceUrl = ComServerConfig::instance()->getAdInfaceUrl().toStdString();
}

AdvertData::~AdvertData()
{
    qDebug() << "OrvaBusinessData Destruct" << "[" << "~AdvertData" << "]";
}

AdvertData::Context AdvertData::context() const
{
    std::lock_guard<std::mutex> lock(m_stateMutex);
    return m_context;
}

std::string AdvertData::slotTable() const
{
    std::lock_guard<std::mutex> lock(m_stateMutex);
    return m_globalAdConfig;
}

bool AdvertData::getListDataInfo(const std::string &description)
{
    Context next;
    bool parsed = false;
    try {
        QJsonObject object;
        parsed = ComTool::getJsonObject(QString::fromStdString(description), object);
        if (parsed) {
            next.videoType = object.value(QLatin1String("videoType")).toInt(0);
            next.fcParam = textMember(object, "fc");
            next.scParam = textMember(object, "sc");
            next.catalogId = textMember(object, "adid");
            if (next.videoType == 0)
                next.channelId = textMember(object, "videoId");
            if (next.videoType == 2) {
                next.videoSetId = textMember(object, "videoVsid");
                if (next.videoSetId.find("http://") != std::string::npos
                    || next.videoSetId.find("https://") != std::string::npos)
                    next.videoSetId = ComCode::getMd5(next.videoSetId);
                next.videoId = textMember(object, "videoId");
            }
            next.paymentUser = object.value(QLatin1String("bPaymentUser")).toBool(false);
        }
    } catch (...) {
        logSwallowed("AdvertData::getListDataInfo");
        parsed = true;
    }
    std::lock_guard<std::mutex> lock(m_stateMutex);
    next.videoLength = m_context.videoLength;
    if (!parsed) {
        next.videoType = m_context.videoType;
        next.paymentUser = m_context.paymentUser;
    }
    m_context = next;
    return parsed;
}

std::string AdvertData::getAdvertInface()
{
    qDebug() << "[OrvaBusinessdata]" << __FUNCTION__ << " line: " << __LINE__
             << "[HttpSend]Global advert request." << m_adInterfaceUrl.c_str();
    const std::string reply = ComNetTool::GetHttpInfo(m_adInterfaceUrl, "GET", m_timeout, std::string());
    try {
        Poco::JSON::Parser parser;
        Poco::JSON::Object::Ptr object = parser.parse(reply).extract<Poco::JSON::Object::Ptr>();
        if (!object || !object->has("orva_pc"))
            return std::string();
        std::ostringstream out;
        Poco::Dynamic::Var value = object->get("orva_pc");
        if (value.type() == typeid(Poco::JSON::Object::Ptr)) {
            value.extract<Poco::JSON::Object::Ptr>()->stringify(out, 4);
            return out.str();
        }
        return value.toString();
    } catch (...) {
        logSwallowed("AdvertData::getAdvertInface");
    }
    return std::string();
}

std::string AdvertData::slotTableFor(bool (*stale)(const std::string &))
{
    {
        std::lock_guard<std::mutex> lock(m_stateMutex);
        if (!stale(m_globalAdConfig) || std::chrono::steady_clock::now() < m_slotTableRetryAt)
            return m_globalAdConfig;
    }
    // Fetched with no lock held; the newest answer wins.
    const std::string table = getAdvertInface();
    std::lock_guard<std::mutex> lock(m_stateMutex);
    m_globalAdConfig = table;
    m_slotTableRetryAt = table.empty() ? std::chrono::steady_clock::now() + m_slotTableRetryAfter
                                       : std::chrono::steady_clock::time_point();
    return table;
}

void AdvertData::setSlotTableRetryAfter(std::chrono::milliseconds wait)
{
    std::lock_guard<std::mutex> lock(m_stateMutex);
    m_slotTableRetryAfter = wait;
    m_slotTableRetryAt = std::chrono::steady_clock::time_point();
}

std::string AdvertData::userDigest()
{
    {
        std::lock_guard<std::mutex> lock(m_stateMutex);
        if (!m_userDigest.empty())
            return m_userDigest;
    }
    const std::string digest = ComCode::getMd5(ComNetTool::GetMacAddress());
    std::lock_guard<std::mutex> lock(m_stateMutex);
    m_userDigest = digest;
    return digest;
}

std::string AdvertData::completeUrl(std::string url, const Context &context)
{
    // Ids go into the address encoded, so none can add parameters of its own.
    if (context.videoType == 0) {
        replaceAll(url, "{channel}", ComCode::urlEncode(context.channelId));
    } else if (context.videoType == 2) {
        replaceAll(url, "{catalog}", ComCode::urlEncode(context.catalogId));
        replaceAll(url, "{videosetid}", ComCode::urlEncode(context.videoSetId));
        replaceAll(url, "{videoid}", ComCode::urlEncode(context.videoId));
        replaceAll(url, "{duration}", std::to_string(context.videoLength));
    }
    replaceAll(url, "{ud}", userDigest());
    if (context.videoType == 2)
        url += "&_fc=" + ComCode::urlEncode(context.fcParam) + "&_sc=" + ComCode::urlEncode(context.scParam);
    return url;
}

void AdvertData::getAdHttpUrl(std::string &url)
{
    url = completeUrl(url, context());
}

std::string AdvertData::getAdJsonObject(const std::string &label, std::string url, int)
{
    if (url.empty())
        return std::string();
    const std::string body = requestWithCookies(url, std::string(), false);
    if (body.empty())
        return std::string();
    return label == "adPlayList" ? ComCode::urlEncode(body) : body;
}

bool AdvertData::isJsonSyntax(const std::string &text)
{
    QJsonParseError error;
    QJsonDocument::fromJson(QByteArray::fromStdString(text), &error);
    return error.error == QJsonParseError::NoError;
}
