#pragma once

#include "ComDownloader/downloader/cdownloader.h"
#include "ComDownloader/downloader/taskboss.h"

#include <ace/Thread_Mutex.h>

#include <mutex>

// A task's thread object and record lock, and the lock that serialises its start, stop and
// delete (the only lock held while its thread is waited for).
struct CDownloader::TaskControl
{
    taskBoss boss;
    ACE_Thread_Mutex lock;
    std::mutex control;
};
