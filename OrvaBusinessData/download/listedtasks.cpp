// The one walk over the engine's tasks that every view of the downloads makes.
#include "OrvaBusinessData/download/listedtasks.h"

#include "Common/base/comcode.h"
#include "Common/base/comjson.h"
#include "OrvaBusinessData/download/cusercenterdownload.h"
#include "OrvaBusinessData/download/downloadfailure.h"

#include <QDebug>
#include <QJsonDocument>
#include <cstdio>
#include <stdexcept>
#include <sys/stat.h>

namespace downloadjson {

// Gathers the engine's tasks and their description texts into the form the download views share.
// walkListedTasks enumerates the tasks, reads status and info, and hands those whose download root
// exists to a visitor. A visitor can then pass the description text to describe() and both results
// to listedItem(), which produces the JSON entry. The walk takes no lock of its own, and the
// visitor runs inside it.
std::string compact(const QJsonObject &object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact).toStdString();
}

// The buffer has room for two 32-bit numbers at their longest, 23 characters with the slash. The
// values are printed as given, so a total of 0 is fine.
std::string ratio(int done, int total)
{
    char text[32];
    std::snprintf(text, sizeof text, "%d/%d", done, total);
    return text;
}

QJsonObject descriptionObject(const std::string &text)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(text), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        throw std::runtime_error("the description is not a JSON object");
    return document.object();
}

// A fraction is cut off, so 3.9 gives 3. The text " 12 " gives 12, while "12a", empty text and a
// number too large for int all throw.
int episodeIndex(const QJsonValue &value)
{
    if (value.isDouble())
        return static_cast<int>(value.toDouble());
    if (value.isString()) {
        bool ok = false;
        const int index = value.toString().trimmed().toInt(&ok);
        if (ok)
            return index;
    }
    throw std::runtime_error("videoIndex is not a number");
}

TaskDescription describe(const std::string &text, const char *operation)
{
    TaskDescription d;
    try {
        const QJsonObject object = descriptionObject(text);
        // A member may be absent (""), but one that is there is a string.
        const auto read = [&object](const char *key) {
            return comjson::utf8(comjson::optionalText(object, key, comjson::kStringText));
        };
        d.cdnCode = read("cdn_code");
        // Without a videoTitle member the whole text becomes the title. A member that is there but
        // empty stays empty, which listedItem relies on to spot a damaged record.
        d.title = object.contains(QLatin1String("videoTitle")) ? read("videoTitle") : text;
        d.setId = read("videoVsid");
        d.setTitle = read("videoSetTitle");
        d.setPicture = read("videoSetImg");
    } catch (const std::exception &e) {
        qDebug() << "[OrvaBusinessdata]" << operation << " line: " << __LINE__ << e.what();
        // The throw may come after some members were read. A setId left behind would list the task
        // as an episode, so the set fields are emptied again.
        d.title = text;
        d.setId.clear();
        d.setTitle.clear();
        d.setPicture.clear();
    }
    return d;
}

bool pathExists(const std::string &path)
{
    // A file or a directory will do; any failure of stat, a refused access included, counts as
    // absent.
    struct stat info {};
    return !path.empty() && ::stat(path.c_str(), &info) == 0;
}

void addFailReason(QJsonObject &record, const DownloadTaskStatus &status)
{
    // Goes by the status shown, not by the error code: a running or finished task that still
    // carries a code gets no reason.
    if (CUserCenterDownLoad::ItemStatus(status) == 4)
        record.insert("itemFailReason", downloadfailure::text(status.errorCode));
}

QJsonObject listedItem(const ListedTask &task, const TaskDescription &d, const std::string &singlePicture)
{
    const bool single = d.setId.empty();
    // A task whose record was lost says nothing of itself but its id.
    const std::string title = d.title.empty() && task.status.errorCode == DL_RECORD_DAMAGED
        ? "已损坏的下载 " + task.id
        : d.title;
    // An empty set id makes the entry a single video under its task id. An episode takes its set's
    // id, title and picture, falling back to its own title and cover where the set has none.
    // Percent, speed and status are this one task's in both cases; GetDownloadInfoById replaces
    // the percent for sets.
    QJsonObject record{
        {"itemStatus", CUserCenterDownLoad::ItemStatus(task.status)},
        {"itemPercent", QString::number(static_cast<int>(task.status.percent))},
        {"itemSpeed", QString::fromStdString(CUserCenterDownLoad::IntToDownSpeed(task.status.speed))},
        {"cdn_code", QString::fromStdString(d.cdnCode)},
        {"itemId", QString::fromStdString(single ? task.id : d.setId)},
        {"itemTitle", QString::fromStdString(single || d.setTitle.empty() ? title : d.setTitle)},
        {"itemPicture", QString::fromStdString(single ? singlePicture
                                               : d.setPicture.empty() ? task.picture : d.setPicture)},
        {"itemIsVsVideo", single ? 0 : 1},
    };
    addFailReason(record, task.status);
    return record;
}

} // namespace downloadjson

namespace {

// A path without a slash comes back unchanged, and "/a" becomes empty, which pathExists treats as
// absent.
std::string cutAtLastSlash(const std::string &path)
{
    const std::string::size_type slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(0, slash);
}

} // namespace

// A task whose download root is gone (an unplugged drive) is passed over, not deleted: it
// comes back with its drive. So is a task the engine dropped between the enumeration and the
// reads.
void CUserCenterDownLoad::walkListedTasks(const std::function<void(const ListedTask &)> &visit)
{
    if (!m_pDownload)
        return;
    // An empty id asks for the first task, and an empty answer ends the walk.
    std::string id = m_pDownload->EnumNext(std::string());
    while (!id.empty()) {
        ListedTask task;
        task.id = id;
        const bool known = m_pDownload->GetTaskStatus(id, task.status) == DL_OK
            && m_pDownload->GetTaskInfo(id, task.info) == DL_OK;
        // Fetched before the visit, so going on does not depend on the engine still knowing this
        // id once the visitor is done.
        const std::string next = m_pDownload->EnumNext(id);
        const std::string first = task.info.segments.empty() ? std::string() : task.info.segments.front();
        // Two cuts lead from the first segment to the download root: "/dl/T1/1.mp4" becomes
        // "/dl/T1" and then "/dl". A missing task folder therefore does not hide the task, but a
        // missing root does. A task without segments has an empty path and is passed over.
        if (known && downloadjson::pathExists(cutAtLastSlash(cutAtLastSlash(first)))) {
            task.picture = ComCode::ansi2utf8(task.info.coverImage);
            ComCode::Replace(task.picture, "\\", "/");
            visit(task);
        }
        id = next;
    }
}
