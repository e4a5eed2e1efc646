// Play history and the user-center home list.
#include "OrvaMain/qmlmodel/orvausercentermodel.h"

#include "OrvaBusinessData/common/commandid.h"
#include "OrvaMain/qmlmodel/ucreplytexts.h"
#include "OrvaMain/qmlmodel/ucresultreader.h"
#include "TaskHub/itaskhub.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <limits>

namespace {

// A decimal text as a signed 64-bit number; anything else is 0.
Poco::Int64 decimal64(const QString &text)
{
    bool ok = false;
    const qlonglong value = text.trimmed().toLongLong(&ok);
    return ok ? static_cast<Poco::Int64>(value) : 0;
}

// A first-page integer: a JSON number, or the decimal text of one; 0 otherwise or when it does
// not fit 32 bits.
int firstPageInt(const QJsonValue &value)
{
    qint64 number = 0;
    if (value.isDouble()) {
        const double d = value.toDouble();
        if (!(d > -2147483649.0 && d < 2147483648.0))
            return 0;
        number = static_cast<qint64>(d);
    } else if (value.isString()) {
        bool ok = false;
        number = value.toString().trimmed().toLongLong(&ok);
        if (!ok)
            return 0;
    }
    if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max())
        return 0;
    return static_cast<int>(number);
}

// Look-back titles are stored as "medium;programme": the pages show the medium only.
QString firstPageTitle(const QJsonValue &value)
{
    return value.toString().split(QLatin1Char(';'), Qt::KeepEmptyParts, Qt::CaseSensitive).first();
}

} // namespace

void OrvaUserCenterModel::registerHistoryHandlers()
{
    addHandlerFunc(cmd::HistoryList, [this](const CommandResult &result) { visitUserHistory(result); });
    addHandlerFunc(cmd::HistoryItem, [this](const CommandResult &result) { getOneUserHistoryDetail(result); });
    addHandlerFunc(cmd::HistoryAdd, [this](const CommandResult &result) { addOneUserHistory(result); });
    addHandlerFunc(cmd::HistoryUpdate, [this](const CommandResult &result) { updateUserHistory(result); });
    addHandlerFunc(cmd::HistoryDelete, [this](const CommandResult &result) { delOneUserHistory(result); });
    addHandlerFunc(cmd::HistoryDeleteAll, [this](const CommandResult &result) { delAllUserHistory(result); });
    addHandlerFunc(cmd::OnHomeFirst, [this](const CommandResult &result) { AllInfoUserCenter(result); });
    addHandlerFunc(cmd::OnHomeNext, [this](const CommandResult &result) { NextInfoUserCenter(result); });
}

void OrvaUserCenterModel::reqGetHistoryData(int dataType)
{
    Poco::DynamicStruct params;
    params["type"] = dataType;
    sendTask(cmd::HistoryList, params);
}

void OrvaUserCenterModel::reqGetOneHistoryInfo(QString mediaId)
{
    Poco::DynamicStruct params;
    params["id"] = mediaId.toStdString();
    sendTask(cmd::HistoryItem, params);
}

void OrvaUserCenterModel::reqAddHistoryData(QString jsonMediaInfo)
{
    Poco::DynamicStruct params;
    params["record"] = jsonMediaInfo.toStdString();
    sendTask(cmd::HistoryAdd, params);
}

void OrvaUserCenterModel::reqAddCurrentMediaInfo(QString mediaIdStr, QString mediaTimeStr, QString medialength)
{
    Poco::DynamicStruct params;
    params["id"] = mediaIdStr.toStdString();
    params["time"] = decimal64(mediaTimeStr);
    params["updatetotaltime"] = decimal64(medialength);
    sendTask(cmd::HistoryUpdate, params);
}

void OrvaUserCenterModel::reqDeleteHistoryData(QString mediaId)
{
    Poco::DynamicStruct params;
    params["id"] = mediaId.toStdString();
    sendTask(cmd::HistoryDelete, params);
}

void OrvaUserCenterModel::reqDeleteAllHistoryData()
{
    sendTask(cmd::HistoryDeleteAll);
}

void OrvaUserCenterModel::reqGetAllHomeData()
{
    sendTask(cmd::OnHomeFirst);
}

void OrvaUserCenterModel::reqGetNextHomeData()
{
    sendTask(cmd::OnHomeNext);
}

QString OrvaUserCenterModel::reqFirstPage8History()
{
    if (!m_taskHub)
        return QString();
    Poco::DynamicStruct params;
    const UcResultReader reader(m_taskHub->getBusinessData(cmd::OnGetFirstpage8History, &params));
    if (reader.isNull())
        return QString();
    const QJsonDocument document = QJsonDocument::fromJson(reader.text("reqfirstpage8history").toUtf8());
    if (!document.isArray() || document.array().isEmpty())
        return QString();
    QJsonArray entries;
    for (const QJsonValue &element : document.array()) {
        const QJsonObject source = element.toObject();
        // QJsonObject keeps its keys sorted, so the text has them in ascending order.
        entries.append(QJsonObject{{"mediaId", source.value(QLatin1String("mediaId")).toString()},
                                   {"videoLength", firstPageInt(source.value(QLatin1String("videoLength")))},
                                   {"videoPlayTime", firstPageInt(source.value(QLatin1String("videoPlayTime")))},
                                   {"videoTitle", firstPageTitle(source.value(QLatin1String("videoTitle")))},
                                   {"videoType", firstPageInt(source.value(QLatin1String("videoType")))}});
    }
    return QString::fromUtf8(QJsonDocument(entries).toJson(QJsonDocument::Compact));
}

void OrvaUserCenterModel::visitUserHistory(const CommandResult &result)
{
    const UcResultReader reader(result);
    if (reader.isNull() || !reader.success()) {
        emit sigSetHistoryInfo(ucreply::failed(), ucreply::notLoaded(), 0, QString());
        return;
    }
    // An empty group is reported as a failure of that group, in the pages' order 1, 2, 0.
    const struct
    {
        const char *key;
        int group;
    } groups[] = {{"data_yesterday", 1}, {"data_longAgo", 2}, {"data_today", 0}};
    for (const auto &group : groups) {
        const QString data = reader.text(group.key);
        if (data.isEmpty())
            emit sigSetHistoryInfo(ucreply::failed(), ucreply::notLoaded(), group.group, QString());
        else
            emit sigSetHistoryInfo(ucreply::ok(), ucreply::loaded(), group.group, data);
    }
}

void OrvaUserCenterModel::getOneUserHistoryDetail(const CommandResult &result)
{
    const UcResultReader reader(result);
    if (reader.isNull() || !reader.success()) {
        emit sigGetOneHistoryInfo(ucreply::failed(), ucreply::notLoaded(), QString(), QString());
        return;
    }
    emit sigGetOneHistoryInfo(ucreply::ok(), ucreply::loaded(), reader.text("id"), reader.text("data"));
}

void OrvaUserCenterModel::addOneUserHistory(const CommandResult &result)
{
    const UcResultReader reader(result);
    if (reader.isNull() || !reader.success()) {
        emit sigSetAddHistoryInfo(ucreply::failed(), ucreply::notLoaded(), QString(), false);
        return;
    }
    emit sigSetAddHistoryInfo(ucreply::ok(), ucreply::loaded(), reader.text("record"), true);
}

void OrvaUserCenterModel::updateUserHistory(const CommandResult &result)
{
    const UcResultReader reader(result);
    if (reader.isNull() || !reader.success()) {
        emit sigSetUpdateHistoryInfo(ucreply::failed(), ucreply::notLoaded(), QString(), QString(), false);
        return;
    }
    emit sigSetUpdateHistoryInfo(ucreply::ok(), ucreply::loaded(), reader.text("id"),
                                 QString::number(reader.integer64("time")), true);
}

void OrvaUserCenterModel::delOneUserHistory(const CommandResult &result)
{
    const UcResultReader reader(result);
    if (reader.isNull() || !reader.success()) {
        emit sigSetDeleteHistoryInfo(ucreply::failed(), ucreply::notLoaded(), QString(), false);
        return;
    }
    emit sigSetDeleteHistoryInfo(ucreply::ok(), ucreply::loaded(), reader.text("id"), true);
}

void OrvaUserCenterModel::delAllUserHistory(const CommandResult &result)
{
    const UcResultReader reader(result);
    if (reader.isNull() || !reader.success()) {
        emit sigSetDeleteAllHistoryInfo(ucreply::failed(), ucreply::notLoaded(), false);
        return;
    }
    emit sigSetDeleteAllHistoryInfo(ucreply::ok(), ucreply::loaded(), true);
}

void OrvaUserCenterModel::AllInfoUserCenter(const CommandResult &result)
{
    const UcResultReader reader(result);
    if (reader.isNull() || !reader.success()) {
        emit sigSetAllHomeData(ucreply::failed(), ucreply::notLoaded(), QString());
        return;
    }
    emit sigSetAllHomeData(ucreply::ok(), QStringLiteral("加载完成！"), reader.decoded("data"));
}

void OrvaUserCenterModel::NextInfoUserCenter(const CommandResult &result)
{
    const UcResultReader reader(result);
    if (reader.isNull() || !reader.success()) {
        emit sigSetNextHomeData(ucreply::failed(), ucreply::notLoaded(), QString());
        return;
    }
    emit sigSetNextHomeData(ucreply::ok(), ucreply::loaded(), reader.decoded("data"));
}
