#pragma once

#include <cstdint>
#include <string>
#include <vector>

class taskBoss;
class ACE_Thread_Mutex;

// The engine's record of one download task. Copies share `boss` and `lock`; only the record
// kept in the task table owns them.
struct taskInfo
{
    // One entry of the piece list: entry 0 is the cover picture, the rest the video's files.
    struct progInfo
    {
        std::string url;
        int64_t downloaded = 0;   // bytes already in the local file: where a resume starts
        bool finished = false;
    };

    enum State : int32_t { Unfilled = 0, Running = 1, Failed = 2, Stopped = 3, Finished = 4 };

    int32_t state = Unfilled;
    std::string id;
    std::string setId;
    std::string videoId;
    std::string title;
    std::string setTitle;
    std::string duration;
    std::string rootPath;      // ends in "/"; the task folder is rootPath + id + "/"
    std::string contentId;
    std::string encryptType;
    std::vector<progInfo> progs;
    std::vector<std::string> localPaths;
    int32_t userData[10] = {};
    taskBoss *boss = nullptr;
    uint8_t percent = 0;
    int32_t errorCode = 0;
    int32_t speed = 0;
    ACE_Thread_Mutex *lock = nullptr;
};
