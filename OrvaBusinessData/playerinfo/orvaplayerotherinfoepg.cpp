// The programme guides: one channel's day for the guide dialog, and for the time bar.
#include "OrvaBusinessData/playerinfo/orvaplayerotherinfodata.h"

#include "Common/base/swallowed.h"
#include "Common/config/liveconfig.h"
#include "Common/toolkit/comtool.h"
#include "OrvaBusinessData/common/commandreply.h"
#include "OrvaBusinessData/playerinfo/cmediaplayermsghandler.h"
#include "OrvaBusinessData/playerinfo/orvatimeshift.h"
#include "OrvaBusinessData/playerinfo/playerinfoparams.h"

#include <QDateTime>
#include <QDebug>
#include <vector>

using playerinfo::Programme;

namespace {

const char kSubscribed[] = "已预约";
const char kSubscribe[] = "预约";
const char kWatchingLookBack[] = "正在回看";
const char kLookBack[] = "回看";
const char kWatchingLive[] = "正在直播";
const char kLive[] = "直播";

// Left column the first half of the day, right column the second, filled row by row.
QJsonArray twoColumns(const std::vector<QJsonObject> &records)
{
    const size_t n = records.size();
    const size_t half = (n + 1) / 2;
    QJsonArray out;
    for (size_t k = 0; k < half; ++k) {
        out.append(records[k]);
        if (half + k < n)
            out.append(records[half + k]);
    }
    return out;
}

} // namespace

int OrvaPlayerOtherInfoData::LoadChannelEPGINF(InputMessage &message, CommandResult &result)
{
    setSuccess(result, false);
    std::string channel;
    std::string dateinfo;
    if (!playerinfo::paramText(message, "channeldata", channel) || !playerinfo::paramText(message, "dateinfo", dateinfo)) {
        answer(message, result);
        return 1;
    }
    const long long current = now();
    std::string day;
    const std::string text = CMediaPlayerMsgHandler::GetEpgListByChannelAndDateinfo(channel, dateinfo, day, current);
    QJsonArray served;
    if (text.empty() || !playerinfo::readEpgReply(text, true, served, "LoadChannelEPGINF")) {
        answer(message, result);
        return 1;
    }

    const bool timeShift = LiveConfig::instance()->IsSupportShifting(channel);
    std::vector<QJsonObject> records;
    const int n = served.size();
    for (int i = 0; i < n; ++i) {
        const Programme programme = playerinfo::readProgramme(served.at(i).toObject());
        const std::string id = playerinfo::programmeId(programme.start, channel);
        QString status;
        bool book = false;
        if (programme.start > current) {
            book = isSubscribed(id);
            status = QString::fromUtf8(book ? kSubscribed : kSubscribe);
        } else if (programme.end < current) {
            if (timeShift)
                status = QString::fromUtf8(currentPlayId() == id ? kWatchingLookBack : kLookBack);
        } else {
            const std::string playing = currentPlayId();
            status = QString::fromUtf8(playing == id || playing == channel ? kWatchingLive : kLive);
        }
        QJsonObject record;
        record.insert(QStringLiteral("programId"), QString::fromStdString(id));
        record.insert(QStringLiteral("programName"), programme.title);
        record.insert(QStringLiteral("programStatTime"), programme.startText);
        record.insert(QStringLiteral("programEndTime"), programme.endText);
        record.insert(QStringLiteral("programShowTime"),
                      QDateTime::fromSecsSinceEpoch(programme.start, Qt::LocalTime).toString(QStringLiteral("hh:mm")));
        record.insert(QStringLiteral("programStatus"), status);
        record.insert(QStringLiteral("programIsBook"), QString::fromLatin1(book ? "1" : "0"));
        record.insert(QStringLiteral("programLastLookBack"), i == n - 1);
        record.insert(QStringLiteral("vid"), programme.vid);
        record.insert(QStringLiteral("mid"), programme.mid);
        record.insert(QStringLiteral("vsid"), programme.vsid);
        records.push_back(record);
    }
    setSuccess(result, true);
    result->set("epgdate", day);
    result->set("epgprogramfirthday", playerinfo::compactJson(twoColumns(records)));
    answer(message, result);
    return 1;
}

std::string OrvaPlayerOtherInfoData::GetOneDayShiftTimeEPG(const std::string &channel, long long instant)
{
    if (instant < 1 || channel.empty())
        return std::string();
    try {
        const std::string day = playerinfo::localDate(instant, QStringLiteral("yyyyMMdd")).toStdString();
        const std::string text = OrvaTimeShift::GetEpgsByChannelAndDate(channel, day);
        QJsonArray served;
        if (text.empty() || !playerinfo::readEpgReply(text, false, served, "GetOneDayShiftTimeEPG"))
            return std::string();
        const long long dayStart = ComTool::getOneDayStartTimeSecond(instant);
        QJsonArray records;
        for (const QJsonValue &value : served) {
            const Programme programme = playerinfo::readProgramme(value.toObject());
            QJsonObject record;
            record.insert(QStringLiteral("programTitle"), programme.title);
            record.insert(QStringLiteral("programStartTime"), static_cast<qint64>(programme.start - dayStart));
            record.insert(QStringLiteral("programEndTime"), static_cast<qint64>(programme.end - dayStart));
            record.insert(QStringLiteral("vid"), programme.vid);
            record.insert(QStringLiteral("mid"), programme.mid);
            record.insert(QStringLiteral("vsid"), programme.vsid);
            const bool book = isSubscribed(playerinfo::programmeId(programme.start, channel));
            record.insert(QStringLiteral("isBook"), QString::fromLatin1(book ? "1" : "0"));
            records.append(record);
        }
        return playerinfo::compactJson(records);
    } catch (const std::exception &e) {
        qDebug() << "[OrvaBusinessdata]" << "GetOneDayShiftTimeEPG" << " line: " << __LINE__
                 << "OrvaTimeShift::GetOneDayShiftTimeEPG std::exception error: " << e.what();
    } catch (...) {
        logSwallowed("OrvaPlayerOtherInfoData::GetOneDayShiftTimeEPG");
    }
    return std::string();
}

int OrvaPlayerOtherInfoData::OnMediaPlayerOneEPG(InputMessage &message, CommandResult &result)
{
    setSuccess(result, false);
    std::string channel;
    std::string date;
    if (playerinfo::paramText(message, "channel", channel) && playerinfo::paramText(message, "date", date)) {
        const std::string list = GetOneDayShiftTimeEPG(channel, playerinfo::leadingInteger(date));
        if (!list.empty()) {
            result->set("data", list);
            result->set("date", date);
            result->set("channel", channel);
            setSuccess(result, true);
        }
    }
    answer(message, result);
    return 1;
}
