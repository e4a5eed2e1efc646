/*
 * Wraps a QTimer so that its timeouts can also be given by hand. The shared mode flag is copied
 * into each ticker when it is made, so changing it later does not affect existing tickers.
 */
#include "OrvaMain/qmlmodel/ad/adticker.h"

namespace {

bool &manualMode()
{
    static bool manual = false;
    return manual;
}

} // namespace

AdTicker::AdTicker(int intervalMs, QObject *parent) : QObject(parent), m_manual(manualMode())
{
    m_timer.setInterval(intervalMs);
    connect(&m_timer, &QTimer::timeout, this, &AdTicker::timeout);
}

void AdTicker::start()
{
    m_active = true;
    if (!m_manual)
        m_timer.start();
}

void AdTicker::start(int intervalMs)
{
    m_timer.setInterval(intervalMs);
    start();
}

void AdTicker::stop()
{
    m_active = false;
    m_timer.stop();
}

bool AdTicker::isActive() const
{
    // In manual mode the QTimer never runs, so only the kept flag can answer.
    return m_manual ? m_active : m_timer.isActive();
}

void AdTicker::tick()
{
    if (isActive())
        emit timeout();
}

void AdTicker::setManual(bool manual)
{
    manualMode() = manual;
}
