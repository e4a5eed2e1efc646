#pragma once

#include "ComDownloader/downloader/downloader.h"

#include <atomic>
#include <functional>
#include <memory>

// What createDownloader hands out: answers "not initialised" until an Initialize succeeds and
// then passes every call to the working engine.
class Context : public IDownload
{
public:
    // Replaces the working engine (tests); one is made per Context, at construction, and
    // without a factory it is the real one.
    using EngineFactory = std::function<std::unique_ptr<IDownload>()>;
    static void setEngineFactory(EngineFactory factory);

    Context();
    ~Context() override;

    int32_t Initialize(const char *folder, IDownloadCallback *callback) override;
    int32_t Initialize(IDownloadCallback *callback) override;
    int32_t AddPathTask(const char *folder) override;
    int32_t ChangePath(const char *folder) override;
    int32_t AddTask(const DownloadTaskInfo &info) override;
    int32_t DelTask(const std::string &id) override;
    int32_t StarTask(const std::string &id) override;
    int32_t StopTask(const std::string &id) override;
    int32_t GetTaskStatus(const std::string &id, DownloadTaskStatus &status) override;
    int32_t GetTaskInfo(const std::string &id, DownloadTaskInfo &info) override;
    int32_t GetTaskNetInfo(const std::string &id, DownloadTaskInfo &info) override;
    std::string EnumNext(const std::string &id) override;
    int32_t GetErrorMessage(uint64_t code) override;
    bool SetUserData(const std::string &id, int index, int value) override;
    bool DownloadFile(const char *folder, const char *address) override;
    bool HasExistTask(const char *id) override;

    // The answers of an engine that is not initialised.
    class UninitStatus : public IDownload
    {
    public:
        int32_t Initialize(const char *folder, IDownloadCallback *callback) override;
        int32_t Initialize(IDownloadCallback *callback) override;
        int32_t AddPathTask(const char *folder) override;
        int32_t ChangePath(const char *folder) override;
        int32_t AddTask(const DownloadTaskInfo &info) override;
        int32_t DelTask(const std::string &id) override;
        int32_t StarTask(const std::string &id) override;
        int32_t StopTask(const std::string &id) override;
        int32_t GetTaskStatus(const std::string &id, DownloadTaskStatus &status) override;
        int32_t GetTaskInfo(const std::string &id, DownloadTaskInfo &info) override;
        int32_t GetTaskNetInfo(const std::string &id, DownloadTaskInfo &info) override;
        std::string EnumNext(const std::string &id) override;
        int32_t GetErrorMessage(uint64_t code) override;
        bool SetUserData(const std::string &id, int index, int value) override;
        bool DownloadFile(const char *folder, const char *address) override;
        bool HasExistTask(const char *id) override;
    };

private:
    // Runs one of the Initialize forms on the engine and settles which object answers after.
    template <typename Call>
    int32_t initializeWith(Call call);

    // Read by the engine's task threads through their reports while the owner ends it.
    std::atomic<IDownload *> m_state;
    UninitStatus m_uninit;
    std::unique_ptr<IDownload> m_engine;
    bool m_initialized = false;
};
