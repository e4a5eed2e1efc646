#pragma once

#include "OrvaBusinessData/common/orvabusinessdata_global.h"

#include <QJsonArray>
#include <QString>

// The catalogue lists kept on disk between runs: the root as index.json, each folder's
// children as node_<md5 of vid>.json, so no file name is ever made of served text.
class ORVABUSINESSDATA_EXPORT VideoLibraryCache
{
public:
    static constexpr int kMaxNodeFiles = 300;

    // "" turns the cache off.
    void setDir(const QString &dir) { m_dir = dir; }
    const QString &dir() const { return m_dir; }

    // The file of a vid ("" for the root); empty while the cache is off.
    QString filePath(const QString &vid) const;
    // The kept list of a vid; false when there is none that is whole and meant for it.
    bool read(const QString &vid, QJsonArray &nodes) const;
    // Replaces the vid's file whole; false (logged) when it cannot be written.
    bool write(const QString &vid, const QJsonArray &nodes) const;

private:
    void pruneNodeFiles() const;

    QString m_dir;
};
