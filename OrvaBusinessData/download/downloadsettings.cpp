// The download settings, the download-root list and the shut-down option.
#include "OrvaBusinessData/download/cusercenterdownload.h"

#include "Common/base/comcode.h"
#include "Common/base/comfile.h"
#include "Common/base/swallowed.h"
#include "Common/config/comconfig.h"
#include "OrvaBusinessData/common/commandreply.h"
#include "OrvaBusinessData/download/downloadroots.h"

#include <Poco/JSON/JSONException.h>
#include <Poco/JSON/Parser.h>
#include <QDebug>
#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <exception>
#include <unistd.h>

namespace {

constexpr std::uint32_t kMostRunning = 5;

std::uint32_t cappedCount(std::uint32_t wanted)
{
    return wanted > kMostRunning ? kMostRunning : wanted;
}

// The settings text as an object; a syntax error raises the parser's exception, a text that
// is not an object the conversion's.
Poco::JSON::Object::Ptr settingsObject(const std::string &text)
{
    Poco::JSON::Parser parser;
    return parser.parse(text).extract<Poco::JSON::Object::Ptr>();
}

std::string slashed(std::string path)
{
    ComCode::Replace(path, "\\", "/");
    return path;
}

} // namespace

int CUserCenterDownLoad::LoadMydownloadSettingParam(InputMessage &, CommandResult &result)
{
    std::string text;
    {
        std::lock_guard<std::recursive_mutex> lock(m_settingsMutex);
        text = ComConfig::instance()->getDownloadSetParam();
    }
    // Paths travel with "/" as stored: a backslash rewrite would make invalid JSON.
    setSuccess(result, !text.empty());
    if (!text.empty())
        result->set("data", text);
    return 1;
}

int CUserCenterDownLoad::SetMydownloadParam(InputMessage &message, CommandResult &result)
{
    if (!message.params.contains("setdata")) {
        setSuccess(result, false);
        return 0;
    }
    const std::string text = message.params["setdata"].convert<std::string>();
    Poco::JSON::Object::Ptr object;
    try {
        object = settingsObject(text);
    } catch (const Poco::JSON::JSONException &e) {
        qDebug() << "[OrvaBusinessdata]" << "SetMydownloadParam" << " line: " << __LINE__
                 << QString::fromStdString(e.displayText());
        setSuccess(result, false);
        return 0;
    }
    stuDownloadCfgInfo info;
    info.downloadPath = object->getValue<std::string>("downloadPath");
    info.isHdResource = object->getValue<bool>("isHdResource");
    info.isAutoDownload = object->getValue<bool>("isAutoDownload");
    info.maxDownloadCount = static_cast<std::uint32_t>(object->getValue<int>("maxDownloadCount"));
    info.isDownOkNotTip = object->getValue<bool>("isDownOkNotTip");
    info.downloadPath = GetDownloadPath();
    setSuccess(result, SetCfgInfo(info));
    return 1;
}

int CUserCenterDownLoad::LoadDownloadPath(InputMessage &, CommandResult &result)
{
    const std::string root = downloadPath();
    QDir().mkpath(QString::fromLocal8Bit(root.c_str()));
    setSuccess(result, true);
    result->set("filepath", slashed(ComCode::ansi2utf8(root)));
    return 1;
}

int CUserCenterDownLoad::IsFinishDownloadShutdown(InputMessage &message, CommandResult &result)
{
    if (!message.params.contains("finishshutdown")) {
        setSuccess(result, false);
        return 0;
    }
    const bool on = message.params["finishshutdown"].convert<bool>();
    {
        std::lock_guard<std::recursive_mutex> lock(m_settingsMutex);
        m_isFinishShutdown = on;
    }
    SaveIsFinishShutdown(on);
    setSuccess(result, true);
    return 1;
}

int CUserCenterDownLoad::GetFinishDownloadShutdown(InputMessage &, CommandResult &result)
{
    setSuccess(result, true);
    result->set("downlaodshutdowndata", GetLocalShutdownData());
    return 1;
}

int CUserCenterDownLoad::SetDownloadFinishNotTip(InputMessage &message, CommandResult &result)
{
    if (!message.params.contains("downloadfinishnottipdata")) {
        setSuccess(result, false);
        return 0;
    }
    const bool wanted = message.params["downloadfinishnottipdata"].convert<bool>();
    try {
        stuDownloadCfgInfo info;
        {
            std::lock_guard<std::recursive_mutex> lock(m_settingsMutex);
            const Poco::JSON::Object::Ptr object = settingsObject(ComConfig::instance()->getDownloadSetParam());
            info.downloadPath = object->getValue<std::string>("downloadPath");
            info.isAutoDownload = object->getValue<bool>("isAutoDownload");
            info.isHdResource = object->getValue<bool>("isHdResource");
            info.maxDownloadCount = static_cast<std::uint32_t>(object->getValue<int>("maxDownloadCount"));
            info.isDownOkNotTip = object->getValue<int>("isDownOkNotTip") != 0;
        }
        if (info.isDownOkNotTip == wanted) {
            setSuccess(result, true);
            return 1;
        }
        info.isDownOkNotTip = wanted;
        setSuccess(result, SetCfgInfo(info));
    } catch (const std::exception &e) {
        qDebug() << "[OrvaBusinessdata]" << "SetDownloadFinishNotTip" << " line: " << __LINE__ << e.what();
        setSuccess(result, false);
    }
    return 1;
}

int CUserCenterDownLoad::ChangeDownlaodPath(InputMessage &message, CommandResult &result)
{
    if (!message.params.contains("changedownloadpathdata")) {
        setSuccess(result, false);
        return 0;
    }
    const std::string requested = message.params["changedownloadpathdata"].convert<std::string>();
    if (ChangeDownloaderPath(ComCode::utf82ansi(requested))) {
        result->set("reqdownloadpathstatus", std::string("1"));
        result->set("reqdownloadpath", slashed(ComCode::ansi2utf8(downloadPath())));
    } else {
        result->set("reqdownloadpathstatus", std::string("0"));
        result->set("reqdownloadpath", requested);
    }
    setSuccess(result, true);
    return 1;
}

int CUserCenterDownLoad::GetNetWorkStatus(InputMessage &message, CommandResult &result)
{
    if (!message.params.contains("ishavenetwork")) {
        setSuccess(result, false);
        return 0;
    }
    try {
        if (!message.params["ishavenetwork"].convert<bool>() || !m_pDownload)
            return 1;
        // Tasks the engine paused for lack of network are still counted as running.
        for (std::string id = m_pDownload->EnumNext(std::string()); !id.empty();) {
            const std::string next = m_pDownload->EnumNext(id);
            DownloadTaskStatus status {};
            if (m_pDownload->GetTaskStatus(id, status) == DL_OK && status.userData[0] == 2)
                m_pDownload->StarTask(id);
            id = next;
        }
    } catch (...) {
        logSwallowed("CUserCenterDownLoad::GetNetWorkStatus");
    }
    return 1;
}

void CUserCenterDownLoad::SetDownloadSetParam()
{
    Poco::JSON::Object::Ptr object;
    {
        std::lock_guard<std::recursive_mutex> lock(m_settingsMutex);
        try {
            object = settingsObject(ComConfig::instance()->getDownloadSetParam());
        } catch (const Poco::JSON::JSONException &e) {
            qDebug() << "[OrvaBusinessdata]" << "SetDownloadSetParam" << " line: " << __LINE__
                     << QString::fromStdString(e.displayText());
            return;
        }
    }
    setMaxDownloadCount(cappedCount(static_cast<std::uint32_t>(object->getValue<int>("maxDownloadCount"))));
    const bool notTip = object->has("isDownOkNotTip") && object->getValue<bool>("isDownOkNotTip");
    const bool shutdown = GetLocalShutdownData();
    {
        std::lock_guard<std::recursive_mutex> lock(m_settingsMutex);
        m_cfgInfo.isDownOkNotTip = notTip;
        m_isFinishShutdown = shutdown;
    }
    object->getValue<bool>("isHdResource");
    if (!object->getValue<bool>("isAutoDownload") || !m_pDownload)
        return;
    for (std::string id = m_pDownload->EnumNext(std::string()); !id.empty(); id = m_pDownload->EnumNext(id)) {
        DownloadTaskStatus status {};
        if (m_pDownload->GetTaskStatus(id, status) == DL_OK && status.percent != 100)
            startOrMarkWaiting(id);
    }
}

bool CUserCenterDownLoad::SetCfgInfo(const stuDownloadCfgInfo &info)
{
    try {
        {
            std::lock_guard<std::recursive_mutex> lock(m_settingsMutex);
            m_cfgInfo = info;
        }
        setMaxDownloadCount(cappedCount(info.maxDownloadCount));
        // Outside the settings lock: stopping a task waits for its thread, whose last report
        // may read the settings.
        UpdateDowloadTask();
        QJsonObject object;
        object.insert(QStringLiteral("downloadPath"), QString::fromStdString(info.downloadPath));
        object.insert(QStringLiteral("isHdResource"), info.isHdResource);
        object.insert(QStringLiteral("isAutoDownload"), info.isAutoDownload);
        object.insert(QStringLiteral("maxDownloadCount"), static_cast<double>(info.maxDownloadCount));
        object.insert(QStringLiteral("isDownOkNotTip"), info.isDownOkNotTip);
        std::lock_guard<std::recursive_mutex> lock(m_settingsMutex);
        return ComFile::writeContent(QString::fromStdString(settingsPath()),
                                     QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact)),
                                     false);
    } catch (...) {
        logSwallowed("CUserCenterDownLoad::SetCfgInfo");
        return false;
    }
}

void CUserCenterDownLoad::UpdateDowloadTask()
{
    try {
        std::int32_t room = 0;
        {
            std::lock_guard<std::recursive_mutex> lock(m_scheduleMutex);
            room = static_cast<std::int32_t>(m_maxDownloadCount - m_runningCount);
        }
        for (; room > 0; --room)
            StartNextTask();
        if (room == 0 || !m_pDownload)
            return;
        // Too many run: the first running tasks of the engine's order go back to waiting.
        for (std::string id = m_pDownload->EnumNext(std::string()); !id.empty();) {
            const std::string next = m_pDownload->EnumNext(id);
            DownloadTaskStatus status {};
            bool stop = false;
            {
                std::lock_guard<std::recursive_mutex> lock(m_scheduleMutex);
                if (m_runningCount <= m_maxDownloadCount)
                    return;
                if (!m_busyIds.count(id) && m_pDownload->GetTaskStatus(id, status) == DL_OK && status.running) {
                    stop = true;
                    m_busyIds.insert(id);
                    uncountLocked(id);
                }
            }
            if (stop) {
                m_pDownload->StopTask(id);
                m_pDownload->SetUserData(id, 0, 1);
                std::lock_guard<std::recursive_mutex> lock(m_scheduleMutex);
                m_busyIds.erase(id);
            }
            id = next;
        }
    } catch (...) {
        logSwallowed("CUserCenterDownLoad::UpdateDowloadTask");
    }
}

bool CUserCenterDownLoad::ChangeDownloaderPath(const std::string &folder)
{
    try {
        // The root list separates its entries with this text: such a folder could not be listed.
        if (folder.find(" & ") != std::string::npos)
            return false;
        if (::access(folder.c_str(), R_OK | W_OK) != 0)
            return false;
        if (m_pDownload)
            m_pDownload->ChangePath(folder.c_str());
        std::lock_guard<std::recursive_mutex> lock(m_settingsMutex);
        const QString listPath = QString::fromStdString(rootListPath());
        const std::string list = ComFile::getFileContent(listPath, false).toStdString();
        if (!downloadroots::lists(list, folder))
            ComFile::writeContent(listPath, QString::fromStdString(downloadroots::withRoot(list, folder)), false);
        m_downloadPath = folder;
        const QJsonDocument stored =
            QJsonDocument::fromJson(QByteArray::fromStdString(ComConfig::instance()->getDownloadSetParam()));
        if (!stored.isObject())
            return false;
        QJsonObject settings = stored.object();
        settings.insert(QStringLiteral("downloadPath"), QString::fromStdString(ComCode::ansi2utf8(folder)));
        return ComFile::writeContent(QString::fromStdString(settingsPath()),
                                     QString::fromUtf8(QJsonDocument(settings).toJson(QJsonDocument::Compact)),
                                     false);
    } catch (...) {
        logSwallowed("CUserCenterDownLoad::ChangeDownloaderPath");
        return false;
    }
}

std::string CUserCenterDownLoad::GetDownloadPath()
{
    return ComConfig::instance()->getMacDownloadDir().toStdString();
}

bool CUserCenterDownLoad::SaveIsFinishShutdown(bool on)
{
    try {
        std::lock_guard<std::recursive_mutex> lock(m_settingsMutex);
        return ComFile::writeContent(QString::fromStdString(shutdownPath()),
                                     on ? QStringLiteral("true") : QStringLiteral("false"), false);
    } catch (const std::exception &e) {
        qDebug() << "[OrvaBusinessdata]" << "SaveIsFinishShutdown" << " line: " << __LINE__ << e.what();
        return false;
    }
}

bool CUserCenterDownLoad::GetLocalShutdownData()
{
    try {
        std::lock_guard<std::recursive_mutex> lock(m_settingsMutex);
        return ComFile::getFileContent(QString::fromStdString(shutdownPath()), false) == QLatin1String("true");
    } catch (const std::exception &e) {
        qDebug() << "[OrvaBusinessdata]" << "GetLocalShutdownData" << " line: " << __LINE__ << e.what();
        return false;
    }
}

bool CUserCenterDownLoad::WindowsShutdown()
{
    return true;
}

bool CUserCenterDownLoad::IsDiskWriteable(const std::string &)
{
    return true;
}
