#include "OrvaMain/qmlmodel/orvaplaylistadvertmodel.h"

#include "Common/base/comjson.h"
#include "Common/toolkit/comtool.h"
#include "OrvaBusinessData/common/commandid.h"
#include "OrvaMain/qmlmodel/commediadata.h"
#include "OrvaMain/qmlmodel/modeltext.h"

#include <QDebug>
#include <QJsonArray>
#include <QJsonDocument>

namespace {

constexpr int kProgrammeIdTimeLength = 12;

QString compact(const QJsonObject &object)
{
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

// The number its leading digits make, 0 when there are none.
int leadingNumber(const QString &text)
{
    int digits = 0;
    while (digits < text.size() && digits < 9 && text.at(digits).isDigit())
        ++digits;
    return text.left(digits).toInt();
}

// Programme ids of the history and booking pages start with their 12-character start time.
QString withoutStartTime(const QString &itemId, int pageType, int pageTypeWithTime)
{
    return pageType == pageTypeWithTime && itemId.size() > kProgrammeIdTimeLength ? itemId.mid(kProgrammeIdTimeLength)
                                                                                  : itemId;
}

} // namespace

void OrvaPlayListAdvertModel::changePlayerTabView(const QString &mediaInfo)
{
    QJsonObject description;
    if (!ComTool::getJsonObject(mediaInfo, description))
        return;
    QString setKind;
    if (description.contains(QStringLiteral("vsetType")))
        setKind = comjson::qtext(description, "vsetType");
    else if (description.contains(QStringLiteral("vsetCs")))
        setKind = comjson::qtext(description, "vsetCs");
    if (!description.contains(QStringLiteral("vtype")) && !generatePlayerTabViewData(description))
        return;
    const int kind = comjson::qtext(description, "vtype").toInt();
    if (m_mediaData)
        emit m_mediaData->sigVSourceTypeChanged(kind, setKind, true);
    m_lastTabViewTimestamp = nextId(m_lastTabViewMs);
    Poco::DynamicStruct params;
    params["data"] = comjson::utf8(compact(description));
    params["lastTimestamp"] = comjson::utf8(m_lastTabViewTimestamp);
    send(cmd::LoadPlayerVTypeInfo, params);
}

bool OrvaPlayListAdvertModel::generatePlayerTabViewData(QJsonObject &description)
{
    if (!description.contains(QStringLiteral("videoType"))) {
        qDebug() << "generatePlayerTabViewData" << "line:" << __LINE__ << compact(description);
        return false;
    }
    const QJsonValue typeValue = description.value(QStringLiteral("videoType"));
    const int videoType = typeValue.isString() ? typeValue.toString().toInt() : typeValue.toInt();
    if (!description.contains(QStringLiteral("adid")))
        description.insert(QStringLiteral("adid"), QString());
    QString itemId;
    for (const char *key : {"szItemId", "videoId", "mediaId", "id"}) {
        itemId = comjson::qtext(description, key);
        if (!itemId.isEmpty())
            break;
    }
    if (itemId.isEmpty())
        return false;
    const int pageType = description.value(QStringLiteral("userPageType")).toInt();
    switch (videoType) {
    case 2:
        description.insert(QStringLiteral("vtype"), comjson::qtext(description, "videoSetId").isEmpty()
                                                        ? QStringLiteral("1")
                                                        : QStringLiteral("2"));
        description.insert(QStringLiteral("itemId"), itemId);
        return true;
    case 1:
        description.insert(QStringLiteral("vtype"), QStringLiteral("8"));
        description.insert(QStringLiteral("chId"), withoutStartTime(itemId, pageType, 2));
        return true;
    case 0:
        description.insert(QStringLiteral("vtype"), QStringLiteral("8"));
        description.insert(QStringLiteral("chId"), withoutStartTime(itemId, pageType, 4));
        return true;
    default:
        return false;
    }
}

void OrvaPlayListAdvertModel::playerTabViewData(Poco::JSON::Object::Ptr result)
{
    const ReplyReader reply(result);
    if (reply.isNull() || !reply.success() || !reply.hasText("vtype") || !reply.hasText("lastTimestamp")) {
        qDebug() << "playerTabViewData" << "line:" << __LINE__ << "no usable tab view";
        return;
    }
    if (reply.text("lastTimestamp") != m_lastTabViewTimestamp) {
        qDebug() << "playerTabViewData" << "line:" << __LINE__ << "stale tab view" << reply.text("lastTimestamp");
        return;
    }
    const int kind = leadingNumber(reply.text("vtype"));
    const QString adid = reply.text("adid");
    if (m_mediaData)
        emit m_mediaData->sigVSourceTypeChanged(kind, reply.text("vsetType"), false);

    const auto missing = [&reply](std::initializer_list<const char *> keys) {
        for (const char *key : keys)
            if (!reply.hasText(key))
                return true;
        return false;
    };
    QString param1;
    QString param2;
    QString param3;
    switch (kind) {
    case 1:
        if (missing({"videoInfo", "recommendInfo"}))
            break;
        emit sigSetPlayerTabViewData(kind, reply.text("videoInfo"), reply.text("recommendInfo"), QString(), adid);
        return;
    case 2:
        if (missing({"vsetInfo"}))
            break;
        if (!missing({"interestVideoList", "recommendProList"})) {
            param2 = reply.text("interestVideoList");
            param3 = reply.text("recommendProList");
        }
        emit sigSetPlayerTabViewData(kind, reply.text("vsetInfo"), param2, param3, adid);
        return;
    case 8:
        if (missing({"data", "channelId", "wangpai"}) || reply.text("data").isEmpty())
            break;
        emit sigSetPlayerTabViewData(kind, reply.text("data"), reply.text("wangpai"), reply.text("channelId"), adid);
        return;
    case 16:
        if (missing({"data", "microLiveId"}))
            break;
        if (m_mediaData)
            m_mediaData->setSharedId(ComMediaData::SOURCE_MULTIVIDEO, reply.text("microLiveId"));
        emit sigSetPlayerTabViewData(kind, QStringLiteral("OrvaMutliView") + reply.text("microLiveId"),
                                     reply.text("data"), QString(), adid);
        return;
    case 20: {
        if (missing({"videoData", "subscriptionInfo", "mid"}))
            break;
        if (m_mediaData)
            m_mediaData->setSharedId(ComMediaData::SOURCE_MEDIUM, reply.text("mid"));
        param1 = reply.text("videoData");
        if (reply.text("itemId").isEmpty()) {
            // An account page opened without a chosen video plays its first one.
            QJsonObject videos;
            const QJsonArray list = ComTool::getJsonObject(param1, videos)
                                        ? videos.value(QStringLiteral("data")).toArray()
                                        : QJsonArray();
            if (!list.isEmpty()) {
                QJsonObject first = list.first().toObject();
                first.insert(QStringLiteral("szItemId"), comjson::qtext(first, "guid"));
                first.insert(QStringLiteral("title"), comjson::qtext(first, "title"));
                first.insert(QStringLiteral("vSourceType"), 1);
                first.insert(QStringLiteral("videoType"), 2);
                first.insert(QStringLiteral("sourceType"), 8);
                first.insert(QStringLiteral("adid"), QString::number(first.value(QStringLiteral("allowAd")).toInt()));
                first.insert(QStringLiteral("eventType"), QStringLiteral("FirePlayEvent"));
                reqPlayWebPageMedia(compact(first));
            }
        }
        emit sigSetPlayerTabViewData(kind, param1, reply.text("subscriptionInfo"), reply.text("mid"), adid);
        return;
    }
    case 29:
        if (missing({"data", "vsetId"}))
            break;
        if (m_mediaData)
            m_mediaData->setSharedId(ComMediaData::SOURCE_CUSTOMIZE, reply.text("vsetId"));
        emit sigSetPlayerTabViewData(kind, reply.text("data"), QString(), QString(), adid);
        return;
    case 38:
        if (missing({"data", "id"}))
            break;
        if (m_mediaData)
            m_mediaData->setSharedId(ComMediaData::SOURCE_GAME, reply.text("id"));
        emit sigSetPlayerTabViewData(kind, reply.text("data"), QString(), QString(), adid);
        return;
    default:
        break;
    }
    qDebug() << "playerTabViewData" << "line:" << __LINE__ << "kind" << kind << "lacks its data";
}

void OrvaPlayListAdvertModel::reqMatchDetail(const QString &mediaInfo)
{
    QJsonObject match;
    if (!ComTool::getJsonObject(mediaInfo, match))
        return;
    Poco::DynamicStruct params;
    params["data"] = comjson::utf8(mediaInfo);
    send(cmd::refreshPlayerMatchInfo, params);
}

void OrvaPlayListAdvertModel::reqInterestListByItemId(const QString &itemId)
{
    Poco::DynamicStruct params;
    params["itemId"] = comjson::utf8(itemId);
    send(cmd::LoadInterestListByItemId, params);
}

void OrvaPlayListAdvertModel::playerTabMatchData(Poco::JSON::Object::Ptr result)
{
    const ReplyReader reply(result);
    if (reply.isNull() || !reply.success() || !reply.has("vtype"))
        return;
    const int kind = reply.hasText("vtype") ? leadingNumber(reply.text("vtype")) : reply.integer("vtype");
    if (kind == 38)
        emit sigRefreshMatchData(38, reply.text("data"));
}

void OrvaPlayListAdvertModel::playerIterestListData(Poco::JSON::Object::Ptr result)
{
    const ReplyReader reply(result);
    if (!reply.isNull() && reply.success() && reply.hasText("interestVideoList"))
        emit sigInterestList(reply.text("interestVideoList"));
}
