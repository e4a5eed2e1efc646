#include "OrvaBusinessData/playlistadvert/advertdata.h"

#include "Common/base/swallowed.h"
#include "Common/config/comserverconfig.h"
#include "Common/nettool/comnettool.h"

#include <Poco/JSON/Object.h>
#include <Poco/JSON/Parser.h>
#include <QDebug>
#include <QJsonArray>
#include <QJsonDocument>
#include <cctype>
#include <sstream>

namespace {

bool hasItemMembers(const std::string &text)
{
    return text.find("\"type\"") != std::string::npos && text.find("\"url\"") != std::string::npos
           && text.find("\"duration\"") != std::string::npos;
}

bool lacksPreRollSlot(const std::string &table)
{
    return table.empty() || table.find("vodAdCall") == std::string::npos;
}

std::string slotTemplate(const Poco::JSON::Object::Ptr &table, const char *key)
{
    return table->has(key) ? table->get(key).toString() : std::string();
}

} // namespace

void AdvertData::setVideoLength(long seconds)
{
    std::lock_guard<std::mutex> lock(m_stateMutex);
    m_context.videoLength = static_cast<int>(seconds);
}

void AdvertData::setVideoLength(const std::string &playInfo)
{
    int length = 0;
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(playInfo));
    const QJsonValue video = document.object().value(QLatin1String("video"));
    if (!playInfo.empty() && !document.isNull() && !video.isUndefined()) {
        const std::string total = video.toObject().value(QLatin1String("totalLength")).toString().toStdString();
        std::size_t digits = 0;
        while (digits < total.size() && std::isdigit(static_cast<unsigned char>(total[digits])))
            ++digits;
        if (digits > 0 && digits < 10)
            length = std::stoi(total.substr(0, digits));
    }
    std::lock_guard<std::mutex> lock(m_stateMutex);
    m_context.videoLength = length;
}

std::string AdvertData::getPreAdInfo(std::string description)
{
    if (description.empty() || !ComServerConfig::instance()->getHasAdvert())
        return std::string();
    // Held to the end: two queries never interleave their items or contexts.
    std::lock_guard<std::mutex> query(m_queryMutex);
    try {
        if (!getListDataInfo(description))
            return std::string();
        Context media;
        {
            std::lock_guard<std::mutex> lock(m_stateMutex);
            if (m_context.videoType == 1)
                m_context.catalogId = "0";
            media = m_context;
        }
        if (media.catalogId == "0" || media.paymentUser || (media.videoType == 2 && media.videoLength <= 59))
            return std::string();

        Poco::JSON::Parser parser;
        const Poco::JSON::Object::Ptr table =
            parser.parse(slotTableFor(&lacksPreRollSlot)).extract<Poco::JSON::Object::Ptr>();
        clearMapData();
        std::string slot;
        if (media.videoType == 1 || media.videoType == 2)
            slot = slotTemplate(table, "vodAdCall");
        else if (media.videoType == 0)
            slot = slotTemplate(table, "liveAdCall");
        if (!slot.empty()) {
            const std::string url = completeUrl(slot, media);
            qDebug() << "[OrvaBusinessdata]" << __FUNCTION__ << " line: " << __LINE__
                     << "Get pre-movie advert. url:" << url.c_str();
            const std::string reply = getAdJsonObject("adCall", url, 0);
            const QJsonDocument items = QJsonDocument::fromJson(QByteArray::fromStdString(reply));
            if (!reply.empty() && items.isArray()) {
                const QJsonArray list = items.array();
                for (int i = 0; i < list.size(); ++i) {
                    QJsonObject item = list.at(i).toObject();
                    setAdCallData(i, parseVdnAdData(item));
                }
            }
        }
        return getPreAdvertJson();
    } catch (...) {
        logSwallowed("AdvertData::getPreAdInfo");
    }
    return std::string();
}

std::string AdvertData::parseVdnAdData(QJsonObject &item)
{
    if (!item.contains(QLatin1String("guid")))
        return std::string();
    const std::string guid = item.value(QLatin1String("guid")).toString().toStdString();
    qDebug() << "[OrvaBusinessdata]" << __FUNCTION__ << " line: " << __LINE__
             << "[HttpResponse]Pre advert slice response. guid=" << guid.c_str();
    const std::pair<std::string, std::string> stream = ComNetTool::GetVdnAdUrl(guid);
    if (stream.first.empty() || !item.contains(QLatin1String("url")))
        return std::string();
    item.insert(QLatin1String("url"), QString::fromStdString(stream.first));
    if (!stream.second.empty())
        item.insert(QLatin1String("default_stream"), QString::fromStdString(stream.second));
    return QJsonDocument(item).toJson(QJsonDocument::Indented).toStdString();
}

std::string AdvertData::parseVdnAdData(const std::string &item)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(item), &error);
    if (error.error != QJsonParseError::NoError) {
        qDebug() << "parseVdnAdData" << "line:" << __LINE__ << "Parse advert vdn error, data:" << item.c_str();
        return std::string();
    }
    QJsonObject object = document.object();
    return parseVdnAdData(object);
}

void AdvertData::setAdCallData(int index, const std::string &item)
{
    if (item.empty() || !hasItemMembers(item))
        return;
    std::lock_guard<std::mutex> lock(m_adCallMutex);
    m_adCallMap.emplace(index, item);
}

std::string AdvertData::getPreAdvertJson()
{
    QJsonArray list;
    {
        std::lock_guard<std::mutex> lock(m_adCallMutex);
        for (const auto &entry : m_adCallMap)
            list.append(QJsonDocument::fromJson(QByteArray::fromStdString(entry.second)).object());
        m_adCallMap.clear();
    }
    if (list.isEmpty())
        return std::string();
    const std::string text = QJsonDocument(list).toJson(QJsonDocument::Compact).toStdString();
    return !text.empty() && isJsonSyntax(text) ? text : std::string();
}

void AdvertData::clearMapData()
{
    std::lock_guard<std::mutex> lock(m_adCallMutex);
    m_adCallMap.clear();
}

std::string AdvertData::getAdJsonObject(const std::string &label, const Poco::JSON::Array::Ptr &items)
{
    try {
        const Context media = context();
        if (media.videoType == 0 && label == "vodAdAfter")
            return std::string();
        Poco::JSON::Array resolved;
        if (items && (media.videoLength > 59 || media.videoType != 2)) {
            for (std::size_t i = 0; i < items->size(); ++i) {
                const std::string slot = items->getObject(static_cast<unsigned>(i))->getValue<std::string>("url");
                const std::string reply =
                    ComNetTool::GetHttpInfo(completeUrl(slot, media), "GET", m_timeout, std::string());
                if (reply.empty() || !hasItemMembers(reply))
                    continue;
                const std::string item = parseVdnAdData(reply);
                if (item.empty())
                    continue;
                Poco::JSON::Parser parser;
                resolved.add(parser.parse(item));
            }
        }
        if (resolved.size() == 0)
            return std::string();
        std::ostringstream out;
        resolved.stringify(out);
        return label == "vodAdAfter" ? out.str() : "\"" + label + "\":" + out.str();
    } catch (...) {
        logSwallowed("AdvertData::getAdJsonObject");
    }
    return std::string();
}
