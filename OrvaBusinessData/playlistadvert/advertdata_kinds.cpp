#include "OrvaBusinessData/playlistadvert/advertdata.h"

#include "Common/base/comcode.h"
#include "Common/base/swallowed.h"
#include "Common/config/comconfig.h"
#include "Common/config/comserverconfig.h"
#include "Common/nettool/comnettool.h"
#include "Common/toolkit/comtool.h"

#include <Poco/JSON/Object.h>
#include <Poco/JSON/Parser.h>
#include <QDebug>
#include <QJsonArray>
#include <QJsonDocument>
#include <sstream>

namespace {

bool contains(const std::string &text, const char *part)
{
    return text.find(part) != std::string::npos;
}

bool lacksPop(const std::string &table)
{
    return !contains(table, "pop");
}

bool isEmpty(const std::string &table)
{
    return table.empty();
}

// Throws when the table is not an object, as the callers' catch expects.
Poco::JSON::Object::Ptr pocoTable(const std::string &table)
{
    Poco::JSON::Parser parser;
    Poco::JSON::Object::Ptr object = parser.parse(table).extract<Poco::JSON::Object::Ptr>();
    if (!object)
        throw Poco::InvalidArgumentException("slot table is not an object");
    return object;
}

} // namespace

std::string AdvertData::playerPageAdvert(const char *liveKey, const char *vodKey, const char *label,
                                         SlotParse parse, bool checkJson)
{
    const Context media = context();
    if (media.catalogId == "0" || !ComServerConfig::instance()->getHasAdvert())
        return std::string();
    const std::string table = slotTable();
    const char *key = media.videoType == 0 ? liveKey : media.videoType == 2 ? vodKey : nullptr;
    std::string slot;
    if (parse == SlotParse::Qt) {
        QJsonObject object;
        if (!ComTool::getJsonObject(QString::fromStdString(table), object) || !key
            || !object.contains(QLatin1String(key)))
            return std::string();
        slot = object.value(QLatin1String(key)).toString().toStdString();
    } else {
        const Poco::JSON::Object::Ptr object = pocoTable(table);
        if (!key || !object->has(key))
            return std::string();
        slot = object->get(key).toString();
    }
    if (slot.empty())
        return std::string();
    const std::string body = getAdJsonObject(label, completeUrl(slot, media), 0);
    if (!checkJson)
        return body;
    return !body.empty() && isJsonSyntax(body) ? body : std::string();
}

std::string AdvertData::getPauseAdInfo()
{
    return playerPageAdvert("liveAdPause", "vodAdPause", "adPause", SlotParse::Poco, true);
}

std::string AdvertData::getBannerAdInfo()
{
    return playerPageAdvert("liveAdBanner", "vodAdBanner", "banner", SlotParse::Poco, true);
}

std::string AdvertData::getPlayListBannerAdInfo()
{
    return playerPageAdvert("livePlaylistBottomBanner", "vodPlaylistBottomBanner", "adPlayList", SlotParse::Poco,
                            false);
}

std::string AdvertData::getIconAdInfo()
{
    return playerPageAdvert("livexuanfuIcon", "vodxuanfuIcon", "adIcno", SlotParse::Qt, true);
}

std::string AdvertData::getVodTextAdInfo()
{
    return playerPageAdvert(nullptr, "vodAdText", "vodAdText", SlotParse::Poco, true);
}

std::string AdvertData::getAfterAdInfo()
{
    const Context media = context();
    if (media.catalogId == "0" || !ComServerConfig::instance()->getHasAdvert())
        return std::string();
    const Poco::JSON::Object::Ptr table = pocoTable(slotTable());
    qDebug() << "[OrvaBusinessdata]" << __FUNCTION__ << " line: " << __LINE__
             << "Start gain after ad info    ************";
    if (media.videoType != 2 || !table->has("vodAdAfter"))
        return std::string();
    const std::string slot = table->get("vodAdAfter").toString();
    if (slot.empty())
        return std::string();
    const std::string url = completeUrl(slot, media);
    qDebug() << "[OrvaBusinessdata]" << __FUNCTION__ << " line: " << __LINE__ << "Get after-movie advert. url:"
             << url.c_str();
    const std::string body = getAdJsonObject("adAfter", url, 0);
    Poco::JSON::Array list;
    const QJsonDocument items = QJsonDocument::fromJson(QByteArray::fromStdString(body));
    if (!body.empty() && items.isArray()) {
        for (const QJsonValue &element : items.array()) {
            QJsonObject item = element.toObject();
            const std::string slice = parseVdnAdData(item);
            if (slice.empty() || !contains(slice, "\"type\"") || !contains(slice, "\"url\"")
                || !contains(slice, "\"duration\""))
                continue;
            try {
                Poco::JSON::Parser parser;
                list.add(parser.parse(slice));
            } catch (const Poco::Exception &) {
                logSwallowed("AdvertData::getAfterAdInfo");
                // A slice the parser rejects is as unusable as one without its members.
            }
        }
    }
    if (list.size() == 0)
        return std::string();
    std::ostringstream out;
    list.stringify(out);
    return out.str();
}

std::string AdvertData::getPopAdInfo()
{
    if (!ComServerConfig::instance()->getHasAdvert())
        return std::string();
    // The service contract fetches the table again on every call while it lacks "pop"; one that
    // could not be fetched at all is not asked for again for a while (slotTableFor).
    const Poco::JSON::Object::Ptr table = pocoTable(slotTableFor(&lacksPop));
    if (!table->has("pop"))
        throw Poco::NotFoundException("pop");
    std::string slot = table->get("pop").toString();
    if (slot.empty())
        return std::string();
    if (!ComConfig::instance()->isDebugMode()) {
        const std::string digest = ComCode::getMd5(ComNetTool::GetMacAddress());
        {
            std::lock_guard<std::mutex> lock(m_stateMutex);
            m_userDigest = digest;
        }
        for (std::size_t at = slot.find("{ud}"); at != std::string::npos; at = slot.find("{ud}", at + digest.size()))
            slot.replace(at, 4, digest);
    }
    const std::string body = requestWithCookies(slot, std::string(), false);
    if (contains(body, "\"type\"") && contains(body, "\"url\"") && isJsonSyntax(body))
        return body;
    return std::string();
}

std::string AdvertData::getStartPageAdInfo()
{
    const std::string table = slotTableFor(&isEmpty);
    if (table.empty())
        return std::string();
    std::string slot;
    try {
        const Poco::JSON::Object::Ptr object = pocoTable(table);
        if (!object->has("qidongtu"))
            return std::string();
        slot = object->get("qidongtu").toString();
    } catch (...) {
        logSwallowed("AdvertData::getStartPageAdInfo");
        return std::string();
    }
    if (slot.empty())
        return std::string();
    const std::string body = ComNetTool::GetHttpInfo(slot, "GET", m_timeout, std::string());
    if (contains(body, "\"click\"") && contains(body, "\"url\"") && isJsonSyntax(body))
        return body;
    return std::string();
}
