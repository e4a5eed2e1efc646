/*
 * Turns history entries into the JSON texts of the user interface and builds entries from the
 * interface's records and the service's rows. Entries count positions and durations in seconds,
 * while the interface sends milliseconds, which are converted on the way in. Methods that read
 * m_list hold m_mutex while they do so; the two JSON readers fill the caller's entry and touch no
 * list. The title is stored as it was read: the list and the play information restore its escapes,
 * the detail and the first page give it out as stored.
 */
#include "Common/base/comcode.h"
#include "Common/base/comjson.h"
#include "Common/nettool/comnettool.h"
#include "OrvaBusinessData/usercenter/cusercenterhistory.h"
#include "OrvaBusinessData/usercenter/usercentertext.h"

#include <QDebug>
#include <QJsonArray>
#include <QJsonDocument>
#include <cmath>
#include <cstdlib>
#include <stdexcept>

namespace {

std::string compact(const QJsonDocument &document)
{
    // The compact form of an empty array is exactly "[]", the text onList compares with.
    return document.toJson(QJsonDocument::Compact).toStdString();
}

QString qs(const std::string &text)
{
    return QString::fromStdString(text);
}

// Accepts a JSON number or a text that is a number as a whole: 2, "2" and " 2 " give 2, while "2a"
// or a missing key throws. JsonToHistoryDataUI catches the exception and refuses the record.
std::int64_t integerOf(const QJsonObject &object, const char *key)
{
    const QJsonValue value = object.value(QLatin1String(key));
    if (value.isDouble())
        return std::int64_t(value.toDouble());
    if (value.isString()) {
        bool ok = false;
        const qlonglong number = value.toString().trimmed().toLongLong(&ok);
        if (ok)
            return number;
    }
    throw std::runtime_error(std::string("not an integer: ") + key);
}

// Leading blanks, an optional sign and the digits up to the first other character.
std::int64_t leadingInteger(const std::string &text)
{
    // "1500ms" gives 1500, and a text without leading digits gives 0 instead of an error.
    return std::strtoll(text.c_str(), nullptr, 10);
}

// Milliseconds of the user interface to whole seconds, never below 0.
std::int64_t secondsOf(const std::string &millis)
{
    // "61999" becomes 61 seconds, and "-5000" becomes 0.
    const std::int64_t seconds = leadingInteger(millis) / 1000;
    return seconds < 0 ? 0 : seconds;
}

// A service field of decimal digits (an optional sign); anything else counts as 0.
std::int64_t digitsOf(const QJsonValue &value)
{
    if (!value.isString())
        return 0;
    bool ok = false;
    // The whole text must be a number here: "12a" counts as 0, where leadingInteger would give 12.
    const qlonglong number = value.toString().toLongLong(&ok);
    return ok ? number : 0;
}

// For type 1 only the part before the first semicolon is shown, behind the prefix: "News;20:00"
// becomes "[回看]News". A title without a semicolon is shown whole.
QString listTitle(const HistoryData &entry)
{
    const QString title = usercentertext::restoreEscapes(entry.title);
    if (entry.type != 1)
        return title;
    const QStringList parts = title.split(QLatin1Char(';'), Qt::KeepEmptyParts);
    return QStringLiteral("[回看]") + (parts.size() >= 2 ? parts.first() : title);
}

// An entry of the list (shown title, play time as text) or of the detail (stored title, number).
QJsonObject entryObject(const HistoryData &entry, const QString &title, const QJsonValue &playTime)
{
    QJsonObject object;
    object.insert(QStringLiteral("vid"), qs(entry.id));
    object.insert(QStringLiteral("vsId"), qs(entry.setId));
    object.insert(QStringLiteral("title"), title);
    object.insert(QStringLiteral("playUrl"), qs(entry.playAddress));
    object.insert(QStringLiteral("type"), double(entry.type));
    // The duration goes out as the text of its seconds, the position as the text Second2String
    // makes of it.
    object.insert(QStringLiteral("length"), QString::number(entry.duration));
    object.insert(QStringLiteral("position"), qs(ComCode::Second2String(long(entry.startPosition))));
    object.insert(QStringLiteral("playTime"), playTime);
    object.insert(QStringLiteral("imgUrl"), qs(entry.imgUrl));
    return object;
}

} // namespace

// The caller must hold the mutex for as long as it uses the pointer returned.
const HistoryData *CUserCenterHistory::findNotingLocked(const std::string &id)
{
    const HistoryData *entry = findLocked(id);
    if (!entry)
        setErrMsg("can not find id: " + id);
    return entry;
}

std::string CUserCenterHistory::GetHistoryListJSON(int group)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const std::int64_t today = m_dayStart;
    // One second before today lies in the day before, so its first second is found without
    // assuming that a day has 24 hours.
    const std::int64_t yesterday = dayStartOf(today - 1);
    QJsonArray array;
    // The limit counts the newest entries of the whole list, not of one group: if the first 100
    // are all from today, groups 1 and 2 come out empty.
    const std::size_t count = std::min<std::size_t>(m_list.size(), kListLimit);
    for (std::size_t i = 0; i < count; ++i) {
        const HistoryData &entry = m_list[i];
        // The groups do not overlap. An entry played exactly at the first second of today is in
        // group 0, one played a second earlier in group 1, and one played before the first second
        // of yesterday in group 2.
        const bool taken = (group == 0 && entry.playTime >= today)
                           || (group == 1 && entry.playTime >= yesterday && entry.playTime < today)
                           || (group == 2 && entry.playTime < yesterday);
        if (!taken)
            continue;
        array.append(entryObject(entry, listTitle(entry), QString::number(entry.playTime)));
    }
    return compact(QJsonDocument(array));
}

std::string CUserCenterHistory::GetHistoryItemJSON(const std::string &id)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return itemJsonLocked(id);
}

std::string CUserCenterHistory::itemJsonLocked(const std::string &id)
{
    const HistoryData *entry = findNotingLocked(id);
    // An unknown id gives empty text, not an empty object; the error text has been set by then.
    if (!entry)
        return std::string();
    return compact(QJsonDocument(entryObject(*entry, qs(entry->title), double(entry->playTime))));
}

// Returns false for text that is not an object, for an id that is too long and for a standard
// exception on the way. The record may then be partly filled, so the caller must drop it, as onAdd
// does.
bool CUserCenterHistory::JsonToHistoryDataUI(const std::string &text, HistoryData &record)
{
    try {
        const QJsonDocument document =
            QJsonDocument::fromJson(QByteArray::fromStdString(usercentertext::keepEscapes(text)));
        if (!document.isObject())
            throw std::runtime_error("record is not a JSON object");
        const QJsonObject object = document.object();
        const auto read = [&object](const char *key) {
            return comjson::utf8(comjson::requiredText(object, key, comjson::kHistoryText));
        };
        record.id = read("vid");
        // An overlong id refuses the record, since a shortened one would name another video. An
        // overlong set id or title is only cleared, but AddOneRecord then refuses the record with
        // the empty title.
        if (record.id.size() > 100)
            return false;
        record.setId = read("vsId");
        if (record.setId.size() > 100)
            record.setId.clear();
        record.title = read("title");
        // The size counts UTF-8 bytes: 66 Chinese characters of three bytes make 198 and fit, 67
        // make 201 and are cleared.
        if (record.title.size() > 200)
            record.title.clear();
        record.playAddress = read("playUrl");
        record.duration = secondsOf(read("length"));
        record.startPosition = secondsOf(read("position"));
        // The play time is taken from now(), not from the record.
        record.playTime = now();
        record.type = integerOf(object, "type");
        // The next three keys may be missing; the record then keeps the value it came with.
        if (object.contains(QLatin1String("vodVideoType")))
            record.vodType = int32_t(integerOf(object, "vodVideoType"));
        if (object.contains(QLatin1String("favoriteObjectType")))
            record.objectType = int32_t(integerOf(object, "favoriteObjectType"));
        if (object.contains(QLatin1String("vodVideoCid")))
            record.cid = read("vodVideoCid");
        // The type decides which lookup supplies the picture; a type other than 0, 1 or 2 gets
        // none. These calls may wait for the network, and this method takes no lock around them.
        if (record.type == 2)
            ComNetTool::GetVideoImgAndPlayUrl(record.id, record.imgUrl, record.playAddress);
        else if (record.type == 1)
            record.imgUrl = ComNetTool::GetLookBackVideoImg(record.id, record.setId);
        else if (record.type == 0)
            record.imgUrl = ComNetTool::GetLiveVideoImg(record.id);
        // AddOneRecord refuses a record whose recordId is empty.
        record.recordId = record.lookupId();
        return true;
    } catch (const std::exception &error) {
        qDebug() << "[OrvaBusinessdata]" << "JsonToHistoryDataUI" << " line: " << __LINE__
                 << "CUserCenterHistory::JsonToHistoryDataUI std::exception error: " << error.what();
        return false;
    }
}

// Does not check the result: it returns true even for an empty row, and fetchRows sorts out
// entries without id, title or recordId.
bool CUserCenterHistory::JsonToHistoryData(const QJsonObject &row, HistoryData &entry)
{
    // A key the row has sets its field, to "" when it holds no string; one it lacks keeps it.
    const auto take = [&row](const char *key, std::string &field) {
        if (row.contains(QLatin1String(key)))
            field = comjson::text(row, key);
    };
    take("video_id", entry.id);
    take("video_set_id", entry.setId);
    take("video_title", entry.title);
    if (row.contains(QLatin1String("video_length"))) {
        const QJsonValue length = row.value(QLatin1String("video_length"));
        // The length is read only as a JSON number, whereas position and play time below are read
        // only as text.
        entry.duration = length.isDouble() ? std::int64_t(length.toDouble()) : 0;
    }
    if (row.contains(QLatin1String("play_position")))
        entry.startPosition = digitsOf(row.value(QLatin1String("play_position")));
    if (row.contains(QLatin1String("play_time")))
        entry.playTime = digitsOf(row.value(QLatin1String("play_time")));
    take("video_image", entry.imgUrl);
    take("id", entry.recordId);
    // These three are the same for every row, whatever it holds. Type 2 is also the only type
    // NewAddOneDataToNet sends.
    entry.type = 2;
    entry.vodType = 2;
    entry.objectType = 1;
    return true;
}

// Expects ten characters before the start value, the length of "startTime=". From
// "startTime=100,endTime=200" the comma at index 13 gives start "100", and the text after the last
// equals sign gives end "200". Without a comma start keeps its value, and without an equals sign
// end does.
void CUserCenterHistory::getLookBackTimeInfo(const std::string &address, std::string &start, std::string &end)
{
    const std::size_t comma = address.find(',');
    if (comma != std::string::npos) {
        // A comma within the first ten characters gives an empty start; without the minimum, the
        // length would wrap around below zero.
        const std::size_t from = std::min<std::size_t>(10, comma);
        start = address.substr(from, comma - from);
    }
    const std::size_t equals = address.rfind('=');
    if (equals != std::string::npos)
        end = address.substr(equals + 1);
}

std::string CUserCenterHistory::ToPlayInfo(const std::string &id)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const HistoryData *entry = findNotingLocked(id);
    if (!entry)
        return std::string();
    QJsonObject info;
    info.insert(QStringLiteral("videoType"), double(entry->type));
    // For type 1 the set id is given twice, as channelId here and as videoVsid below.
    if (entry->type == 1)
        info.insert(QStringLiteral("channelId"), qs(entry->setId));
    info.insert(QStringLiteral("videoId"), qs(entry->id));
    info.insert(QStringLiteral("videoVsid"), qs(entry->setId));
    info.insert(QStringLiteral("videoTitle"), usercentertext::restoreEscapes(entry->title));
    info.insert(QStringLiteral("videoStartTime"), entry->resumePosition());
    info.insert(QStringLiteral("videoPosition"), 7);
    info.insert(QStringLiteral("videoCid"), qs(entry->cid));
    info.insert(QStringLiteral("videoUrl"), qs(entry->playAddress));
    // startTime and endTime appear only for a type 1 entry whose address contains that word;
    // otherwise both keys are missing.
    if (entry->type == 1 && entry->playAddress.find("startTime") != std::string::npos) {
        std::string start;
        std::string end;
        getLookBackTimeInfo(entry->playAddress, start, end);
        info.insert(QStringLiteral("startTime"), qs(start));
        info.insert(QStringLiteral("endTime"), qs(end));
    }
    info.insert(QStringLiteral("videoVodType"), entry->objectType);
    return compact(QJsonDocument(info));
}

std::string CUserCenterHistory::OnGetFirstpage8History()
{
    // Runs on the UI thread: a due fetch is queued, never waited for.
    LoadData(FetchMode::Queued);
    std::lock_guard<std::mutex> lock(m_mutex);
    QJsonArray array;
    // The list is newest first, so these are the latest eight, or fewer if the list is shorter.
    // Rows of a fetch still in the queue are not among them.
    const std::size_t count = std::min<std::size_t>(m_list.size(), kFirstPageCount);
    for (std::size_t i = 0; i < count; ++i) {
        const HistoryData &entry = m_list[i];
        QJsonObject object;
        object.insert(QStringLiteral("mediaId"), qs(entry.id));
        object.insert(QStringLiteral("videoTitle"), qs(entry.title));
        object.insert(QStringLiteral("videoType"), double(entry.type));
        // Position and length are plain numbers of seconds here, not text as in entryObject.
        object.insert(QStringLiteral("videoPlayTime"), double(entry.startPosition));
        object.insert(QStringLiteral("videoLength"), double(entry.duration));
        array.append(object);
    }
    return compact(QJsonDocument(array));
}
