#include "OrvaBusinessData/videolibrary/cvideolibrarydata.h"

#include "Common/base/comjson.h"
#include "Common/config/comserverconfig.h"
#include "Common/nettool/comnettool.h"
#include "OrvaBusinessData/videolibrary/videolibrarynodes.h"

#include <QDebug>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>
#include <limits>

using namespace videolibrarynodes;

namespace {

constexpr int kFetchTimeoutSeconds = 10;

std::string pageText(const QJsonArray &nodes, qint64 first, qint64 count)
{
    QJsonArray page;
    const qint64 size = nodes.size();
    for (qint64 i = first; i < size && i - first < count; ++i)
        page.append(nodes.at(static_cast<int>(i)));
    return dataText(page).toStdString();
}

} // namespace

CVideoLibraryData::CVideoLibraryData() = default;

CVideoLibraryData::~CVideoLibraryData()
{
    qDebug() << "OrvaBusinessData Destruct" << "[" << "~CVideoLibraryData" << "]";
}

void CVideoLibraryData::setCacheDir(const QString &dir)
{
    m_cacheDir = dir;
    m_cache.setDir(dir);
}

bool CVideoLibraryData::fetch(const QString &address, QJsonArray &nodes)
{
    const QUrl url(address);
    const QString scheme = url.scheme().toLower();
    // Addresses come from served data: anything but a web address is refused unsent.
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
        || url.host().isEmpty())
        return false;
    const CNetworkRequest request(address.toStdString(), "GET", kFetchTimeoutSeconds);
    const std::pair<std::string, OrvaError> reply = ComNetTool::GetHttpInfo(request);
    if (reply.first.empty() || reply.second.getHttpStatus() != 200)
        return false;
    return parseDocument(QByteArray::fromStdString(reply.first), nodes);
}

void CVideoLibraryData::keep(const QString &vid, const QJsonArray &nodes)
{
    m_nodes.insert(vid, nodes);
    m_cache.write(vid, nodes);
}

bool CVideoLibraryData::kept(const QString &vid, QJsonArray &nodes)
{
    const auto it = m_nodes.constFind(vid);
    if (it != m_nodes.constEnd()) {
        nodes = it.value();
        return true;
    }
    if (!m_cache.read(vid, nodes))
        return false;
    m_nodes.insert(vid, nodes);
    return true;
}

bool CVideoLibraryData::setRootCatalogList(std::string &out)
{
    m_indexUrl = ComServerConfig::instance()->getLibraryMainUrl();
    QJsonArray nodes;
    if (fetch(m_indexUrl, nodes))
        keep(QString(), nodes);
    else if (!kept(QString(), nodes))
        return false;
    out = dataText(nodes).toStdString();
    return true;
}

bool CVideoLibraryData::setSecondCatalogList(const std::string &request, std::string &out)
{
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(request));
    if (!document.isObject())
        return false;
    const QJsonObject object = document.object();
    const QString vid = comjson::textOf(object.value(QLatin1String("vid")), comjson::kLibraryText);
    if (vid.isEmpty())
        return false;
    qint64 type = 0;
    if (!integerOf(object.value(QLatin1String("videolibtype")), type))
        type = 0;

    if (m_indexUrl.isEmpty())
        m_indexUrl = ComServerConfig::instance()->getLibraryMainUrl();
    const QString parent = comjson::textOf(object.value(QLatin1String("parentId")), comjson::kLibraryText);
    QJsonArray nodes;
    // A node without a reference has nothing to fetch; resolving "" would give the index.
    const bool fetched = !parent.isEmpty()
                         && fetch(QUrl(m_indexUrl).resolved(QUrl(parent)).toString(), nodes);
    if (fetched)
        keep(vid, nodes);
    else if (!kept(vid, nodes))
        return false;
    out = isWholeList(type) ? dataText(nodes).toStdString() : pageText(nodes, 0, kPageSize);
    return true;
}

bool CVideoLibraryData::setCatalogMoreList(const std::string &vid, const std::string &page,
                                           qint64 type, std::string &out)
{
    const QString node = QString::fromStdString(vid);
    const QString pageWord = QString::fromStdString(page);
    qint64 pageNumber = 0;
    if (node.isEmpty() || pageWord.startsWith(QLatin1Char('-')) || !parseDecimal(pageWord, pageNumber)
        || pageNumber < 1)
        return false;
    QJsonArray nodes;
    if (!kept(node, nodes))
        return false;
    if (isWholeList(type)) {
        out = pageNumber == 1 ? dataText(nodes).toStdString() : std::string("[]");
        return true;
    }
    const qint64 skipped = pageNumber - 1;
    if (skipped > std::numeric_limits<qint64>::max() / kPageSize) {
        out = "[]";
        return true;
    }
    out = pageText(nodes, skipped * kPageSize, kPageSize);
    return true;
}
