/*
 * Shows the pop-up's picture through the media data model and runs its reports from ShowAd until
 * the view is hidden or closed, both of which end in slotHiddenView. A separate one-minute timer
 * has its own slot, which asks the model for the next pop-up advert.
 */
#include "OrvaMain/qmlmodel/ad/adpop.h"

#include "OrvaMain/qmlmodel/commediadata.h"
#include "OrvaMain/qmlmodel/orvaplaylistadvertmodel.h"

#include <QDebug>
#include <QTimer>

AdPop::AdPop(OrvaPlayListAdvertModel *model, QObject *parent) : AdBase(model, parent), m_timer(new QTimer(this))
{
    m_adType = AD_POP;
    m_timer->setInterval(60000);
    connect(m_timer, &QTimer::timeout, this, &AdPop::slotTimeout);
}

AdPop::~AdPop()
{
    qDebug() << "OrvaMain Destruct" << "[" << "~AdPop" << "]";
}

void AdPop::ShowAd()
{
    StartMonitor();
}

void AdPop::HiddenAd()
{
    slotHiddenView();
}

void AdPop::CloseAd()
{
    slotHiddenView();
}

void AdPop::slotHiddenView()
{
    StopMonitor();
}

void AdPop::slotSetAdvertData(const std::string &text)
{
    QJsonObject advert;
    if (!readImageAdvert(text, advert))
        return;
    const QString display = imageDisplayText(advert, "type", "url");
    // Without a usable picture the model's pop-up data stays as it was, although the plan is
    // already replaced.
    if (!display.isEmpty() && m_mediaData)
        m_mediaData->setPopData(display);
}

void AdPop::slotTimeout()
{
    // A QTimer repeats by default; stopping it here makes each start give one request.
    m_timer->stop();
    if (m_model)
        m_model->reqPopAdInfo();
}
