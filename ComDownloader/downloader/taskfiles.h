#pragma once

#include "ComDownloader/downloader/taskinfo.h"

#include <functional>
#include <list>
#include <string>

// The task files that let downloads survive a restart: a task index "list.wzd" in each
// download root and a task meta "list.wzd" in each task folder. Little-endian, unpadded:
// a string is a 32-bit byte count and its bytes, a list a 32-bit count and its entries.
namespace taskfiles {

constexpr char META[] = "list.wzd";

// Limits above which a stored value is skipped (by its byte count) rather than taken.
constexpr uint32_t kMaxDuration = 20479;
constexpr uint32_t kMaxPathOrUrl = 512;

std::string encodeIndex(const std::list<std::string> &ids);
// The ids up to the first one that runs past the end of the data. `whole`, when given, says
// whether the data held exactly the ids it announced and nothing after them.
std::list<std::string> decodeIndex(const std::string &bytes, bool *whole = nullptr);

std::string encodeMeta(const taskInfo &info);
// Fills `info` from a meta read out of root `info.rootPath`. False for a meta that cannot be
// one: counts not below the file size, path and piece counts that differ, an id that is not a
// plain name. Values cut off by the end of the data read as zero or empty. `whole`, when
// given, says whether every value was there and nothing after the last.
bool decodeMeta(const std::string &bytes, taskInfo &info, bool *whole = nullptr);

// A name that stays inside its folder: not empty, ".", "..", and without "/", "\" or NUL.
bool isPlainName(const std::string &name);

// The whole file, or empty when it is missing, unreadable or a symbolic link. Never creates
// anything.
std::string readFile(const std::string &path);
// Writes the bytes whole to a temporary file in the same folder and renames it over `path`,
// so a reader finds the old file or the new one, never half of one. `durable` also syncs the
// data and the folder to the disk.
bool writeFile(const std::string &path, const std::string &bytes, bool durable);

enum class MetaSource { Folder, Copy };

// Reads the meta of `id` under `info.rootPath`; when that file is missing, empty or damaged
// (cut short, or bytes after its end), the copy `copyFolder` + id (the user-data
// "downloadertask/" folder) when that one is whole; when neither is whole, the task folder's
// meta as far as it reads. `source` says which file the record came from.
bool readMeta(const std::string &id, taskInfo &info, const std::string &copyFolder,
              MetaSource *source = nullptr);
// A durable write also keeps the copy of the meta in the copy folder, when one is set.
bool writeMeta(const taskInfo &info, const std::string &path, bool durable);
// Where durable meta writes keep their copies ("" for none); the engine sets it.
void setCopyFolder(const std::string &folder);
std::string copyFolder();
// The ids named by root's index, in file order, duplicates kept; `whole` as decodeIndex's.
std::list<std::string> readIndex(const std::string &root, bool *whole = nullptr);
bool writeIndex(const std::string &root, const std::list<std::string> &ids, bool durable);

namespace testing {
// Called once the temporary file holds half of its bytes (tests kill the process there).
void setHalfWrittenHook(void (*hook)());
// Sees every meta write before it happens (path, durable); false makes that write fail.
void setMetaWriteHook(std::function<bool(const std::string &path, bool durable)> hook);
}

} // namespace taskfiles
