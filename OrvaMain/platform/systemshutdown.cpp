#include "OrvaMain/platform/systemshutdown.h"

#include <QDebug>
#include <QProcess>
#include <QStringList>

void SystemShutdown::powerOff()
{
    const bool started = QProcess::startDetached(QStringLiteral("systemctl"), {QStringLiteral("poweroff")});
    qDebug() << "[OrvaMain]" << __FUNCTION__ << " line: " << __LINE__ << "systemctl poweroff started:" << started;
}
