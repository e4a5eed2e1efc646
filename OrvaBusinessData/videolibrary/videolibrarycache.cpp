#include "OrvaBusinessData/videolibrary/videolibrarycache.h"

#include "Common/base/comcode.h"
#include "Common/base/comfile.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>

namespace {
constexpr int kVersion = 1;
}

QString VideoLibraryCache::filePath(const QString &vid) const
{
    if (m_dir.isEmpty())
        return QString();
    if (vid.isEmpty())
        return m_dir + QStringLiteral("/index.json");
    const std::string digest = ComCode::getMd5(vid.toUtf8().toStdString());
    return m_dir + QStringLiteral("/node_") + QString::fromStdString(digest) + QStringLiteral(".json");
}

bool VideoLibraryCache::read(const QString &vid, QJsonArray &nodes) const
{
    const QString path = filePath(vid);
    if (path.isEmpty())
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll());
    if (!document.isObject())
        return false;
    const QJsonObject root = document.object();
    const QJsonValue version = root.value(QLatin1String("version"));
    const QJsonValue list = root.value(QLatin1String("list"));
    if (!version.isDouble() || version.toDouble() != kVersion || !list.isArray()
        || root.value(QLatin1String("vid")) != QJsonValue(vid))
        return false;
    nodes = list.toArray();
    return true;
}

bool VideoLibraryCache::write(const QString &vid, const QJsonArray &nodes) const
{
    const QString path = filePath(vid);
    if (path.isEmpty())
        return false;
    QJsonObject root;
    root.insert(QLatin1String("version"), kVersion);
    root.insert(QLatin1String("vid"), vid);
    root.insert(QLatin1String("list"), nodes);
    if (!QDir().mkpath(m_dir)
        || !ComFile::writeFileAtomic(path, QJsonDocument(root).toJson(QJsonDocument::Compact))) {
        qWarning() << "VideoLibraryCache" << "cannot write" << path;
        return false;
    }
    if (!vid.isEmpty())
        pruneNodeFiles();
    return true;
}

void VideoLibraryCache::pruneNodeFiles() const
{
    QFileInfoList files = QDir(m_dir).entryInfoList({QStringLiteral("node_*.json")}, QDir::Files);
    if (files.size() <= kMaxNodeFiles)
        return;
    std::sort(files.begin(), files.end(), [](const QFileInfo &a, const QFileInfo &b) {
        return a.lastModified() < b.lastModified();
    });
    for (int i = 0; i < files.size() - kMaxNodeFiles; ++i)
        QFile::remove(files.at(i).absoluteFilePath());
}
