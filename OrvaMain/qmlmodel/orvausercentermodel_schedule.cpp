// Programme subscriptions and their reminders.
#include "OrvaMain/qmlmodel/orvausercentermodel.h"

#include "OrvaBusinessData/common/commandid.h"
#include "OrvaMain/qmlmodel/ucreplytexts.h"
#include "OrvaMain/qmlmodel/ucresultreader.h"
#include "TaskHub/itaskhub.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimer>

namespace {

// The programme's local start minute "yyyyMMddhhmm" followed by the channel id.
QString subscriptionId(qint64 startSeconds, const QString &channel)
{
    const QDateTime start = QDateTime::fromSecsSinceEpoch(startSeconds, Qt::LocalTime);
    const QDate day = start.date();
    const QTime time = start.time();
    return QString::asprintf("%04d%02d%02d%02d%02d", day.year(), day.month(), day.day(), time.hour(),
                             time.minute()) +
           channel;
}

} // namespace

void OrvaUserCenterModel::registerScheduleHandlers()
{
    addHandlerFunc(cmd::OnReqSchedule, [this](const CommandResult &result) { allBookMediaData(result); });
    addHandlerFunc(cmd::OnAddSchedule, [this](const CommandResult &result) { addOneBookMediaData(result); });
    addHandlerFunc(cmd::OnDelOneSchedule, [this](const CommandResult &result) { deleteOneBookMediaData(result); });
    addHandlerFunc(cmd::OnDelAllSchedule, [this](const CommandResult &result) { deleteAllBookMediaData(result); });
    addHandlerFunc(cmd::OnSchedulePlay, [this](const CommandResult &result) { updateBookMediaPlay(result); });
}

void OrvaUserCenterModel::reqBookMediaData()
{
    sendTask(cmd::OnReqSchedule);
}

void OrvaUserCenterModel::reqAddOneBookMediaData(QString medioaInfo)
{
    Poco::DynamicStruct params;
    params["record"] = medioaInfo.toStdString();
    sendTask(cmd::OnAddSchedule, params);
}

void OrvaUserCenterModel::reqDeleteOneBookMediaData(QString mediaId)
{
    Poco::DynamicStruct params;
    params["id"] = mediaId.toStdString();
    sendTask(cmd::OnDelOneSchedule, params);
}

void OrvaUserCenterModel::reqDeleteAllBookMediaData()
{
    sendTask(cmd::OnDelAllSchedule);
}

void OrvaUserCenterModel::reqBookMediaPlayUpdate()
{
    if (m_scheduleTimer->isActive())
        sendTask(cmd::OnSchedulePlay);
}

void OrvaUserCenterModel::reqIsRunBookTimer()
{
    if (!m_taskHub)
        return;
    Poco::DynamicStruct params;
    const UcResultReader reader(m_taskHub->getBusinessData(cmd::IsHaveSheduleNotShow, &params));
    if (reader.isNull())
        return;
    if (reader.boolean("reqishavescheduledata"))
        m_scheduleTimer->start();
    else
        m_scheduleTimer->stop();
}

QString OrvaUserCenterModel::reqIsBookProgram(QString strItem)
{
    if (!m_taskHub)
        return QString();
    Poco::DynamicStruct params;
    params["webepgfrogramsheduleid"] = strItem.toStdString();
    const UcResultReader reader(m_taskHub->getBusinessData(cmd::GetOneSheduleStr, &params));
    return reader.text("reqepgwebepgshuduledata");
}

bool OrvaUserCenterModel::reqCheckBook(QString startTime, QString channelid)
{
    bool ok = false;
    qint64 seconds = startTime.trimmed().toLongLong(&ok);
    if (!ok)
        seconds = 0;
    // The records answer an unknown programme with a default object whose "itemId" is empty,
    // so only a programme with an id counts as subscribed.
    const QJsonDocument answer = QJsonDocument::fromJson(reqIsBookProgram(subscriptionId(seconds, channelid)).toUtf8());
    return answer.isObject() && !answer.object().value(QLatin1String("itemId")).toString().isEmpty();
}

void OrvaUserCenterModel::allBookMediaData(const CommandResult &result)
{
    const UcResultReader reader(result);
    if (reader.isNull() || !reader.success()) {
        emit sigBookMediaData(ucreply::failed(), ucreply::notLoaded(), QString());
        return;
    }
    emit sigBookMediaData(ucreply::ok(), ucreply::loaded(), reader.text("data"));
}

void OrvaUserCenterModel::addOneBookMediaData(const CommandResult &result)
{
    const UcResultReader reader(result);
    if (reader.isNull() || !reader.success()) {
        emit sigAddOneBookMediaData(ucreply::failed(), ucreply::notLoaded(), QString());
        return;
    }
    emit sigAddOneBookMediaData(ucreply::ok(), ucreply::loaded(), reader.text("record"));
    reqIsRunBookTimer();
}

void OrvaUserCenterModel::deleteOneBookMediaData(const CommandResult &result)
{
    const UcResultReader reader(result);
    if (reader.isNull() || !reader.success()) {
        emit sigDeleteOneBookMediaData(ucreply::failed(), ucreply::notLoaded(), QString());
        return;
    }
    emit sigDeleteOneBookMediaData(ucreply::ok(), ucreply::loaded(), reader.text("id"));
    reqIsRunBookTimer();
}

void OrvaUserCenterModel::deleteAllBookMediaData(const CommandResult &result)
{
    const UcResultReader reader(result);
    if (reader.isNull() || !reader.success()) {
        emit sigDeleteAllBookMediaData(ucreply::failed(), ucreply::notLoaded());
        return;
    }
    emit sigDeleteAllBookMediaData(ucreply::ok(), ucreply::loaded());
    reqIsRunBookTimer();
}

void OrvaUserCenterModel::updateBookMediaPlay(const CommandResult &result)
{
    // Also after the timer stopped: the subscription was already marked announced.
    const UcResultReader reader(result);
    if (reader.isNull() || !reader.success()) {
        emit sigBookMediaPlayUpdate(ucreply::failed(), ucreply::notLoaded(), QString(), QString());
        return;
    }
    emit sigBookMediaPlayUpdate(ucreply::ok(), ucreply::loaded(), reader.text("id"), reader.text("data"));
}
