// Playing a download: the chapter list of its local segment files, and the play texts of a
// stored task.
#include "OrvaBusinessData/download/cusercenterdownload.h"

#include "Common/base/comcode.h"

#include <Poco/Exception.h>
#include <Poco/JSON/Parser.h>
#include <QDebug>
#include <QJsonDocument>
#include <QJsonObject>
#include <climits>
#include <cstdlib>
#include <exception>

namespace {

// Builds what is needed to play a stored task from its DownloadTaskInfo, whose `duration` member
// holds the description JSON. chaptersOf pairs the segment files with the lengths in that text;
// getLocalVideoInfoByGuid returns this list alone, and StructToVideoStr embeds it in the full play
// text. ToPlayInfo returns a shorter text without chapters and leaves the full one in m_playInfo,
// guarded by m_playInfoMutex. This constant is the length given to a segment whose real one cannot
// be read.
constexpr int kUnknownLength = 100;

// A "length" as the description stores it: decimal text, read up to its first non-digit; any
// value that is not text counts 0.
int lengthValue(const Poco::Dynamic::Var &entry)
{
    // An entry must be an object with a "length" member; a plain "12" in the array counts 0.
    if (entry.type() != typeid(Poco::JSON::Object::Ptr))
        return 0;
    const Poco::JSON::Object::Ptr object = entry.extract<Poco::JSON::Object::Ptr>();
    const Poco::Dynamic::Var length = object->get("length");
    if (!length.isString())
        return 0;
    // "12.7" gives 12 and "abc" gives 0. Values beyond int are held at its limits instead of
    // wrapping.
    const long long value = std::strtoll(length.extract<std::string>().c_str(), nullptr, 10);
    return value > INT_MAX ? INT_MAX : value < INT_MIN ? INT_MIN : static_cast<int>(value);
}

// Puts the text in brackets so that Qt parses it as an array: 5 becomes [5] and passes. Empty text
// gives no element and "1,2" gives two, so both fail.
bool isBareValue(const std::string &text)
{
    QJsonParseError error;
    const QJsonDocument wrapped = QJsonDocument::fromJson("[" + QByteArray::fromStdString(text) + "]", &error);
    return error.error == QJsonParseError::NoError && wrapped.array().size() == 1;
}

// The path is converted to UTF-8 because QString::fromStdString expects that encoding.
QJsonObject chapter(const std::string &path, int duration)
{
    QJsonObject entry;
    entry.insert(QStringLiteral("url"), QString::fromStdString(ComCode::ansi2utf8(path)));
    entry.insert(QStringLiteral("duration"), duration);
    entry.insert(QStringLiteral("image"), QString());
    return entry;
}

// The chapter list of a stored task: one entry per segment file with its length from the
// description text (100 where it cannot be read).
QJsonArray chaptersOf(const DownloadTaskInfo &info)
{
    // Declared outside the try, so an exception midway still returns the chapters built so far.
    QJsonArray chapters;
    try {
        bool readable = true;
        // Starts as an empty array, not a null pointer, so size() below works when the description
        // has no "duration" array.
        Poco::JSON::Array::Ptr lengths(new Poco::JSON::Array());
        try {
            Poco::JSON::Parser parser;
            const Poco::Dynamic::Var parsed = parser.parse(info.duration);
            if (parsed.type() == typeid(Poco::JSON::Object::Ptr)) {
                const Poco::JSON::Object::Ptr object = parsed.extract<Poco::JSON::Object::Ptr>();
                if (object->isArray("duration"))
                    lengths = object->getArray("duration");
            } else if (parsed.type() != typeid(Poco::JSON::Array::Ptr)) {
                return chapters;
            }
        } catch (const Poco::Exception &e) {
            // The parser takes only objects and arrays: a bare value is valid JSON all the same.
            if (isBareValue(info.duration))
                return chapters;
            qDebug() << "[OrvaBusinessdata]" << "getLocalVideoInfoByGuid" << " line: " << __LINE__
                     << QString::fromStdString(e.displayText());
            readable = false;
        }
        const std::size_t count = info.segments.size();
        if (count == 1) {
            // A single file holds all the parts, so their lengths are added up: "60" and "45" give
            // 105. A readable description without lengths gives 0 here.
            int sum = 0;
            for (std::size_t i = 0; readable && i < lengths->size(); ++i)
                sum += lengthValue(lengths->get(static_cast<unsigned>(i)));
            chapters.append(chapter(info.segments[0], readable ? sum : kUnknownLength));
            return chapters;
        }
        for (std::size_t i = 0; i < count; ++i) {
            // Segment and length are matched by position: with three segments and two lengths the
            // third gets 100. Surplus lengths are ignored, and no segments give an empty list.
            const bool known = readable && i < lengths->size();
            chapters.append(chapter(info.segments[i],
                                    known ? lengthValue(lengths->get(static_cast<unsigned>(i))) : kUnknownLength));
        }
    } catch (const std::exception &e) {
        qDebug() << "[OrvaBusinessdata]" << "getLocalVideoInfoByGuid" << " line: " << __LINE__ << e.what();
    }
    return chapters;
}

std::string compact(const QJsonObject &object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact).toStdString();
}

// The title as the list shows it: an episode of a column carries its set title in front.
std::string shownTitle(const QJsonObject &description)
{
    const std::string title = description.value(QLatin1String("videoTitle")).toString().toStdString();
    const std::string setTitle = description.value(QLatin1String("videoSetTitle")).toString().toStdString();
    // The flag has to be the text "1"; a number 1 reads as empty text and adds nothing. Set title
    // "News" turns "Monday" into "News Monday" but leaves "News Monday" alone. An empty set title
    // is found in any title, so no stray space is put in front.
    if (description.value(QLatin1String("isColumnVideo")).toString() == QLatin1String("1")
        && title.find(setTitle) == std::string::npos)
        return setTitle + " " + title;
    return title;
}

// Shared by both play texts so that they carry the same stream keys. columnId keeps its JSON type
// and is left out when absent; a bitrate that is not a number becomes 0.
void putStreamKeys(QJsonObject &play, const QJsonObject &description)
{
    play.insert(QStringLiteral("cdncode"), description.value(QLatin1String("cdn_code")).toString());
    play.insert(QStringLiteral("play_channel"), description.value(QLatin1String("play_channel")).toString());
    play.insert(QStringLiteral("columnId"), description.value(QLatin1String("columnId")));
    play.insert(QStringLiteral("bitrate"), description.value(QLatin1String("bitrate")).toInt());
}

} // namespace

// An unknown guid and a missing engine both give an empty array, just like a task without
// segments.
QJsonArray CUserCenterDownLoad::getLocalVideoInfoByGuid(const std::string &guid)
{
    DownloadTaskInfo info;
    if (!m_pDownload || m_pDownload->GetTaskInfo(guid, info) != DL_OK)
        return QJsonArray();
    return chaptersOf(info);
}

std::string CUserCenterDownLoad::ToPlayInfo(std::string id)
{
    DownloadTaskInfo info;
    if (!m_pDownload || m_pDownload->GetTaskInfo(id, info) != DL_OK) {
        // Clears the stored text so that the previous task's play text does not outlive a failed
        // lookup.
        std::lock_guard<std::mutex> lock(m_playInfoMutex);
        m_playInfo.clear();
        return std::string();
    }
    // A text that does not parse gives an empty object, not an exception: the play text is still
    // returned, with empty members.
    const QJsonObject description = QJsonDocument::fromJson(QByteArray::fromStdString(info.duration)).object();
    // Built before the lock is taken, so m_playInfoMutex is held just for the assignment. If the
    // build fails, this stays empty and m_playInfo is emptied with it.
    std::string stored;
    StructToVideoStr(info, stored);
    {
        std::lock_guard<std::mutex> lock(m_playInfoMutex);
        m_playInfo = stored;
    }
    QJsonObject play;
    play.insert(QStringLiteral("videoType"), 2);
    play.insert(QStringLiteral("videoId"), QString::fromStdString(id));
    play.insert(QStringLiteral("videoVsid"), description.value(QLatin1String("videoVsid")).toString());
    // Keeps the title as shown, spaces and punctuation included; the stored text carries the
    // stripped one.
    play.insert(QStringLiteral("videoTitle"), QString::fromStdString(shownTitle(description)));
    putStreamKeys(play, description);
    play.insert(QStringLiteral("videoPosition"), 7);
    play.insert(QStringLiteral("videoStartTime"), 0);
    play.insert(QStringLiteral("videoCid"), QString());
    play.insert(QStringLiteral("videoUrl"), QString());
    return compact(play);
}

// Writes `out` as the last step, so a false return leaves the caller's text untouched.
bool CUserCenterDownLoad::StructToVideoStr(DownloadTaskInfo info, std::string &out)
{
    try {
        const QJsonObject description = QJsonDocument::fromJson(QByteArray::fromStdString(info.duration)).object();
        std::string title = shownTitle(description);
        // Strips spaces and the listed punctuation from the title: "Day 1/2" becomes "Day12".
        for (const char *removed : {" ", "\"", "/", ":", "*", "?", "<", ">", "|", ";"})
            ComCode::Replace(title, removed, "");
        QJsonObject streams;
        // chaptersOf handles its own std::exception failures, so an unreadable description
        // shortens or empties this list without making the whole call return false.
        streams.insert(QStringLiteral("chapters"), chaptersOf(info));
        QJsonObject play;
        play.insert(QStringLiteral("videoId"), QString::fromStdString(info.taskId));
        play.insert(QStringLiteral("videoVsid"), description.value(QLatin1String("videoVsid")).toString());
        play.insert(QStringLiteral("videoTitle"), QString::fromStdString(title));
        play.insert(QStringLiteral("videoUrl"), QString());
        play.insert(QStringLiteral("startTime"), 0);
        play.insert(QStringLiteral("havePreVideo"), 0);
        play.insert(QStringLiteral("haveNextVideo"), 0);
        play.insert(QStringLiteral("mp4info"), streams);
        // Names the key under mp4info that holds the chapter list, so the two must change
        // together.
        play.insert(QStringLiteral("defaultStream"), QStringLiteral("chapters"));
        play.insert(QStringLiteral("videoSetType"), 1);
        play.insert(QStringLiteral("isLocalVideo"), 1);
        putStreamKeys(play, description);
        out = compact(play);
        return true;
    } catch (const std::exception &e) {
        qDebug() << "[OrvaBusinessdata]" << "StructToVideoStr" << " line: " << __LINE__ << e.what();
        return false;
    }
}
