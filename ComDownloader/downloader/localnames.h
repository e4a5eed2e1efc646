#pragma once

#include <string>
#include <vector>

// The names a task's files get in its folder. Every name is one plain entry of that folder,
// so no address can make the engine write elsewhere.
namespace localnames {

constexpr size_t kMaxName = 128;

// A task id that can name a folder: not empty, ".", "..", and without "/", "\", NUL or
// other control bytes.
bool isUsableId(const std::string &id);

// The file name of one address: the last segment of its path, without query or fragment;
// with encryption type "2" a ".ts" name carries the type and the content id; bytes other than
// letters, digits, ".", "_" and "-" become "_", at most 128 bytes; a name that is empty, "."
// or ".." becomes "file-<index>".
std::string pieceName(const std::string &address, size_t index, const std::string &encryptType,
                      const std::string &contentId);

// The names of every address of a task, made distinct: a name given earlier (or the task's
// own meta file name) gets "-<index>" before its extension.
std::vector<std::string> pieceNames(const std::vector<std::string> &addresses,
                                    const std::string &encryptType, const std::string &contentId);

} // namespace localnames
