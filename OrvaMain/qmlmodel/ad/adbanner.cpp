#include "OrvaMain/qmlmodel/ad/adbanner.h"

#include "OrvaMain/qmlmodel/commediadata.h"

#include <QDebug>

namespace {
constexpr int kLoadingMediaStatus = 11;
constexpr int kTimeoutsOnScreen = 21;
} // namespace

AdBanner::AdBanner(OrvaPlayListAdvertModel *model, QObject *parent) : AdBase(model, parent)
{
    m_adType = AD_BANNER;
}

AdBanner::~AdBanner()
{
    qDebug() << "OrvaMain Destruct" << "[" << "~AdBanner" << "]";
}

void AdBanner::CloseAd()
{
    if (m_running)
        StopMonitor();
}

void AdBanner::slotSetAdvertData(const std::string &text)
{
    QJsonObject advert;
    if (!readImageAdvert(text, advert))
        return;
    if (advert.contains(QLatin1String("events")))
        StartMonitor();
    if (!advert.contains(QLatin1String("bannerurl")))
        return;
    const QString display = imageDisplayText(advert, "bannertype", "bannerurl");
    if (!display.isEmpty() && m_mediaData)
        m_mediaData->setBannerData(display);
}

void AdBanner::slotPlayerStatusChanged(int nStatus, QString)
{
    if (nStatus == kLoadingMediaStatus && m_mediaData)
        m_mediaData->setBannerData(QString());
}

void AdBanner::slotTimeout()
{
    if (++m_timeoutCount > kTimeoutsOnScreen)
        StopMonitor();
}
