#include "ComDownloader/downloader/context.h"

#include "ComDownloader/downloader/cdownloader.h"

#include <QDebug>
#include <mutex>

namespace {
std::mutex g_factoryLock;
Context::EngineFactory &engineFactory()
{
    static Context::EngineFactory factory;
    return factory;
}
} // namespace

void Context::setEngineFactory(EngineFactory factory)
{
    std::lock_guard<std::mutex> lock(g_factoryLock);
    engineFactory() = std::move(factory);
}

Context::Context()
    : m_state(&m_uninit)
{
    std::lock_guard<std::mutex> lock(g_factoryLock);
    m_engine = engineFactory() ? engineFactory()() : std::make_unique<CDownloader>();
}

Context::~Context()
{
    qDebug() << "ComDownloader Destruct" << "[" << "~Context" << "]";
    m_state = &m_uninit;
    m_engine.reset();
}

template <typename Call>
int32_t Context::initializeWith(Call call)
{
    if (!m_engine)
        return DL_NOT_INITIALIZED;
    const int32_t result = call(*m_engine);
    // A failed later Initialize leaves a working engine working: its tasks may be running.
    if (result == DL_OK)
        m_initialized = true;
    m_state = m_initialized ? m_engine.get() : static_cast<IDownload *>(&m_uninit);
    return result;
}

int32_t Context::Initialize(const char *folder, IDownloadCallback *callback)
{
    return initializeWith([&](IDownload &engine) { return engine.Initialize(folder, callback); });
}

int32_t Context::Initialize(IDownloadCallback *callback)
{
    return initializeWith([&](IDownload &engine) { return engine.Initialize(callback); });
}

int32_t Context::AddPathTask(const char *folder) { return m_state.load()->AddPathTask(folder); }
int32_t Context::ChangePath(const char *folder) { return m_state.load()->ChangePath(folder); }
int32_t Context::AddTask(const DownloadTaskInfo &info) { return m_state.load()->AddTask(info); }
int32_t Context::DelTask(const std::string &id) { return m_state.load()->DelTask(id); }
int32_t Context::StarTask(const std::string &id) { return m_state.load()->StarTask(id); }
int32_t Context::StopTask(const std::string &id) { return m_state.load()->StopTask(id); }

int32_t Context::GetTaskStatus(const std::string &id, DownloadTaskStatus &status)
{
    return m_state.load()->GetTaskStatus(id, status);
}

int32_t Context::GetTaskInfo(const std::string &id, DownloadTaskInfo &info)
{
    return m_state.load()->GetTaskInfo(id, info);
}

int32_t Context::GetTaskNetInfo(const std::string &id, DownloadTaskInfo &info)
{
    return m_state.load()->GetTaskNetInfo(id, info);
}

std::string Context::EnumNext(const std::string &id) { return m_state.load()->EnumNext(id); }
int32_t Context::GetErrorMessage(uint64_t code) { return m_state.load()->GetErrorMessage(code); }

bool Context::SetUserData(const std::string &id, int index, int value)
{
    return m_state.load()->SetUserData(id, index, value);
}

bool Context::DownloadFile(const char *folder, const char *address)
{
    return m_state.load()->DownloadFile(folder, address);
}

bool Context::HasExistTask(const char *id) { return m_state.load()->HasExistTask(id); }

int32_t Context::UninitStatus::Initialize(const char *, IDownloadCallback *) { return DL_NOT_INITIALIZED; }
int32_t Context::UninitStatus::Initialize(IDownloadCallback *) { return DL_NOT_INITIALIZED; }
int32_t Context::UninitStatus::AddPathTask(const char *) { return DL_NOT_INITIALIZED; }
int32_t Context::UninitStatus::ChangePath(const char *) { return DL_NOT_INITIALIZED; }
int32_t Context::UninitStatus::AddTask(const DownloadTaskInfo &) { return DL_NOT_INITIALIZED; }
int32_t Context::UninitStatus::DelTask(const std::string &) { return DL_NOT_INITIALIZED; }
int32_t Context::UninitStatus::StarTask(const std::string &) { return DL_NOT_INITIALIZED; }
int32_t Context::UninitStatus::StopTask(const std::string &) { return DL_NOT_INITIALIZED; }
int32_t Context::UninitStatus::GetTaskStatus(const std::string &, DownloadTaskStatus &) { return DL_NOT_INITIALIZED; }
int32_t Context::UninitStatus::GetTaskInfo(const std::string &, DownloadTaskInfo &) { return DL_NOT_INITIALIZED; }
int32_t Context::UninitStatus::GetTaskNetInfo(const std::string &, DownloadTaskInfo &) { return DL_NOT_INITIALIZED; }
std::string Context::UninitStatus::EnumNext(const std::string &) { return std::string(); }
int32_t Context::UninitStatus::GetErrorMessage(uint64_t) { return DL_NO_MESSAGE; }
bool Context::UninitStatus::SetUserData(const std::string &, int, int) { return false; }
// Nothing was downloaded, so nothing may be reported as downloaded.
bool Context::UninitStatus::DownloadFile(const char *, const char *) { return false; }
bool Context::UninitStatus::HasExistTask(const char *) { return false; }
