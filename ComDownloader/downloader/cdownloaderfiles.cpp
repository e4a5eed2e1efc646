#include "ComDownloader/downloader/cdownloader.h"

#include "ComDownloader/downloader/fileprobe.h"
#include "ComDownloader/downloader/localnames.h"
#include "ComDownloader/downloader/piecefile.h"
#include "ComDownloader/downloader/taskfiles.h"
#include "Common/base/privatefiles.h"
#include "Common/config/comconfig.h"

#include <ace/Log_Msg.h>

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using fileprobe::isFile;

// The entries of a folder that are folders, or files whose name ends in `suffix`, by name.
std::vector<std::string> entriesOf(const std::string &folder, bool folders, const std::string &suffix = {})
{
    std::vector<std::string> out;
    DIR *dir = ::opendir(folder.c_str());
    if (!dir)
        return out;
    while (const dirent *entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..")
            continue;
        struct stat info {};
        if (::lstat((folder + name).c_str(), &info) != 0)
            continue;
        if (folders ? S_ISDIR(info.st_mode)
                    : S_ISREG(info.st_mode) && name.size() > suffix.size()
                          && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
            out.push_back(name);
    }
    ::closedir(dir);
    std::sort(out.begin(), out.end());
    return out;
}

// Whether the piece's file is still what was finished: its recorded length, and for a segment
// the transport stream's sync byte at its start.
bool finishedPieceHolds(const taskInfo &record, size_t index)
{
    const std::string &path = record.localPaths[index];
    struct stat info
    {
    };
    if (::lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)
        || static_cast<int64_t>(info.st_size) != record.progs[index].downloaded)
        return false;
    const bool segment = record.encryptType != "2" && path.size() > 3 && path.compare(path.size() - 3, 3, ".ts") == 0;
    return !segment || info.st_size == 0 || PieceFile::looksLikeTransportStream(path);
}

// Finished pieces whose files were cut short or overwritten since are to be fetched again, as a
// damaged one is during the download; a finished task with one becomes a paused one. Whether
// any was.
bool reopenDamagedPieces(taskInfo &record)
{
    size_t reopened = 0;
    size_t finished = 0;
    const size_t pieces = std::min(record.progs.size(), record.localPaths.size());
    for (size_t i = 1; i < pieces; ++i) {
        taskInfo::progInfo &piece = record.progs[i];
        if (piece.finished && !finishedPieceHolds(record, i)) {
            ACE_ERROR((LM_ERROR, "%C: piece %d no longer holds what was fetched; it is fetched again\n",
                       record.id.c_str(), int(i)));
            piece.finished = false;
            piece.downloaded = 0;
            ++reopened;
        }
        finished += piece.finished;
    }
    if (reopened == 0)
        return false;
    if (record.state == taskInfo::Finished)
        record.state = taskInfo::Stopped;
    const size_t count = record.progs.size() > 1 ? record.progs.size() - 1 : 1;
    record.percent = static_cast<uint8_t>(std::min<size_t>(99, finished * 100 / count));
    return true;
}

} // namespace

void CDownloader::readMetas()
{
    std::lock_guard<std::recursive_mutex> table(tableLock);
    readMetas(root);
}

void CDownloader::readMetas(const std::string &folder)
{
    std::lock_guard<std::recursive_mutex> table(tableLock);
    // A root may be a folder the user shares with others: only what the engine wrote there is
    // made private, never the root itself or the user's other files, nor what a link planted
    // in place of the index or a task folder points to.
    privatefiles::narrowToOwner(QString::fromStdString(folder + taskfiles::META), privatefiles::TopLink::Refuse);
    bool indexWhole = true;
    std::set<std::string> listed;
    for (const std::string &entry : taskfiles::readIndex(folder, &indexWhole)) {
        const std::string id = entry.substr(0, entry.find('\0'));
        listed.insert(id);
        const std::string key = readTask(folder, id);
        if (key.empty()) {
            ACE_DEBUG((LM_INFO, "%C not exist or error, ignore\n", id.c_str()));
            continue;
        }
        // The key is the meta's own id, so the enumeration list names what the table holds.
        if (std::find(ids.begin(), ids.end(), key) == ids.end())
            ids.push_back(key);
    }
    // An index cut short, overwritten or gone forgets tasks whose folders are all there: each
    // folder the engine made (it holds a meta, or has a copy of one) is read by its own.
    bool rebuilt = false;
    const std::string copies = taskfiles::copyFolder();
    for (const std::string &name : entriesOf(folder, true)) {
        if (listed.count(name) || tasks.count(name) || !localnames::isUsableId(name))
            continue;
        if (!isFile(folder + name + "/" + taskfiles::META) && (copies.empty() || !isFile(copies + name)))
            continue;
        const std::string key = readTask(folder, name);
        if (key.empty() && !addDamagedTask(folder, name))
            continue;
        ACE_DEBUG((LM_INFO, "%C found in its folder, not in the index\n", name.c_str()));
        const std::string added = key.empty() ? name : key;
        if (std::find(ids.begin(), ids.end(), added) == ids.end())
            ids.push_back(added);
        rebuilt = true;
    }
    if ((rebuilt || !indexWhole) && folder == root)
        taskfiles::writeIndex(root, ids, true);
}

std::string CDownloader::readTask(const std::string &folder, const std::string &id)
{
    if (taskfiles::isPlainName(id))
        privatefiles::narrowToOwner(QString::fromStdString(folder + id), privatefiles::TopLink::Refuse);
    taskInfo record;
    record.rootPath = folder;
    taskfiles::MetaSource source = taskfiles::MetaSource::Folder;
    if (!readMeta(id, record, &source)) {
        // A meta that is there and cannot be read at all still stands for a task.
        if (taskfiles::isPlainName(id) && isFile(folder + id + "/" + taskfiles::META) && addDamagedTask(folder, id))
            return id;
        return {};
    }
    if (tasks.count(record.id))
        return {};
    // A folder that is a link to elsewhere holds no files of the engine's, whatever is found
    // there: the task is listed failed for the reason a start would give, and nothing there is
    // checked or rewritten.
    if (fileprobe::isForeignInPlaceOfFolder(folder + id)) {
        ACE_ERROR((LM_ERROR, "%C is not a folder of its own: refused\n", (folder + id).c_str()));
        if (record.state == taskInfo::Finished || record.state == taskInfo::Running)
            record.state = taskInfo::Stopped;
        record.errorCode = DL_SYSTEM_ERROR + ELOOP;
        record.percent = std::min<uint8_t>(record.percent, 99);
        std::string key = record.id;
        addRecord(std::move(record));
        return key;
    }
    const bool reopened = reopenDamagedPieces(record);
    if (source == taskfiles::MetaSource::Copy || reopened) {
        // The task folder gets a whole meta again, one that says what is on the disk.
        taskfiles::writeMeta(record, folder + id + "/" + taskfiles::META, true);
    }
    const std::string key = record.id;
    addRecord(std::move(record));
    return key;
}

bool CDownloader::addDamagedTask(const std::string &folder, const std::string &id)
{
    if (tasks.count(id) || !localnames::isUsableId(id))
        return false;
    // Neither the meta nor its copy can be read: what the task was cannot be told, only that it
    // was there. It is listed as failed, with its files, until the user deletes it.
    taskInfo record;
    record.id = id;
    record.rootPath = folder;
    record.state = taskInfo::Stopped;
    record.errorCode = DL_RECORD_DAMAGED;
    const std::string taskFolder = folder + id + "/";
    record.progs.emplace_back();
    record.localPaths.emplace_back();
    std::vector<std::string> segments = entriesOf(taskFolder, false, ".ts");
    if (segments.empty())
        segments.emplace_back();
    for (const std::string &name : segments) {
        record.progs.emplace_back();
        record.localPaths.push_back(taskFolder + name);
    }
    ACE_ERROR((LM_ERROR, "%C: its meta is damaged and has no copy\n", id.c_str()));
    addRecord(std::move(record));
    return true;
}

std::string CDownloader::fallbackFolder() const
{
    const std::string userData = ComConfig::instance()->getUserDataDir().toStdString();
    return userData.empty() ? std::string() : userData + "downloadertask/";
}

bool CDownloader::readMeta(const std::string &id, taskInfo &info, taskfiles::MetaSource *source)
{
    return taskfiles::readMeta(id, info, fallbackFolder(), source);
}

bool CDownloader::writeMeta(const taskInfo &info, const std::string &path)
{
    return taskfiles::writeMeta(info, path, true);
}

bool CDownloader::writeMetas(bool withMetas)
{
    std::lock_guard<std::recursive_mutex> table(tableLock);
    if (withMetas) {
        for (const std::string &id : ids) {
            taskInfo record;
            if (getTaskInfo(id, record))
                writeMeta(record, root + id + "/" + taskfiles::META);
        }
    }
    return taskfiles::writeIndex(root, ids, true);
}

bool CDownloader::writeFile(const std::string &path, const std::string &bytes)
{
    return taskfiles::writeFile(path, bytes, true);
}

std::string CDownloader::readFile(const std::string &path)
{
    return taskfiles::readFile(path);
}
