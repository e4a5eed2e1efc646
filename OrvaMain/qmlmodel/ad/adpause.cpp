/*
 * Runs the reports of the pause advert from the arrival of its text until its view closes.
 * StartMonitor and the base's monitor both go through SendMonitorInfo, which looks up one second
 * in the plan and leaves the entry there, so a later start can send it again. Closing acts only
 * while the advert is active.
 */
#include "OrvaMain/qmlmodel/ad/adpause.h"

#include "OrvaMain/qmlmodel/ad/adticker.h"
#include "OrvaMain/qmlmodel/commediadata.h"
#include "OrvaMain/qmlmodel/orvaplaylistadvertmodel.h"

#include <QDebug>

AdPause::AdPause(OrvaPlayListAdvertModel *model, QObject *parent) : AdBase(model, parent)
{
    m_adType = AD_PAUSE;
}

AdPause::~AdPause()
{
    qDebug() << "OrvaMain Destruct" << "[" << "~AdPause" << "]";
}

void AdPause::StartMonitor()
{
    m_second = 1;
    // Started before the first send, because SendMonitorInfo stops the timer again when the plan
    // is empty. Second 1 is reported at once, without waiting for a timeout.
    m_monitorTimer->start();
    SendMonitorInfo(1);
}

void AdPause::SendMonitorInfo(int second)
{
    if (m_plan.empty()) {
        m_monitorTimer->stop();
        return;
    }
    const auto entry = m_plan.find(second);
    if (entry == m_plan.end())
        return;
    // multimap::find may give any entry of the second: take the first inserted.
    sendMonitorReport(m_plan.lower_bound(second)->second.url);
}

void AdPause::HiddenAd()
{
    slotHiddenView();
}

void AdPause::slotHiddenView()
{
    m_monitorTimer->stop();
    // Key -1 stands for the closing report; it is sent only if the plan holds such an entry.
    SendMonitorInfo(-1);
    m_second = 0;
    m_active = false;
}

void AdPause::CloseAd()
{
    if (m_active)
        HiddenAd();
}

void AdPause::slotSetAdvertData(const std::string &text)
{
    QJsonObject advert;
    if (!readImageAdvert(text, advert))
        return;
    if (advert.contains(QLatin1String("events")))
        StartMonitor();
    m_active = true;
    const QString display = imageDisplayText(advert, "type", "url");
    if (!display.isEmpty() && m_mediaData)
        m_mediaData->setPauseData(display);
}

void AdPause::slotReqAdInfo()
{
    if (m_model)
        m_model->reqPauseAdInfo();
}
