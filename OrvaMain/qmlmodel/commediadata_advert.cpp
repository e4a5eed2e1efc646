// The player page's advert state and the start page's state (loading picture, start-page
// advert and its impression table).
#include "Common/config/comconfig.h"
#include "Common/config/comserverconfig.h"
#include "Common/config/urlmanager.h"
#include "OrvaMain/qmlmodel/cmspicturelookup.h"
#include "OrvaMain/qmlmodel/commediadata.h"

#include <QDebug>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>
#include <QQuickWebEngineProfile>
#include <memory>

namespace {

const char kFallbackUserAgent[] =
    "Mozilla/5.0 (Windows NT 6.1; WOW64) AppleWebKit/538.1 (KHTML, like Gecko) Orva Safari/538.1";

std::function<QString()> &userAgentSource()
{
    static std::function<QString()> source;
    return source;
}

// The web engine's own user agent, read once: a profile costs a browser context.
QString webEngineUserAgent()
{
    static const QString agent = [] {
        std::unique_ptr<QQuickWebEngineProfile> profile(new QQuickWebEngineProfile());
        return profile->httpUserAgent();
    }();
    return agent;
}

QString cachedPicturePath()
{
    return ComConfig::instance()->getUserDataDir() + QStringLiteral("startpage.jpg");
}

} // namespace

void ComMediaData::setPopData(QString data)
{
    m_popData = data;
    emit sigPopDataChanged(data);
}

void ComMediaData::setBannerData(QString data)
{
    m_bannerData = data;
    emit sigBannerDataChanged(data);
}

void ComMediaData::setCornerData(QString data)
{
    m_cornerData = data;
    emit sigCornerDataChanged(data);
}

void ComMediaData::setPlayListBannerData(QString data)
{
    m_playListBannerData = data;
    emit sigPlayListBannerDataChanged(data);
}

void ComMediaData::setPauseData(QString data)
{
    m_pauseData = data;
    qDebug() << "[OrvaMain]" << __FUNCTION__ << "line:" << __LINE__ << data;
    if (!data.isEmpty())
        emit sigPauseDataChanged(data);
}

void ComMediaData::setTextOneClickUrl(QString text, QString url)
{
    m_textOneClickUrl = url;
    emit sigTextOneClickUrlChanged(text, url);
}

void ComMediaData::setTextTwoClickUrl(QString text, QString url)
{
    m_textTwoClickUrl = url;
    emit sigTextTwoClickUrlChanged(text, url);
}

void ComMediaData::setCurrentAdTime(qlonglong elapsedMs)
{
    const qlonglong elapsed = elapsedMs / 1000;
    m_remainAdTime = static_cast<int>(m_adDuration);
    if (m_adDuration < elapsed)
        return;
    m_remainAdTime = static_cast<int>(m_adDuration - elapsed);
    emit sigCurrentAdTimeChanged(m_remainAdTime);
}

void ComMediaData::setPasterAdData(const std::vector<PasterAdvert> &adverts)
{
    m_pasterAdverts = adverts;
}

void ComMediaData::parsePasterAdvertData(const std::vector<OrvaMediaSlice> &slices, int seconds, bool hasSlices)
{
    if (!m_mediaPlayerData)
        return;
    m_mediaPlayerData->hasPasterAd = hasSlices;
    m_adDuration = seconds;
    m_mediaPlayerData->pasterSlices = slices;
}

QString ComMediaData::getPasterClickUrl()
{
    // The adverts play in list order, so the one on screen is the first, counted from the
    // end, whose tail covers the remaining time.
    qint64 tail = 0;
    for (auto advert = m_pasterAdverts.rbegin(); advert != m_pasterAdverts.rend(); ++advert) {
        tail += advert->duration;
        if (tail >= m_remainAdTime) {
            m_pasterClickUrl = QString::fromStdString(advert->clickUrl);
            break;
        }
    }
    return m_pasterClickUrl;
}

void ComMediaData::clearPasterAd()
{
    if (m_mediaPlayerData)
        m_mediaPlayerData->pasterSlices.clear();
}

void ComMediaData::setStartPageData(QString html, QString linkUrl)
{
    m_hasStartPageAd = !html.isEmpty() && ComServerConfig::instance()->getStartPageAd();
    m_startPageAdData = html;
    m_startPageClickUrl = linkUrl;
}

void ComMediaData::setHasStartPageAd(bool hasStartPageAd)
{
    m_hasStartPageAd = hasStartPageAd && ComServerConfig::instance()->getStartPageAd();
}

void ComMediaData::setHasCmsAd(bool hasCmsAd)
{
    m_hasCmsAd = hasCmsAd;
    if (hasCmsAd && !QFileInfo::exists(cachedPicturePath()))
        startCmsLookup();
}

void ComMediaData::startCmsLookup()
{
    if (m_cmsLookup)
        return;
    const QString service = UrlManager::instance()->mainUrlWithData(UrlManager::CMS_LOADING_URL);
    m_cmsLookup = std::make_unique<CmsPictureLookup>(service.toStdString());
}

QString ComMediaData::getCmsAdUrl()
{
    const QString path = cachedPicturePath();
    QString address;
    if (QFileInfo::exists(path)) {
        address = QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded);
    } else {
        startCmsLookup();
        const QString served = m_cmsLookup->finished() ? m_cmsLookup->address() : QString();
        // Without an answer yet the absent local file stands in: the view shows nothing and
        // the start page's countdown runs.
        address = served.isEmpty() ? path : served;
        if (!served.isEmpty() && ComServerConfig::instance()->get_pic_use_https()
            && address.startsWith(QLatin1String("http://")))
            address.replace(0, 7, QStringLiteral("https://"));
    }
    return QStringLiteral("imagead") + address + QChar(96);
}

QString ComMediaData::getStartPageDetail() const
{
    return ComConfig::instance()->m_adStartpageDetail;
}

void ComMediaData::SetMonitorData(QJsonArray events, QString eventType)
{
    if (events.isEmpty())
        return;
    m_monitorEventType = eventType;
    m_monitorUrls.clear();
    const bool miaozhen = eventType == QLatin1String("miaozhen");
    if (!miaozhen && eventType != QLatin1String("admaster"))
        return;
    for (const QJsonValue &value : events) {
        const QJsonObject event = value.toObject();
        if (!event.contains(QLatin1String("url")))
            continue;
        const std::string url = event.value(QLatin1String("url")).toString().toStdString();
        const QString time =
            event.contains(QLatin1String("time")) ? event.value(QLatin1String("time")).toString() : QStringLiteral("1");
        if (!miaozhen) {
            m_monitorUrls.emplace(1, url);
            return;
        }
        if (!time.isEmpty() && !url.empty())
            m_monitorUrls.emplace(time.toInt(), url);
    }
}

void ComMediaData::setUserAgentSource(std::function<QString()> source)
{
    userAgentSource() = std::move(source);
}

QString ComMediaData::getMonitorUrl(int second)
{
    // The first of the second's entries: find() may give any of them.
    const auto entry = m_monitorUrls.lower_bound(second);
    if (entry == m_monitorUrls.end() || entry->first != second)
        return QString();
    const QString url = QString::fromStdString(entry->second);
    if (m_monitorEventType == QLatin1String("admaster"))
        return url;
    if (m_monitorEventType != QLatin1String("miaozhen"))
        return QString();
    return monitorReportText(monitorUserAgent(), url);
}

QString ComMediaData::monitorUserAgent()
{
    const QString agent = userAgentSource() ? userAgentSource()() : webEngineUserAgent();
    return agent.isEmpty() ? QLatin1String(kFallbackUserAgent) : agent;
}

QString ComMediaData::monitorReportText(const QString &userAgent, const QString &url)
{
    // Written by the JSON writer so that quotes and backslashes in an address stay intact;
    // QJsonObject orders its keys, and "UserAgent" sorts before "url" as required.
    const QJsonObject report{{QStringLiteral("UserAgent"), userAgent}, {QStringLiteral("url"), url}};
    return QString::fromUtf8(QJsonDocument(report).toJson(QJsonDocument::Compact));
}

QString ComMediaData::getImgHtmlAd(QString imageUrl, QString clickUrl) const
{
    return QStringLiteral("<body style=\"background-color: rgb(38,38,38); height: 700px; width: 1300px; "
                          "overflow: hidden; margin: 0\"><a href=\"%1\" target=\"_blank\"><img src=\"%2\" "
                          "width=\"1300px\" height=\"700px\"></a><script>document.oncontextmenu = function() "
                          "{ return false; }</script></body>")
        .arg(clickUrl, imageUrl);
}
