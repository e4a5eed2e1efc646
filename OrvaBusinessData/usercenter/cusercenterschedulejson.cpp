/*
 * Translates bookings between the program's records and the texts of the user interface, the
 * service and the player. JsonToScheduleDataUI reads a booking from the interface and builds its
 * id from the start minute and the channel key. bookingObject is the common form behind the list,
 * the single record and the due announcement. The service's times are written and read in the
 * machine's local zone, so both directions must keep the same format. GetScheduleListJSON,
 * GetOneSheduleStr and ToPlayInfo take the guard themselves and must be called without it.
 */
#include "Common/base/comjson.h"
#include "OrvaBusinessData/common/messageparams.h"
#include "OrvaBusinessData/usercenter/cusercenterschedule.h"
#include "OrvaBusinessData/usercenter/usercentertext.h"

#include <QDateTime>
#include <QDebug>
#include <QJsonArray>
#include <QJsonDocument>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <stdexcept>

namespace {

QString qs(const std::string &text)
{
    return QString::fromStdString(text);
}

std::tm localTm(std::int64_t seconds)
{
    const time_t at = static_cast<time_t>(seconds);
    // localtime_r fills a structure owned by the caller, so the UI thread and the worker can
    // convert times at once without sharing a static buffer.
    std::tm local{};
    localtime_r(&at, &local);
    return local;
}

// The value is kept in the caller's holder and the returned reference points there, so the holder
// must outlive the use. A JSON null counts as missing, and both throw for the caller to catch.
const QJsonValue &required(const QJsonObject &object, const char *key, QJsonValue &holder)
{
    holder = object.value(QLatin1String(key));
    if (holder.isUndefined() || holder.isNull())
        throw std::runtime_error(std::string("missing key ") + key);
    return holder;
}

// A programme time of the user interface: a number, or a text that begins with one (blanks
// and a sign allowed). A value without digits is no time at all.
std::int64_t secondsOf(const QJsonObject &object, const char *key)
{
    QJsonValue holder;
    const QJsonValue &value = required(object, key, holder);
    // A fraction is cut toward zero, so 1700000000.9 gives 1700000000.
    if (value.isDouble() && std::isfinite(value.toDouble()))
        return std::int64_t(std::trunc(value.toDouble()));
    if (!value.isString())
        throw std::runtime_error(std::string("not a time: ") + key);
    const std::string text = value.toString().toStdString();
    std::size_t at = 0;
    while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at])))
        ++at;
    const std::size_t signAt = at;
    if (at < text.size() && (text[at] == '+' || text[at] == '-'))
        ++at;
    const std::size_t digitsAt = at;
    while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])))
        ++at;
    // Eighteen digits always fit a 64-bit integer, so the conversion below cannot overflow. The
    // text " +1700000000abc" gives 1700000000 and "12.9" gives 12, while "abc", a lone sign or
    // nineteen digits throw.
    if (at == digitsAt || at - digitsAt > 18)
        throw std::runtime_error(std::string("not a time: ") + key);
    return std::stoll(text.substr(signAt, at - signAt));
}

} // namespace

// A start of 2024-03-05 20:30:45 local time on channel "ch1" gives "202403052030ch1". The seconds
// are dropped, so two bookings of one channel within the same minute share an id and the second is
// refused as a duplicate. The local zone is part of the result: the same instant gives another id
// in another zone.
std::string CUserCenterSchedule::bookingId(std::int64_t start, const std::string &channel)
{
    const std::tm local = localTm(start);
    char minute[32];
    std::snprintf(minute, sizeof minute, "%04d%02d%02d%02d%02d", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                  local.tm_hour, local.tm_min);
    return minute + channel;
}

std::string CUserCenterSchedule::serviceTimeText(std::int64_t seconds)
{
    const std::tm local = localTm(seconds);
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", local.tm_year + 1900, local.tm_mon + 1,
                  local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
    return text;
}

bool CUserCenterSchedule::serviceTimeOf(const std::string &text, std::int64_t &seconds)
{
    std::tm local{};
    int used = 0;
    // The %n conversion stores how many characters were read and is not counted among the six
    // fields. Comparing it with the size refuses trailing text. The length of 19 refuses short
    // fields, so "2024-1-5 8:30:00" fails although all six numbers read.
    if (std::sscanf(text.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%n", &local.tm_year, &local.tm_mon, &local.tm_mday,
                    &local.tm_hour, &local.tm_min, &local.tm_sec, &used)
            != 6
        || std::size_t(used) != text.size() || text.size() != 19)
        return false;
    // A two-character field can read as a negative number such as "-5", hence the lower bounds.
    // Second 60 is let through for a leap second.
    if (local.tm_mon < 1 || local.tm_mon > 12 || local.tm_mday < 1 || local.tm_mday > 31 || local.tm_hour > 23
        || local.tm_min > 59 || local.tm_sec > 60 || local.tm_hour < 0 || local.tm_min < 0 || local.tm_sec < 0)
        return false;
    local.tm_year -= 1900;
    local.tm_mon -= 1;
    // A negative flag lets mktime work out whether daylight saving applies on that date. Zero
    // would shift summer times by the saving in zones that have it.
    local.tm_isdst = -1;
    const time_t at = mktime(&local);
    // mktime reports failure as -1, which is also the real second before the epoch. A date of 31
    // December 1969 is therefore accepted with that value. On failure the caller's seconds stay
    // untouched.
    if (at == time_t(-1) && !(local.tm_year == 69 && local.tm_mon == 11 && local.tm_mday == 31))
        return false;
    seconds = std::int64_t(at);
    return true;
}

std::string CUserCenterSchedule::SecondToUITime(std::int64_t seconds) const
{
    return SecondToUITime(seconds, now());
}

std::string CUserCenterSchedule::SecondToUITime(std::int64_t seconds, std::int64_t current)
{
    // The machine's zone, as the guide shows the same programme; the day words count calendar
    // days, so a day of 23 or 25 hours moves no boundary.
    const QDateTime start = QDateTime::fromSecsSinceEpoch(seconds, Qt::LocalTime);
    // Calendar dates are compared, not elapsed time. At 23:50 a programme starting at 00:10 is one
    // day ahead and reads as tomorrow, though it is twenty minutes away.
    const qint64 days = QDateTime::fromSecsSinceEpoch(current, Qt::LocalTime).date().daysTo(start.date());
    const int hour = start.time().hour();
    const int minute = start.time().minute();
    char text[64];
    // A start on an earlier date gives a negative count and falls in this branch too, so it also
    // carries the word for today.
    if (days < 1) {
        std::snprintf(text, sizeof text, "今天 %d:%02d", hour, minute);
    } else if (days == 1) {
        std::snprintf(text, sizeof text, "明天 %d:%02d", hour, minute);
    } else if (days == 2) {
        std::snprintf(text, sizeof text, "后天 %d:%02d", hour, minute);
    } else {
        // From the third day on the date is written, as in "3月07日 20:05": the month and hour have
        // no leading zero, the day and minute have two digits.
        std::snprintf(text, sizeof text, "%d月%02d日 %d:%02d", start.date().month(), start.date().day(), hour, minute);
    }
    return text;
}

// Takes no lock, so it can be used both under the guard and outside it. The caller passes the
// current time, which makes all entries of one list use the same clock for their day words.
QJsonObject CUserCenterSchedule::bookingObject(const ScheduleData &record, std::int64_t current) const
{
    QJsonObject object;
    object.insert(QStringLiteral("scheduleId"), qs(record.id));
    object.insert(QStringLiteral("scheduleTitle"), usercentertext::restoreEscapes(record.title));
    object.insert(QStringLiteral("schedulePlayUrl"), qs(record.playAddress));
    object.insert(QStringLiteral("scheduleChannel"), usercentertext::restoreEscapes(record.channel));
    object.insert(QStringLiteral("scheduleType"), double(record.type));
    object.insert(QStringLiteral("scheduleLogoUrl"), QString());
    // The times go out as decimal text, not as JSON numbers. secondsOf accepts either form on the
    // way in.
    object.insert(QStringLiteral("scheduleStartTime"), QString::number(record.startTime));
    object.insert(QStringLiteral("scheduleEndTime"), QString::number(record.endTime));
    object.insert(QStringLiteral("scheduleUITime"), qs(SecondToUITime(record.startTime, current)));
    return object;
}

std::string CUserCenterSchedule::ScheduleDataToJSON(const ScheduleData &record) const
{
    return messageparams::compact(bookingObject(record, now()));
}

std::string CUserCenterSchedule::GetScheduleListJSON() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const std::int64_t current = now();
    QJsonArray array;
    for (const ScheduleData &entry : m_list) {
        // Begun programmes are only left out of the text here. They stay in m_list, so this method
        // can be const.
        if (current <= entry.startTime)
            array.append(bookingObject(entry, current));
    }
    return QJsonDocument(array).toJson(QJsonDocument::Compact).toStdString();
}

bool CUserCenterSchedule::JsonToScheduleDataUI(const std::string &text, ScheduleData &record) const
{
    try {
        const QJsonDocument document =
            QJsonDocument::fromJson(QByteArray::fromStdString(usercentertext::keepEscapes(text)));
        if (!document.isObject())
            throw std::runtime_error("booking is not a JSON object");
        const QJsonObject object = document.object();
        const std::int64_t start = secondsOf(object, "st");
        const std::int64_t end = secondsOf(object, "et");
        const auto read = [&object](const char *key) {
            return comjson::utf8(comjson::requiredText(object, key, comjson::kBookingText));
        };
        const std::string channelKey = read("channel");
        const std::string programme = read("program");
        const std::string channelName = read("title");
        QJsonValue holder;
        // The url key has to be present, but its value is not used: the play address is set from
        // the channel key below.
        required(object, "url", holder);
        // The record is written only after every read that can throw on bad input, so a refused
        // text leaves the caller's record as it was.
        record.id = bookingId(start, channelKey);
        record.setId = channelKey;
        record.startTime = start;
        record.endTime = end;
        record.type = 0;
        record.title = programme;
        record.channel = channelName;
        record.playAddress = channelKey;
        return true;
    } catch (const std::exception &error) {
        qDebug() << "[OrvaBusinessdata]"
                 << "JsonToScheduleDataUI"
                 << " line: " << __LINE__
                 << "CUserCenterSchedule::JsonToScheduleDataUI std::exception error: " << error.what();
        return false;
    }
}

std::string CUserCenterSchedule::GetOneSheduleStr(const std::string &id)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const ScheduleData *entry = findLocked(id);
    // An unknown id gives an empty string and sets no error message, unlike ToPlayInfo.
    if (!entry)
        return std::string();
    QJsonObject answer;
    answer.insert(QStringLiteral("itemId"), qs(id));
    answer.insert(QStringLiteral("Channel"), usercentertext::restoreEscapes(entry->channel));
    answer.insert(QStringLiteral("Name"), usercentertext::restoreEscapes(entry->title));
    answer.insert(QStringLiteral("playAddress"), qs(entry->playAddress));
    answer.insert(QStringLiteral("playtime"), QString::number(entry->startPosition));
    answer.insert(QStringLiteral("endTime"), QString::number(entry->endTime));
    answer.insert(QStringLiteral("columnId"), qs(id));
    return messageparams::compact(answer);
}

std::string CUserCenterSchedule::ToPlayInfo(const std::string &id)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const ScheduleData *entry = findLocked(id);
    if (!entry) {
        setErrMsg("can not find id: " + id);
        return std::string();
    }
    QJsonObject info;
    info.insert(QStringLiteral("videoType"), double(entry->type));
    info.insert(QStringLiteral("videoId"), qs(entry->setId));
    info.insert(QStringLiteral("videoVsid"), qs(entry->setId));
    info.insert(QStringLiteral("videoTitle"), usercentertext::restoreEscapes(entry->channel));
    info.insert(QStringLiteral("videoStartTime"), double(entry->startPosition));
    info.insert(QStringLiteral("videoPosition"), 7);
    info.insert(QStringLiteral("videoCid"), QString());
    info.insert(QStringLiteral("videoUrl"), qs(entry->playAddress));
    return messageparams::compact(info);
}
