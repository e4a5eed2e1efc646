#include "OrvaBusinessData/common/cbusinessbufferdata.h"

#include "Common/base/comjson.h"
#include "Common/base/swallowed.h"
#include "Common/config/comserverconfig.h"
#include "Common/config/urlmanager.h"
#include "Common/nettool/comnettool.h"

#include <QDebug>
#include <QJsonArray>
#include <QJsonDocument>
#include <stdexcept>

namespace {

QString pictureOf(const QJsonObject &element)
{
    QString address = comjson::requiredText(element, "imgUrl", comjson::kHomeText);
    if (address.isEmpty())
        address = comjson::requiredText(element, "bigImgUrl", comjson::kHomeText);
    if (ComServerConfig::instance()->get_pic_use_https() && address.startsWith(QLatin1String("http://")))
        address.replace(0, 7, QStringLiteral("https://"));
    return address;
}

QJsonObject homeEntry(const QJsonObject &element, const QString &vtype)
{
    QJsonObject entry;
    entry.insert(QStringLiteral("title"), comjson::requiredText(element, "title", comjson::kHomeText));
    entry.insert(QStringLiteral("bigImgUrl"), pictureOf(element));
    entry.insert(QStringLiteral("vtype"), vtype);
    const QString setId = comjson::requiredText(element, "vsetId", comjson::kHomeText);
    entry.insert(QStringLiteral("vsetId"), setId);
    entry.insert(QStringLiteral("vsetCid"), comjson::requiredText(element, "vsetCid", comjson::kHomeText));
    entry.insert(QStringLiteral("qvr"), comjson::requiredText(element, "qvr", comjson::kHomeText));
    entry.insert(QStringLiteral("order"), comjson::requiredText(element, "order", comjson::kHomeText));
    const QString vid = comjson::requiredText(element, "vid", comjson::kHomeText);
    entry.insert(QStringLiteral("vid"), vid.isEmpty() ? setId : vid);
    return entry;
}

} // namespace

CBusinessBufferData::~CBusinessBufferData()
{
    qDebug() << "OrvaBusinessData Destruct" << "[" << "~CBusinessBufferData" << "]";
    qDebug() << "[OrvaBusinessdata]" << "~CBusinessBufferData" << " line: " << __LINE__
             << "Free CBusinessBufferData";
}

bool CBusinessBufferData::LoadData()
{
    std::lock_guard<std::mutex> lock(m_homeLock);
    return loadLocked();
}

bool CBusinessBufferData::loadLocked()
{
    if (m_loaded)
        return true;
    m_homeList.clear();
    m_position = 0;
    try {
        const std::string url =
            UrlManager::instance()->getMainUrl(UrlManager::USERCENTER_HOME_URL, 1).getMainUrlAndData();
        const std::string body = ComNetTool::GetHttpInfo(url, "GET", 10, std::string());
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(body), &error);
        if (error.error != QJsonParseError::NoError) {
            qDebug() << "[OrvaBusinessdata]" << "LoadData" << " line: " << __LINE__
                     << "CBusinessBufferData::LoadData JSONException error: " << error.errorString();
            return false;
        }
        const QJsonValue data = document.object().value(QLatin1String("data"));
        const QJsonValue list = data.toObject().value(QLatin1String("list"));
        if (!document.isObject() || !data.isObject() || !list.isArray())
            return false;
        for (const QJsonValue &value : list.toArray()) {
            if (!value.isObject())
                return false;
            const QJsonObject element = value.toObject();
            const QString vtype = comjson::requiredText(element, "vtype", comjson::kHomeText);
            if (vtype == QLatin1String("1") || vtype == QLatin1String("2") || vtype == QLatin1String("3")
                || vtype == QLatin1String("4"))
                m_homeList.push_back(homeEntry(element, vtype));
        }
    } catch (const std::exception &) {
        logSwallowed("CBusinessBufferData::home list");
        // A missing or null value: the document is taken as not loaded, and asked for again.
        return false;
    }
    m_loaded = true;
    return true;
}

std::string CBusinessBufferData::GetNext()
{
    std::lock_guard<std::mutex> lock(m_homeLock);
    if (m_homeList.empty())
        return std::string();
    QJsonArray page;
    // A whole pass that adds nothing ends the walk: no entry has a picture.
    std::size_t sinceAdded = 0;
    while (page.size() < kPageSize) {
        if (m_position >= m_homeList.size())
            m_position = 0;
        const QJsonObject &entry = m_homeList[m_position++];
        if (entry.value(QLatin1String("bigImgUrl")).toString().isEmpty()) {
            if (++sinceAdded >= m_homeList.size())
                return std::string();
            continue;
        }
        page.append(entry);
        sinceAdded = 0;
    }
    return QJsonDocument(page).toJson(QJsonDocument::Compact).toStdString();
}

void CBusinessBufferData::setCurrentPlayId(const std::string &id)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_currentPlayId = id;
}

std::string CBusinessBufferData::getCurrentPlayId()
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_currentPlayId;
}
