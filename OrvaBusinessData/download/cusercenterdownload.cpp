/*
 * Sets up and tears down the download manager and routes its commands. The constructor obtains the
 * engine, and Init gives it the download folder and the callback before earlier roots, settings
 * and waiting downloads are restored. From then on handleMessage passes each command to one
 * handler and turns an exception into a failure reply. The engine pointer may be null, so it is
 * checked before use. The download path is guarded by m_settingsMutex and the wait queue by
 * m_waitTaskMutex.
 */
#include "OrvaBusinessData/download/cusercenterdownload.h"

#include "Common/base/comfile.h"
#include "Common/base/swallowed.h"
#include "Common/config/comconfig.h"
#include "OrvaBusinessData/common/commandid.h"
#include "OrvaBusinessData/common/commandreply.h"
#include "OrvaBusinessData/download/downloadroots.h"
#include "OrvaBusinessData/download/downloadseams.h"

#include <QDebug>
#include <exception>
#include <vector>

CUserCenterDownLoad::CUserCenterDownLoad(IComDataBase *database)
    : CUserCenterBase(database)
{
    const DownloadServices services = downloadseams::services();
    // Kept for the destructor, because the engine must go back through the function that came with
    // it.
    m_freeEngine = services.freeEngine;
    m_pDownload = services.makeEngine();
    // Set before Init, which hands the callback to the engine; a report arriving after that needs
    // the owner.
    m_callback.owner = this;
    Init();
}

// The order matters. The worker threads go first, as they use both the wait queue and the engine;
// then the queue is written, when no add thread can change it any more; the engine is freed last,
// while the members its reports use still exist.
CUserCenterDownLoad::~CUserCenterDownLoad()
{
    qDebug() << "OrvaBusinessData Destruct" << "[" << "~CUserCenterDownLoad" << "]";
    // The add and resolver threads end at their next check; what they left is still queued.
    m_workers.stopAndJoin();
    {
        std::lock_guard<std::mutex> lock(m_waitTaskMutex);
        qDebug() << "[OrvaBusinessdata]" << "~CUserCenterDownLoad" << " line: " << __LINE__ << "Wait task count: "
                 << m_waitDownTask.size();
        writeWaitFileLocked();
    }
    // The engine stops every task thread before it goes; their last reports still find the
    // manager whole.
    if (m_pDownload)
        m_freeEngine(m_pDownload);
    m_pDownload = nullptr;
}

void CUserCenterDownLoad::Init()
{
    // Each step runs on its own: a fault in one does not cost the others.
    const auto step = [](int line, const std::function<void()> &body) {
        try {
            body();
        } catch (const std::exception &e) {
            qDebug() << "[OrvaBusinessdata]" << "Init" << " line: " << line << e.what();
        } catch (...) {
            logSwallowed("CUserCenterDownLoad::Init", QStringLiteral("step at line %1").arg(line));
        }
    };
    // This step comes first: the root step reads m_downloadPath and adds its paths to an engine
    // that must already be initialized.
    step(__LINE__, [this] {
        const std::string root = ComConfig::instance()->getUserDownloadDir().toStdString();
        {
            // Held for the assignment only, so Initialize, which receives the callback, runs
            // without this lock.
            std::lock_guard<std::recursive_mutex> lock(m_settingsMutex);
            m_downloadPath = root;
        }
        if (m_pDownload)
            m_pDownload->Initialize(root.c_str(), &m_callback);
    });
    step(__LINE__, [this] { restoreDownloadRoots(); });
    step(__LINE__, [this] { SetDownloadSetParam(); });
    // Last, so that the roots and settings steps have run before waiting downloads are taken up.
    step(__LINE__, [this] { BeginLocalWaitDownTask(); });
}

// Makes sure the current root is in the list file and gives the engine the other listed roots.
// With A and B listed and C current, C is added to the file, while A and B go to AddPathTask.
void CUserCenterDownLoad::restoreDownloadRoots()
{
    const std::string root = downloadPath();
    std::vector<std::string> roots;
    {
        // One lock spans the read, the check and the write, so another holder of this mutex cannot
        // change the list in between and have its entry overwritten.
        std::lock_guard<std::recursive_mutex> lock(m_settingsMutex);
        const QString path = QString::fromStdString(rootListPath());
        const std::string text = ComFile::getFileContent(path, false).toStdString();
        roots = downloadroots::entries(text);
        // Earlier roots stay listed, so their downloads are found at every start.
        if (!downloadroots::lists(text, root))
            ComFile::writeContent(path, QString::fromStdString(downloadroots::withRoot(text, root)), false);
    }
    if (!m_pDownload)
        return;
    for (const std::string &entry : roots) {
        // The current root already reached the engine through Initialize, so it is not handed over
        // a second time.
        if (!entry.empty() && entry != root)
            m_pDownload->AddPathTask(entry.c_str());
    }
}

// This file and the two named below lie in the user data folder, so moving the download folder
// does not leave them behind.
std::string CUserCenterDownLoad::settingsPath() const
{
    return ComConfig::instance()->getUserDataDir().toStdString() + "/downloadparaminit.txt";
}

std::string CUserCenterDownLoad::rootListPath() const
{
    return ComConfig::instance()->getUserDataDir().toStdString() + "/downloadpath";
}

std::string CUserCenterDownLoad::shutdownPath() const
{
    return ComConfig::instance()->getUserDataDir().toStdString() + "/downloadshutdown.txt";
}

// Returns a copy made under the lock, so a caller can build several paths from one value even if
// the member is assigned meanwhile.
std::string CUserCenterDownLoad::downloadPath() const
{
    std::lock_guard<std::recursive_mutex> lock(m_settingsMutex);
    return m_downloadPath;
}

// Returns 0 only when a handler threw. An id outside the range or without a case returns 1 with no
// SUCCESS written. The handlers' own return values are ignored, because the outcome travels in the
// result.
int CUserCenterDownLoad::handleMessage(InputMessage &message, CommandResult &result)
{
    // Relies on the download ids lying between these two; a new command numbered outside them
    // would never reach the switch.
    if (message.cmd < cmd::AddDownloadVideoTask || message.cmd > cmd::StartNextTask)
        return 1;
    // Made before the try block, so the catch block also has an object to write to.
    if (!result)
        result = new Poco::JSON::Object();
    try {
        switch (message.cmd) {
        case cmd::AddDownloadVideoTask:
            AddDownloadVideoTask(message, result);
            break;
        case cmd::DelDownloadVideoTask:
            DelDownloadVideoTask(message, result);
            break;
        case cmd::LoadMydownloadData:
            LoadMydownloadData(message, result);
            break;
        case cmd::LoadMydownloadSettingParam:
            LoadMydownloadSettingParam(message, result);
            break;
        case cmd::SetMydownloadParam:
            SetMydownloadParam(message, result);
            break;
        case cmd::StopDownloadVideoTask:
            StopDownloadVideoTask(message, result);
            break;
        case cmd::StartDownloadVideoTask:
            StartDownloadVideoTask(message, result);
            break;
        case cmd::LoadDownloadPath:
            LoadDownloadPath(message, result);
            break;
        case cmd::IsFinishDownloadShutdown:
            IsFinishDownloadShutdown(message, result);
            break;
        case cmd::GetFinishDownloadShutdown:
            GetFinishDownloadShutdown(message, result);
            break;
        case cmd::GetVsidDownloadlist:
            GetVsidDownloadlist(message, result);
            break;
        case cmd::GetVsidDownloadSpeed:
            GetVsidDownloadSpeed(message, result);
            break;
        case cmd::DeleteDownloadVsidTask:
            DeleteDownloadVsidTask(message, result);
            break;
        case cmd::GetDownloadOneFinishTask:
            GetDownloadOneFinishTask(message, result);
            break;
        case cmd::SetDownloadFinishNotTip:
            SetDownloadFinishNotTip(message, result);
            break;
        case cmd::ChangeDownlaodPath:
            ChangeDownlaodPath(message, result);
            break;
        case cmd::CheckDownloadTaskIsexist:
            CheckDownloadTaskIsexist(message, result);
            break;
        case cmd::RepeatDownloadTask:
            RepeatDownloadTask(message, result);
            break;
        case cmd::GetNetWorkStatus:
            GetNetWorkStatus(message, result);
            break;
        case cmd::StartNextTask:
            StartNextTask();
            break;
        default:
            // DownloadProgress and DownloadManagerStart have no handler; GetDownLoadListData
            // (the play list's) and the unnamed 2253 and 2259 are not download commands.
            return 1;
        }
    } catch (...) {
        // A failed handler must not look like a success to the page that waits for it.
        logSwallowed("CUserCenterDownLoad::handleMessage");
        // Replaces a SUCCESS the handler may have set before it threw; other fields it wrote
        // remain.
        setSuccess(result, false);
        return 0;
    }
    return 1;
}

// Does nothing, as the constructor has already prepared the engine through Init.
int CUserCenterDownLoad::InitDownloadControler(InputMessage &, CommandResult &)
{
    return 1;
}

// Without an engine the answer is an empty id.
std::string CUserCenterDownLoad::GetNextTaskID(const std::string &taskId)
{
    return m_pDownload ? m_pDownload->EnumNext(taskId) : std::string();
}
