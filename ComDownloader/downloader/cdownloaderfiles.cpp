#include "cdownloader.h"

#include "comconfig.h"
#include "privatefiles.h"
#include "taskfiles.h"

#include <ace/Log_Msg.h>

#include <algorithm>

void CDownloader::readMetas()
{
    std::lock_guard<std::recursive_mutex> table(tableLock);
    readMetas(root);
}

void CDownloader::readMetas(const std::string &folder)
{
    std::lock_guard<std::recursive_mutex> table(tableLock);
    // A root may be a folder the user shares with others: only what the engine wrote there is
    // made private, never the root itself or the user's other files.
    privatefiles::narrowToOwner(QString::fromStdString(folder + taskfiles::META));
    for (const std::string &listed : taskfiles::readIndex(folder)) {
        const std::string id = listed.substr(0, listed.find('\0'));
        if (taskfiles::isPlainName(id))
            privatefiles::narrowToOwner(QString::fromStdString(folder + id));
        taskInfo record;
        record.rootPath = folder;
        if (!readMeta(id, record)) {
            ACE_DEBUG((LM_INFO, "%C not exist or error, ignore\n", id.c_str()));
            continue;
        }
        if (tasks.count(record.id))
            continue;
        // The key is the meta's own id, so the enumeration list names what the table holds.
        const std::string key = record.id;
        addRecord(std::move(record));
        if (std::find(ids.begin(), ids.end(), key) == ids.end())
            ids.push_back(key);
    }
}

std::string CDownloader::fallbackFolder() const
{
    const std::string userData = ComConfig::instance()->getUserDataDir().toStdString();
    return userData.empty() ? std::string() : userData + "downloadertask/";
}

bool CDownloader::readMeta(const std::string &id, taskInfo &info)
{
    return taskfiles::readMeta(id, info, fallbackFolder());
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
