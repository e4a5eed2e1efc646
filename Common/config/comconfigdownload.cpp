// The download folder and the download settings of ComConfig.
#include "Common/config/comconfig.h"

#include "Common/base/comfile.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStorageInfo>

namespace {

// Free space a root needs before it is proposed for downloads.
constexpr qint64 kMinFreeBytes = 2097152000LL;

} // namespace

QString &ComConfig::getMacDownloadDir()
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    if (!m_downloadDir.isEmpty())
        return m_downloadDir;
    m_downloadDir = getUserDataDir() + QStringLiteral("download/");
    if (!QDir(m_downloadDir).exists() && !QDir().mkpath(m_downloadDir))
        m_downloadDir.clear();
    return m_downloadDir;
}

QString ComConfig::getUserDownloadDir()
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    return getMacDownloadDir();
}

QString ComConfig::defaultDownloadDirFor(const QList<DownloadRootInfo> &roots, const QString &home)
{
    // The first root (the system drive where there are several) is never proposed.
    for (int i = roots.size() - 1; i >= 1; --i) {
        const DownloadRootInfo &root = roots.at(i);
        if (!root.writable || !root.readable || root.bytesFree < kMinFreeBytes)
            continue;
        QDir dir(root.path);
        if (!dir.exists(QStringLiteral("Ravo")) && !dir.mkdir(QStringLiteral("Ravo")))
            continue;
        return root.path + QStringLiteral("Ravo/Download");
    }
    return home + QStringLiteral("/Documents/Ravo/Download");
}

QString ComConfig::getUserDefaultDownloadDir()
{
    QList<DownloadRootInfo> roots;
    const QFileInfoList drives = QDir::drives();
    for (const QFileInfo &drive : drives) {
        DownloadRootInfo info;
        info.path = drive.absoluteFilePath();
        if (!info.path.endsWith(QLatin1Char('/')))
            info.path += QLatin1Char('/');
        info.readable = drive.isReadable();
        info.writable = drive.isWritable();
        info.bytesFree = QStorageInfo(info.path).bytesAvailable();
        roots << info;
    }
    // There is no USERPROFILE here: the folder goes under the user's home, never the root.
    QString home = QString::fromLocal8Bit(qgetenv("USERPROFILE"));
    if (home.isEmpty())
        home = QString::fromLocal8Bit(qgetenv("HOME"));
    if (home.isEmpty())
        home = QDir::homePath();
    return defaultDownloadDirFor(roots, home);
}

std::string ComConfig::getDownloadSetParam()
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    const QString path = getUserDataDir() + QStringLiteral("/downloadparaminit.txt");
    const QString stored = ComFile::getFileContent(path, false);
    if (!stored.isEmpty())
        return stored.toStdString();

    QJsonObject defaults;
    defaults.insert(QStringLiteral("downloadPath"), getUserDefaultDownloadDir());
    defaults.insert(QStringLiteral("isAutoDownload"), false);
    defaults.insert(QStringLiteral("isAutoShutdown"), false);
    defaults.insert(QStringLiteral("isDownOkNotTip"), false);
    defaults.insert(QStringLiteral("isHdResource"), true);
    defaults.insert(QStringLiteral("maxDownloadCount"), 1);
    const QString text = QString::fromUtf8(QJsonDocument(defaults).toJson(QJsonDocument::Compact));
    ComFile::writeContent(path, text, false);
    return text.toStdString();
}

bool ComConfig::IsDiskWriteable(const std::string &)
{
    return true;
}
