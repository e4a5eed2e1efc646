#pragma once

#include <string>
#include <sys/stat.h>
#include <unistd.h>

// What is at a path, as the engine's folder and file checks ask it.
namespace fileprobe {

inline bool exists(const std::string &path)
{
    return ::access(path.c_str(), F_OK) == 0;
}

inline bool isFolder(const std::string &path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

inline bool isFile(const std::string &path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// Something other than a folder where a folder of the engine's should be (a link planted in
// its place, most likely); false when nothing is there.
inline bool isForeignInPlaceOfFolder(const std::string &path)
{
    struct stat info
    {
    };
    return ::lstat(path.c_str(), &info) == 0 && !S_ISDIR(info.st_mode);
}

} // namespace fileprobe
