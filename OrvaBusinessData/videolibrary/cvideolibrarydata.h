#pragma once

#include "OrvaBusinessData/common/orvabusinessdata_global.h"
#include "OrvaBusinessData/videolibrary/videolibrarycache.h"

#include <QJsonArray>
#include <QMap>
#include <QString>
#include <string>

// The catalogue of the library tree: fetched from the service, kept in memory and on disk so
// a failed fetch still answers with the last good list. Used by the group-1 worker only.
class ORVABUSINESSDATA_EXPORT CVideoLibraryData
{
public:
    static constexpr int kPageSize = 20;

    CVideoLibraryData();
    virtual ~CVideoLibraryData();
    CVideoLibraryData(const CVideoLibraryData &) = delete;
    CVideoLibraryData &operator=(const CVideoLibraryData &) = delete;

    // "" turns the cache off.
    void setCacheDir(const QString &dir);

    // The whole root list as "data" text.
    bool setRootCatalogList(std::string &out);
    // The first page (live lists whole) of the children named by a node request object.
    bool setSecondCatalogList(const std::string &request, std::string &out);
    // One page of a node's children, from the list its first page came from.
    bool setCatalogMoreList(const std::string &vid, const std::string &page, qint64 type,
                            std::string &out);

private:
    // A valid catalogue document from an http(s) address, normalised.
    static bool fetch(const QString &address, QJsonArray &nodes);
    // The last good list of a vid: memory, else its file.
    bool kept(const QString &vid, QJsonArray &nodes);
    void keep(const QString &vid, const QJsonArray &nodes);

    QString m_cacheDir;
    QString m_indexUrl;
    QMap<QString, QJsonArray> m_nodes;
    VideoLibraryCache m_cache;
};
