/*
 * Hands the corner picture to the media data model as display text and ties the report monitor to
 * its visibility: ShowAd starts the reports, CloseAd stops them. A new text replaces the plan and
 * vendor before its picture is looked at.
 */
#include "OrvaMain/qmlmodel/ad/adcorner.h"

#include "OrvaMain/qmlmodel/commediadata.h"

#include <QDebug>

namespace {
constexpr int kLoadingMediaStatus = 11;
} // namespace

AdCorner::AdCorner(OrvaPlayListAdvertModel *model, QObject *parent) : AdBase(model, parent)
{
    m_adType = AD_CORNER;
}

AdCorner::~AdCorner()
{
    qDebug() << "OrvaMain Destruct" << "[" << "~AdCorner" << "]";
}

void AdCorner::ShowAd()
{
    StartMonitor();
}

void AdCorner::CloseAd()
{
    m_active = false;
    StopMonitor();
}

void AdCorner::slotSetAdvertData(const std::string &text)
{
    QJsonObject advert;
    if (!readImageAdvert(text, advert))
        return;
    if (!advert.contains(QLatin1String("cornerurl")))
        return;
    // An empty display text is not passed on, so the corner keeps what it had.
    const QString display = imageDisplayText(advert, "cornertype", "cornerurl");
    if (!display.isEmpty() && m_mediaData)
        m_mediaData->setCornerData(display);
}

void AdCorner::slotPlayerStatusChanged(int nStatus, QString)
{
    // A null string blanks the corner when this status arrives; the plan and the monitor are left
    // alone.
    if (nStatus == kLoadingMediaStatus && m_mediaData)
        m_mediaData->setCornerData(QString());
}
