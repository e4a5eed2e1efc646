// Device and installation identity: MAC address, local address, installation UUID, the
// service's signing constants and the logged-in user's id.
#include "Common/nettool/comnettool.h"

#include "Common/base/comfile.h"
#include "Common/config/comconfig.h"
#include "Common/config/comsettingsstore.h"
#include "Common/net/comversioninfo.h"
#include "Common/nettool/macaddress.h"
#include "Common/toolkit/comtool.h"

#include <QDebug>
#include <QHostAddress>
#include <QJsonObject>
#include <QNetworkInterface>
#include <QUuid>
#include <mutex>

namespace {

// Filled once by the first successful lookup, then read without locking.
std::mutex g_macLock;
std::atomic<bool> g_macKnown{false};
std::string g_mac;

QList<MacCandidate> systemInterfaces()
{
    QList<MacCandidate> candidates;
    const QList<QNetworkInterface> interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface &item : interfaces) {
        candidates.append({item.flags().testFlag(QNetworkInterface::IsLoopBack)
                               || item.type() == QNetworkInterface::Loopback,
                           item.hardwareAddress()});
    }
    return candidates;
}

// Reads or creates the installation UUID; empty when there is no user-data folder.
QString installationUuid(bool create)
{
    const QString folder = ComConfig::instance()->getUserDataDir();
    if (folder.isEmpty())
        return QString();
    ComSettingsStore store(folder + setting::fileName(setting::Uuid.file));
    QString uuid = setting::read(store, setting::Uuid);
    if (uuid.isEmpty() && create) {
        uuid = QUuid::createUuid().toString(QUuid::WithoutBraces);
        store.put(setting::Uuid, uuid);
    }
    return uuid;
}

} // namespace

std::string pickMacAddress(const QList<MacCandidate> &interfaces)
{
    for (const MacCandidate &item : interfaces) {
        if (item.loopback)
            continue;
        const QStringList bytes = item.hardwareAddress.split(QLatin1Char(':'));
        if (bytes.size() != 6)
            continue;
        bool allZero = true;
        bool wellFormed = true;
        for (const QString &byte : bytes) {
            bool ok = false;
            const uint value = byte.toUInt(&ok, 16);
            wellFormed = wellFormed && ok && byte.size() == 2;
            allZero = allZero && value == 0;
        }
        if (wellFormed && !allZero)
            return item.hardwareAddress.toLower().toStdString();
    }
    return std::string();
}

std::string ComNetTool::GetMacAddress()
{
    if (g_macKnown.load(std::memory_order_acquire))
        return g_mac;
    std::lock_guard<std::mutex> lock(g_macLock);
    if (g_macKnown.load(std::memory_order_relaxed))
        return g_mac;
    const std::string mac = pickMacAddress(systemInterfaces());
    if (mac.empty()) {
        // Nothing cached: a later call looks again.
        qDebug() << "[OrvaCommon]" << __FUNCTION__ << "line:" << __LINE__
                 << "no hardware address found";
        return std::string();
    }
    g_mac = mac;
    g_macKnown.store(true, std::memory_order_release);
    return g_mac;
}

std::string ComNetTool::GetLocalIP()
{
    const QList<QHostAddress> addresses = QNetworkInterface::allAddresses();
    for (const QHostAddress &address : addresses) {
        if (address.protocol() == QAbstractSocket::IPv4Protocol)
            return address.toString().toStdString();
    }
    return std::string();
}

std::string ComNetTool::GetOrvaFileVersion()
{
    return ComVersionInfo::instance()->getOrvaFileVersion().toStdString();
}

std::string ComNetTool::GetOrvaAppKey()
{
    return ComConfig::instance()->getServiceAppKey().toStdString();
}

std::string ComNetTool::GetOrvaClientID()
{
    return ComConfig::instance()->getServiceClientId().toStdString();
}

std::string ComNetTool::GetOrvaSignature(const std::string &text)
{
    return text;
}

std::string ComNetTool::GetOrvaUUID()
{
    return installationUuid(true).toStdString();
}

bool ComNetTool::SetOrvaUUID()
{
    if (ComConfig::instance()->getUserDataDir().isEmpty())
        return false;
    installationUuid(true);
    return true;
}

std::string ComNetTool::GetOrvaApiSign()
{
    std::string uuid = GetOrvaUUID();
    if (uuid.size() < 5) {
        SetOrvaUUID();
        uuid = GetOrvaUUID();
    }
    return uuid + "," + GetOrvaFileVersion() + "," + GetCurrentTimeStr();
}

std::string ComNetTool::GetUserId()
{
    const QString path = ComConfig::instance()->getUserDataDir() + QStringLiteral("userdata.txt");
    QJsonObject record;
    if (!ComTool::getJsonObject(ComFile::getFileContent(path, true), record))
        return std::string();
    if (!record.contains(QLatin1String("userId")) || !record.contains(QLatin1String("currentStatus")))
        return std::string();
    if (record.value(QLatin1String("currentStatus")) != QJsonValue(true))
        return std::string();
    const QJsonValue id = record.value(QLatin1String("userId"));
    // The account code writes the id as text; a number is still an id.
    if (id.isDouble())
        return QString::number(static_cast<qint64>(id.toDouble())).toStdString();
    return id.toString().toStdString();
}
