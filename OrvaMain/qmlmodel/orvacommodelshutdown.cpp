// The timed shutdown of the common model. The timer never waits longer than the re-check
// limit: it reads the clock each time it fires, so times weeks ahead and changes of the
// system clock are both met.
#include "OrvaMain/qmlmodel/orvacommodel.h"

#include "Common/config/comconfig.h"
#include "OrvaMain/platform/isystemshutdown.h"

#include <QDebug>
#include <QTimer>

bool OrvaComModel::Init()
{
    if (!m_shutdownTimer) {
        m_shutdownTimer = new QTimer(this);
        m_shutdownTimer->setSingleShot(true);
        connect(m_shutdownTimer, &QTimer::timeout, this, &OrvaComModel::slotShutdownComputer);
    }
    // A time saved in an earlier run is armed again when still ahead, and cleared when past,
    // so the dialog never shows a time that nothing would act on.
    ComConfig *config = ComConfig::instance();
    const qint64 saved = config->m_shutdownTime;
    if (saved > nowSeconds())
        armShutdown(saved);
    else if (saved != 0)
        config->setShutDownTime(0);
    return true;
}

void OrvaComModel::armShutdown(qint64 shutdownTime)
{
    m_shutdownTime = shutdownTime;
    scheduleShutdownCheck();
}

void OrvaComModel::scheduleShutdownCheck()
{
    if (!m_shutdownTimer)
        return;
    const qint64 remainingMs = m_shutdownTime * 1000 - m_clock();
    m_shutdownTimer->start(static_cast<int>(qBound<qint64>(0, remainingMs, m_shutdownRecheckMs)));
}

void OrvaComModel::reqGetSystemTimeShutDownData()
{
    const qint64 saved = ComConfig::instance()->m_shutdownTime;
    const qint64 now = nowSeconds();
    if (saved > now)
        emit sigGetSystemTimeShutDownData(true, saved);
    else
        emit sigGetSystemTimeShutDownData(false, now + 3600);
}

bool OrvaComModel::reqSaveSystemTimeShutDownData(bool isTrigger, qlonglong shutDownTime)
{
    const qint64 delta = shutDownTime - nowSeconds();
    if (m_shutdownTimer)
        m_shutdownTimer->stop();
    if (isTrigger && delta <= 0) {
        qDebug().noquote() << QStringLiteral("reqSaveSystemTimeShutDownData failed ,nTime = %1").arg(delta);
        // The timer is stopped, so an earlier time no longer stays saved as if armed.
        m_shutdownTime = 0;
        if (ComConfig::instance()->m_shutdownTime != 0)
            ComConfig::instance()->setShutDownTime(0);
        emit sigShutDownSettingWarnginDialog();
        return false;
    }
    ComConfig::instance()->setShutDownTime(isTrigger ? shutDownTime : 0);
    qDebug().noquote() << QStringLiteral("Run reqSaveSystemTimeShutDownData ,nTime = %1").arg(delta);
    m_shutdownTime = 0;
    if (isTrigger)
        armShutdown(shutDownTime);
    return true;
}

void OrvaComModel::slotShutdownComputer()
{
    if (m_shutdownTimer)
        m_shutdownTimer->stop();
    if (m_shutdownTime == 0)
        return;
    if (m_clock() < m_shutdownTime * 1000) {
        scheduleShutdownCheck();
        return;
    }
    m_shutdownTime = 0;
    emit sigShowShutDownComputerDialog();
}

void OrvaComModel::slotShutDownSettingWarning()
{
    emit sigShutDownSettingWarnginDialog();
}

void OrvaComModel::shutDownComputer()
{
    if (m_systemShutdown)
        m_systemShutdown->powerOff();
}
