#pragma once

// The download engine's whole public face: the engine interface, the callback its user
// implements, the two records that cross the boundary and the exported makers.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#if defined(DOWNLOADER_LIBRARY)
#define DOWNLOADER_EXPORT __attribute__((visibility("default")))
#else
#define DOWNLOADER_EXPORT
#endif

// Result codes of the engine's operations and of failed tasks. A task failure may also carry
// a system error number.
enum DownloadResult : int32_t {
    DL_OK = 0,
    DL_FILE_ERROR = 103, // a task folder or file cannot be made or written (disk full too)
    DL_NO_MESSAGE = 104, // the only answer of GetErrorMessage
    DL_TASK_EXISTS = 105,
    DL_NO_SUCH_TASK = 106,
    DL_BAD_ARGUMENT = 108, // null folder or callback
    DL_NO_ROOT = 109,      // the download root does not exist and cannot be made
    DL_NO_ADDRESS = 110,   // a piece's real address or length cannot be obtained
    DL_BAD_CONTENT = 111,  // a video segment answered with what is not one, on every retry
    DL_NOT_INITIALIZED = 112,
    DL_SERVER_ERROR = 113,     // the server answered 5xx (or 408, 429) on every retry
    DL_RECORD_DAMAGED = 114,   // the task's meta and its copy are damaged: its addresses are lost
    DL_LARGER_THAN_FREE = 115, // a piece's announced length is more than its disk has free
    // A failed network or file call: DL_SYSTEM_ERROR + errno. The system's numbers are kept
    // apart from the codes above, which several of them would otherwise read as.
    DL_SYSTEM_ERROR = 10000,
};

// What a task is. Both sides of the boundary build and read it, so the field order is fixed.
struct DownloadTaskInfo
{
    std::string taskId;
    std::string setId;
    std::string videoId;
    std::string title;
    std::string setTitle;
    std::string coverImage;
    std::string duration;   // the caller's description text, handed back unread
    std::string contentId;
    std::string encryptType;
    std::vector<std::string> segments;
};

// How far a task has got; passed by value through the callback, so its layout is fixed.
struct DownloadTaskStatus
{
    uint8_t running;
    uint8_t percent;
    int32_t errorCode;
    int32_t speed;          // KB/s
    int32_t userData[10];   // slot 0: 1 queued, 2 failed while the network was down
};
static_assert(sizeof(DownloadTaskStatus) == 52, "DownloadTaskStatus crosses the library boundary");
static_assert(offsetof(DownloadTaskStatus, percent) == 1, "DownloadTaskStatus layout");
static_assert(offsetof(DownloadTaskStatus, errorCode) == 4, "DownloadTaskStatus layout");
static_assert(offsetof(DownloadTaskStatus, speed) == 8, "DownloadTaskStatus layout");
static_assert(offsetof(DownloadTaskStatus, userData) == 12, "DownloadTaskStatus layout");

// Implemented by the engine's user, who owns it and keeps it alive as long as the engine.
// The engine never deletes it, hence the protected non-virtual destructor.
class IDownloadCallback
{
public:
    virtual void OnTaskAppend(const std::string &id) = 0;
    virtual void OnTaskFinish(DownloadTaskInfo info) = 0;
    virtual void OnTaskFail(const std::string &id, uint32_t code, DownloadTaskStatus status) = 0;
    virtual void OnTaskSpeed(const std::string &id, DownloadTaskStatus status) = 0;

protected:
    ~IDownloadCallback() = default;
};

// The engine. Made by createDownloader and given back to destoryDownloader; nothing is thrown
// across it, every failure is a result code or a neutral answer.
class IDownload
{
public:
    virtual ~IDownload() = default;

    virtual int32_t Initialize(const char *folder, IDownloadCallback *callback) = 0;
    virtual int32_t Initialize(IDownloadCallback *callback) = 0;
    virtual int32_t AddPathTask(const char *folder) = 0;
    virtual int32_t ChangePath(const char *folder) = 0;
    virtual int32_t AddTask(const DownloadTaskInfo &info) = 0;
    virtual int32_t DelTask(const std::string &id) = 0;
    virtual int32_t StarTask(const std::string &id) = 0;
    virtual int32_t StopTask(const std::string &id) = 0;
    virtual int32_t GetTaskStatus(const std::string &id, DownloadTaskStatus &status) = 0;
    virtual int32_t GetTaskInfo(const std::string &id, DownloadTaskInfo &info) = 0;
    virtual int32_t GetTaskNetInfo(const std::string &id, DownloadTaskInfo &info) = 0;
    virtual std::string EnumNext(const std::string &id) = 0;
    virtual int32_t GetErrorMessage(uint64_t code) = 0;
    virtual bool SetUserData(const std::string &id, int index, int value) = 0;
    virtual bool DownloadFile(const char *folder, const char *address) = 0;
    virtual bool HasExistTask(const char *id) = 0;
};

extern "C" {
DOWNLOADER_EXPORT IDownload *createDownloader();
DOWNLOADER_EXPORT void destoryDownloader(IDownload *&engine);
}

// Makes every folder of a path (slash or backslash separated); true when the path exists after.
DOWNLOADER_EXPORT bool mkdirs(const std::string &path);

// Kept for the library's users that name it; it does nothing.
class DOWNLOADER_EXPORT ComDownloader
{
public:
    ComDownloader();
};
