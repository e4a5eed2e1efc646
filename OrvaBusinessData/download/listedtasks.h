#pragma once

#include "ComDownloader/downloader/downloader.h"

#include <QJsonObject>
#include <QJsonValue>
#include <string>

// An engine task as the download list, the set views and the item records see it.
struct ListedTask
{
    std::string id;
    DownloadTaskStatus status {};
    DownloadTaskInfo info;
    // The cover path in UTF-8 with "/" separators, or the address it came from.
    std::string picture;
};

// What a task's description text says of it, with the fall-backs the lists show: a text that
// is not a JSON object with string members is the title, and the task a single video.
struct TaskDescription
{
    std::string cdnCode;
    std::string title;
    std::string setId;
    std::string setTitle;
    std::string setPicture;
};

namespace downloadjson {

std::string compact(const QJsonObject &object);
// Finished against all episodes of a set: "1/5".
std::string ratio(int done, int total);
// The description text as an object; throws when it is none.
QJsonObject descriptionObject(const std::string &text);
// An episode order: a number, or text holding a whole number and nothing else; throws otherwise.
int episodeIndex(const QJsonValue &value);
// Never throws: a failure is logged under `operation` and gives the fall-backs.
TaskDescription describe(const std::string &text, const char *operation);
// Anything at the path; an empty path is nothing.
bool pathExists(const std::string &path);
// A task's list entry: its progress, and its own identity or, for an episode, its set's.
// `singlePicture` is what a single video shows as its picture.
QJsonObject listedItem(const ListedTask &task, const TaskDescription &d, const std::string &singlePicture);
// A failed item's record also says why ("itemFailReason"); other records stay as they are.
void addFailReason(QJsonObject &record, const DownloadTaskStatus &status);

} // namespace downloadjson
