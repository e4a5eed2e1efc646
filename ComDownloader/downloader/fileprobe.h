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

} // namespace fileprobe
