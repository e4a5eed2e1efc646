// File and folder copies of ComTool; they seed the user-data folder from the application's.
#include "Common/toolkit/comtool.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

bool ComTool::hasFile(const QString &folder, const QStringList &nameFilters)
{
    QDir dir(folder);
    if (!dir.exists())
        return false;
    // Hidden files don't count, because the filter lacks QDir::Hidden.
    return !dir.entryList(nameFilters, QDir::Files).isEmpty();
}

bool ComTool::copyFiles(const QString &sourceFolder, const QString &targetFolder,
                        const QStringList &nameFilters)
{
    QDir source(sourceFolder);
    if (!source.exists())
        return false;
    QDir target(targetFolder);
    if (!target.exists() && !QDir().mkpath(targetFolder))
        return false;
    const QStringList names =
        source.entryList(nameFilters, QDir::Files, QDir::Name | QDir::IgnoreCase);
    // QFile::copy refuses to replace an existing file, so files already in the target keep their
    // content. Single results are not looked at: true means that both folders were there.
    for (const QString &name : names)
        QFile::copy(source.filePath(name), target.filePath(name));
    return true;
}

bool ComTool::copyFileToPath(QString sourceFile, QString targetFile, bool overwrite)
{
    targetFile.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // Equal paths must end here: with overwrite set, the removal below would delete the source
    // before it could be copied.
    if (sourceFile == targetFile)
        return true;
    if (!QFile::exists(sourceFile))
        return false;
    if (overwrite && QFile::exists(targetFile))
        QFile::remove(targetFile);
    // Fails when the target still exists, as it does without overwrite, or when its folder is
    // missing.
    return QFile::copy(sourceFile, targetFile);
}

bool ComTool::copyDirectoryFiles(const QString &sourceFolder, const QString &targetFolder,
                                 bool overwrite, const std::string &leaveOutSuffix)
{
    QDir source(sourceFolder);
    QDir target(targetFolder);
    // Creates the last level only, so the parent folder has to exist.
    if (!target.exists() && !target.mkdir(target.absolutePath()))
        return false;

    const QString skipSuffix = QString::fromStdString(leaveOutSuffix);
    const QFileInfoList entries = source.entryInfoList();
    for (const QFileInfo &entry : entries) {
        const QString name = entry.fileName();
        // The default listing includes these two entries; following them would recurse without
        // end.
        if (name == QLatin1String(".") || name == QLatin1String(".."))
            continue;
        if (entry.isDir()) {
            // The first failure stops the whole walk, and what was copied up to then stays.
            if (!copyDirectoryFiles(entry.filePath(), target.filePath(name), overwrite, leaveOutSuffix))
                return false;
            continue;
        }
        // The stale target goes first, so a left-out file that exists in both is removed.
        if (overwrite && target.exists(name))
            target.remove(name);
        // The suffix is the part after the last dot, without the dot: "a.tar.gz" is left out by
        // "gz", not by ".gz".
        if (entry.suffix() == skipSuffix)
            continue;
        if (!QFile::copy(entry.filePath(), target.filePath(name)))
            return false;
    }
    return true;
}
