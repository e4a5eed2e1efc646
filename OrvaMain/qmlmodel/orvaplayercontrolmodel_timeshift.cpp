#include "OrvaMain/qmlmodel/orvaplayercontrolmodel.h"

#include "Common/log/comlog.h"
#include "Common/nettool/comnettool.h"
#include "Common/toolkit/comtool.h"
#include "OrvaBusinessData/common/commandid.h"
#include "OrvaMain/qmlmodel/commediadata.h"
#include "OrvaMain/qmlmodel/replyrule.h"
#include "OrvaMain/qmlmodel/taskparams.h"
#include "OrvaMain/qmlmodel/ucresultreader.h"
#include "OrvaPlayer/iplaysessionmanager.h"
#include "TaskHub/itaskhub.h"

#include <QDateTime>
#include <QDebug>
#include <QJsonArray>
#include <QJsonDocument>

namespace {

constexpr qint64 kDaySeconds = 86400;

// Every day start here is the machine's local midnight: the programme lists are fetched,
// keyed and reported by that day, and their offsets count from it.
qint64 dayStart(qint64 seconds)
{
    return ComTool::getOneDayStartTimeSecond(seconds);
}

QString dayKey(qint64 seconds)
{
    return QString::number(dayStart(seconds));
}

QString localText(qint64 seconds)
{
    return QDateTime::fromSecsSinceEpoch(seconds).toString(QStringLiteral("yyyyMMdd HH:mm:ss"));
}

// A text member as it came, or the decimal text of a whole number.
QString textOrNumber(const UcResultReader &reader, const char *key)
{
    if (reader.hasFlag(key))
        return QString::number(reader.integer64(key));
    return reader.text(key);
}

// One programme of a day's table, as absolute times.
struct Programme
{
    qint64 begin = 0;
    qint64 end = 0;
    QString title;
};

// The first programme of the day's table running at t (begin < t <= end).
template <typename Accept>
bool findProgramme(ComMediaData &media, qint64 day, qint64 t, bool needTitle, Accept accept, Programme &found)
{
    const auto &table = media.getProgramTimeInfo(QString::number(day).toStdString());
    for (auto it = table.constBegin(); it != table.constEnd(); ++it) {
        if (needTitle && it.value().isEmpty())
            continue;
        const qint64 begin = day + it.key().first;
        const qint64 end = day + it.key().second;
        if (begin < t && t <= end && accept(begin)) {
            found = {begin, end, it.value()};
            return true;
        }
    }
    return false;
}

} // namespace

void OrvaPlayerControlModel::registerTimeShiftHandlers()
{
    addHandlerFunc(cmd::OnCheckVideoCopyright, [this](const CommandResult &result) { resCopyrightStatus(result); });
    addHandlerFunc(cmd::OnMediaPlayerOneEPG,
                   [this](const CommandResult &result) { replyTimeShiftOneDayProgramData(result); });
    addHandlerFunc(cmd::OnVideoCopyrightOneDay,
                   [this](const CommandResult &result) { replyVideoCopyrightOneDay(result); });
}

QString OrvaPlayerControlModel::reqLiveProgram(QString strTime, QString strChannel, bool bNextDay)
{
    if (strChannel.isEmpty() || strTime.isEmpty() || !m_mediaData) {
        qDebug() << "reqLiveProgram" << "line:" << __LINE__ << "strTime: " + strTime + " strChannel: " + strChannel;
        return QString();
    }
    const qint64 time = strTime.toLongLong();
    const QString day = dayKey(time);
    const QString date = bNextDay ? dayKey(time + kDaySeconds) : day;
    const QString cached = m_mediaData->getTimeShiftData(strChannel + date);
    m_updateLiveProgramStatus = false;
    if (!cached.isEmpty()) {
        m_updateLiveProgramStatus = true;
        return cached;
    }
    if (bNextDay)
        m_updateLiveProgramStatus = true;
    reqPlayerTimeShiftOneProgramByChannelInfo(strChannel, day, bNextDay);
    return QString();
}

void OrvaPlayerControlModel::reqPlayerTimeShiftOneProgramByChannelInfo(QString channelInfo, QString programDate,
                                                                       bool bAddOneDay)
{
    if (!m_taskHub)
        return;
    const QString date = bAddOneDay ? dayKey(programDate.toLongLong() + kDaySeconds) : programDate;
    TaskParams params;
    params.text("channel", channelInfo).text("date", date);
    m_taskHub->addTask(cmd::OnMediaPlayerOneEPG, &params.map());
}

void OrvaPlayerControlModel::replyTimeShiftOneDayProgramData(CommandResult result)
{
    if (replyOutcome(result) != ReplyOutcome::Usable || !m_mediaData)
        return;
    const UcResultReader reader(result);
    if (!reader.has("data") || !reader.has("date") || !reader.has("channel"))
        return;
    const QString data = reader.text("data");
    const QString date = textOrNumber(reader, "date");
    const QString channel = textOrNumber(reader, "channel");
    m_mediaData->setTimeShiftData((channel + date).toStdString(), data.toStdString());
    if (m_updateLiveProgramStatus)
        return;
    m_updateLiveProgramStatus = true;
    emit sigTimeShiftOneDayProgramByChannelInfo(data, date);
}

void OrvaPlayerControlModel::reqRefreshSliderStatus(qint64 timeSecond)
{
    if (!m_mediaData)
        return;
    const qint64 day = dayStart(timeSecond);
    Programme running;
    if (findProgramme(*m_mediaData, day, timeSecond, true, [](qint64) { return true; }, running)) {
        if (running.begin != m_mediaData->getCurrentProgramBeginTime()) {
            m_mediaData->setEpgVideoStartTime(QString::number(running.begin));
            m_mediaData->reqCurrentEpgVideoStartTime();
            m_mediaData->setCurrentProgramBeginEndTime(running.begin, running.end);
            // The bars name the programme that has begun, not the one that ended.
            m_mediaData->setMediaTitleInfo(running.title);
        }
        return;
    }
    reqPlayerTimeShiftOneProgramByChannelInfo(m_mediaData->getCurrentChannel(), QString::number(day), false);
}

void OrvaPlayerControlModel::reqCurrentLiveProgramTitle(qint64 second)
{
    if (!m_mediaData)
        return;
    const qint64 day = dayStart(second);
    if (day < 0)
        return;
    Programme running;
    if (findProgramme(*m_mediaData, day, second, false, [](qint64) { return true; }, running))
        m_mediaData->setMediaTitleInfo(running.title);
}

qint64 OrvaPlayerControlModel::getShiftProgramStartTime(qint64 timeSecond)
{
    if (!m_mediaData)
        return 0;
    Programme running;
    const qint64 day = dayStart(timeSecond);
    return findProgramme(*m_mediaData, day, timeSecond, true, [](qint64) { return true; }, running) ? running.begin
                                                                                                   : 0;
}

void OrvaPlayerControlModel::reqPlayerTimeShiftSeek(qint64 timeSecond)
{
    IPlayerManager *manager = player(__FUNCTION__);
    if (manager)
        manager->stopNoReturn();
    setBufferprocess(0);
    if (m_mediaData) {
        m_mediaData->setMediaType(MediaVideoType_TimeShift);
        m_mediaData->clearProgramTimeInfo();
    }
    setBufferprocess(0);
    if (m_mediaData)
        emit m_mediaData->sigClosePlayerWarmTip();
    const qint64 begin = getShiftProgramStartTime(timeSecond);
    if (manager)
        manager->timeshiftPlay(std::to_string(timeSecond), static_cast<long>(begin));
    if (m_mediaData)
        emit m_mediaData->sigRefreshProgramItemStatus(QString::number(timeSecond), m_mediaData->getCurrentChannel());
}

void OrvaPlayerControlModel::slotReturnLivePlay()
{
    qDebug() << "[UserAction]" << __FUNCTION__ << "User click return live button";
    IPlayerManager *manager = player(__FUNCTION__);
    if (!manager)
        return;
    manager->stopNoReturn();
    if (m_mediaData)
        m_mediaData->setMediaType(MediaVideoType_Live);
    const MediaPlayerData *current = manager->getMediaPlayerData();
    if (!current)
        return;
    MediaPlayerData copy = *current;
    std::string liveKey;
    if (IPlaySessionManager::Instance()->CloneShiftToLive(copy.playSessionKey, liveKey) == 0)
        copy.playSessionKey = liveKey;
    // The viewer picked the live play again: its load is measured from this click.
    if (ComLog *log = ComLog::instance())
        log->startMediaTime();
    if (m_mediaData)
        emit m_mediaData->sigLoadingNewMedia(QString::fromStdString(copy.playSessionKey));
    manager->setMediaPlayerData(copy);
}

QString OrvaPlayerControlModel::channelForType(int videoType) const
{
    if (!m_mediaData)
        return QString();
    return videoType == MediaVideoType_LookBack ? m_mediaData->getBackChannel() : m_mediaData->getCurrentChannel();
}

void OrvaPlayerControlModel::checkCopyRight(int videoType, qint64 timeSecond)
{
    if (timeSecond == s_lastRightsCheckTime)
        return;
    s_lastRightsCheckTime = timeSecond;
    if (!m_mediaData)
        return;
    // The rights of a programme are asked for again 30 s and 60 s after it begins.
    const auto dueForCheck = [timeSecond](qint64 begin) {
        const qint64 since = timeSecond - begin;
        return since == 60 || since == 30;
    };
    Programme running;
    if (!findProgramme(*m_mediaData, dayStart(timeSecond), timeSecond, true, dueForCheck, running))
        return;
    qDebug() << "[OrvaMain]" << __FUNCTION__ << " line: " << __LINE__
             << "checkCopyRight,startTime:" + localText(running.begin) + ", endTime:" + localText(running.end)
                    + ", title:" + running.title + ", timeSecond:" + localText(timeSecond);
    if (videoType == MediaVideoType_TimeShift) {
        reqCheckVideoCopyright(MediaVideoType_TimeShift, timeSecond);
    } else if (videoType == MediaVideoType_Live) {
        reqCheckVideoCopyright(MediaVideoType_Live, 0);
        emit m_mediaData->sigRefreshProgramItemStatus(QString::number(running.begin),
                                                      m_mediaData->getCurrentChannel());
    }
    m_mediaData->setMediaTitleInfo(running.title);
}

void OrvaPlayerControlModel::reqCheckLiveCopyright(qint64)
{
    checkCopyRight(MediaVideoType_Live, ComNetTool::GetServiceTime(false));
}

void OrvaPlayerControlModel::reqPlayingShiftTimeProgramInfo(qint64 timeSecond)
{
    checkCopyRight(MediaVideoType_TimeShift, timeSecond);
}

void OrvaPlayerControlModel::reqCheckVideoCopyright(int videoType, qint64 timeSecond)
{
    if (!m_taskHub)
        return;
    const QJsonObject data{{"channelId", channelForType(videoType)}, {"startTime", QString::number(timeSecond)}};
    TaskParams params;
    params.number("videoType", videoType)
        .text("data", QString::fromUtf8(QJsonDocument(data).toJson(QJsonDocument::Compact)));
    m_taskHub->addTask(cmd::OnCheckVideoCopyright, &params.map());
}

void OrvaPlayerControlModel::resCopyrightStatus(CommandResult result)
{
    if (replyOutcome(result) != ReplyOutcome::Usable)
        return;
    const UcResultReader reader(result);
    // Only a clear "no" stops the play: a missing or unreadable answer changes nothing.
    if (!reader.has("videoType") || !reader.hasFlag("public"))
        return;
    if (reader.boolean("public") || reader.integer64("public") != 0)
        return;
    if (m_player)
        emit m_player->sigMediaCopyRightChanged(false);
    else
        setIsHaveCopyRight(false);
}

bool OrvaPlayerControlModel::boolHitDetectCopyrightTime(qint64 programDate, int videoType)
{
    if (m_mediaData) {
        const QJsonArray windows = m_mediaData->getTimeCheckCopyright(channelForType(videoType));
        for (const QJsonValue &value : windows) {
            const QJsonObject window = value.toObject();
            const qint64 start = window.value(QLatin1String("startTime")).toVariant().toLongLong();
            const qint64 end = window.value(QLatin1String("endTime")).toVariant().toLongLong();
            if (start <= programDate && programDate < end)
                return s_rightsHitCount++ < 2;
        }
    }
    s_rightsHitCount = 0;
    return false;
}

void OrvaPlayerControlModel::reqVideoCopyrightOneDay(QString channelInfo, QString programDate)
{
    if (!m_taskHub)
        return;
    TaskParams params;
    params.text("channel", channelInfo).text("programData", programDate);
    m_taskHub->addTask(cmd::OnVideoCopyrightOneDay, &params.map());
}

void OrvaPlayerControlModel::replyVideoCopyrightOneDay(CommandResult result)
{
    if (replyOutcome(result) != ReplyOutcome::Usable || !m_mediaData)
        return;
    const QString text = UcResultReader(result).text("data");
    QJsonObject day;
    const bool parsed = ComTool::getJsonObject(text, day);
    const QJsonValue windows = day.value(QLatin1String("ct"));
    if (!parsed || !windows.isArray() || windows.toArray().isEmpty()) {
        qDebug() << "replyVideoCopyrightOneDay" << "line:" << __LINE__ << text;
        return;
    }
    m_mediaData->setTimeCheckCopyright(day.value(QLatin1String("c")).toVariant().toString(), windows.toArray());
}
