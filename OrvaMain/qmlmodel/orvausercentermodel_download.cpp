// Downloads: the download commands and the manager's pushed progress and completion results,
// the picker's selection, the download folder and the resume at start.
#include "OrvaMain/qmlmodel/orvausercentermodel.h"

#include "Common/base/comfile.h"
#include "Common/config/comconfig.h"
#include "OrvaBusinessData/common/commandid.h"
#include "OrvaBusinessData/download/downloadfailure.h"
#include "OrvaMain/qmlmodel/commediadata.h"
#include "OrvaMain/qmlmodel/commodelbufferdata.h"
#include "OrvaMain/qmlmodel/ucreplytexts.h"
#include "OrvaMain/qmlmodel/ucresultreader.h"

#include <Poco/Exception.h>
#include <Poco/JSON/Object.h>
#include <Poco/JSON/Parser.h>
#include <QDebug>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>
#include <QTimer>
#include <QUrl>
#include <exception>

namespace {

enum : int { kAdded = 0, kDiskFull = 103, kAlreadyListed = 105, kWarnDownloadLoggedOut = 13 };

QString chooseFolder(const QString &caption, const QString &start)
{
    return QFileDialog::getExistingDirectory(nullptr, caption, start, QFileDialog::ShowDirsOnly);
}

// The folder shown, or the nearest one above it that exists: the download folder is made only
// with the first download, and a chooser given a missing folder opens in the working folder.
QString nearestExistingFolder(const QString &path)
{
    if (path.isEmpty())
        return path;
    QFileInfo folder(QDir::cleanPath(path));
    while (!folder.isDir() && !folder.isRoot()) {
        const QString above = folder.absolutePath();
        if (above == folder.absoluteFilePath())
            break;
        folder.setFile(above);
    }
    return folder.isDir() ? folder.absoluteFilePath() : path;
}

// The item record's id and whether it stands for a video set; false when the text is no object.
bool readItem(const QString &recordText, QString &itemId, bool &isSet)
{
    const QJsonDocument document = QJsonDocument::fromJson(recordText.toUtf8());
    if (!document.isObject())
        return false;
    const QJsonObject item = document.object();
    itemId = item.value(QLatin1String("itemId")).toString();
    isSet = item.value(QLatin1String("itemIsVsVideo")).toInt() != 0;
    return true;
}

Poco::DynamicStruct single(const char *key, const QString &value)
{
    Poco::DynamicStruct params;
    params[key] = value.toStdString();
    return params;
}

} // namespace

void OrvaUserCenterModel::registerDownloadHandlers()
{
    const std::pair<unsigned long, void (OrvaUserCenterModel::*)(const CommandResult &)> handlers[] = {
        {cmd::LoadMydownloadData, &OrvaUserCenterModel::MyDownLoadInfo},
        {cmd::AddDownloadVideoTask, &OrvaUserCenterModel::AddOneDownLoadTask},
        {cmd::DelDownloadVideoTask, &OrvaUserCenterModel::DelOneDownLoadTask},
        {cmd::SetMydownloadParam, &OrvaUserCenterModel::SetDownLoadParam},
        {cmd::LoadMydownloadSettingParam, &OrvaUserCenterModel::SetDownLoadDefaultParam},
        {cmd::DownloadProgress, &OrvaUserCenterModel::GetDownLoadSpeedProgress},
        {cmd::StartDownloadVideoTask, &OrvaUserCenterModel::StartDownLoadStask},
        {cmd::StopDownloadVideoTask, &OrvaUserCenterModel::PauseDownLoadStask},
        {cmd::LoadDownloadPath, &OrvaUserCenterModel::OpenDownLoadFile},
        {cmd::IsFinishDownloadShutdown, &OrvaUserCenterModel::FinishDownLoadAndShutDown},
        {cmd::GetFinishDownloadShutdown, &OrvaUserCenterModel::GetShutDownInfo},
        {cmd::GetVsidDownloadlist, &OrvaUserCenterModel::GetVSetVideoDownLoadList},
        {cmd::GetVsidDownloadSpeed, &OrvaUserCenterModel::GetVSetDownLoadSpeed},
        {cmd::DeleteDownloadVsidTask, &OrvaUserCenterModel::DelAllVSetDownLoadInfo},
        {cmd::GetDownloadOneFinishTask, &OrvaUserCenterModel::FinishDownLoadNotifyHome},
        {cmd::ChangeDownlaodPath, &OrvaUserCenterModel::ChangeDownLoadPath},
        {cmd::CheckDownloadTaskIsexist, &OrvaUserCenterModel::DownLoadIsExist},
    };
    for (const auto &entry : handlers) {
        const auto handler = entry.second;
        addHandlerFunc(static_cast<int>(entry.first),
                       [this, handler](const CommandResult &result) { (this->*handler)(result); });
    }
}

void OrvaUserCenterModel::setFolderDialog(FolderDialog dialog)
{
    m_folderDialog = std::move(dialog);
}

// --- Requests ---

void OrvaUserCenterModel::reqAddOneDownMedia(QString mediaId)
{
    if (!m_bufferData || !m_bufferData->isLogined()) {
        emit sigLoadWarning(kWarnDownloadLoggedOut);
        return;
    }
    sendTask(cmd::AddDownloadVideoTask, single("videoid", mediaId));
}

void OrvaUserCenterModel::reqStartDownLoadVideos()
{
    if (m_selectedDownloads.isEmpty())
        return;
    // QMap::values() is in key order; the selection stays for the picker.
    reqAddOneDownMedia(QLatin1Char('[') + QStringList(m_selectedDownloads.values()).join(QLatin1Char(',')) +
                       QLatin1Char(']'));
}

void OrvaUserCenterModel::reqDeleteOneDownMedia(QString mediaId, QString mediaSetId)
{
    Poco::DynamicStruct params;
    params["deltaskid"] = mediaId.toStdString();
    params["deltaskvsid"] = mediaSetId.toStdString();
    sendTask(cmd::DelDownloadVideoTask, params);
}

void OrvaUserCenterModel::reqDownMediaList(int downState)
{
    Poco::DynamicStruct params;
    params["mydownloadstate"] = downState;
    sendTask(cmd::LoadMydownloadData, params);
}

void OrvaUserCenterModel::reqDownSettingInfo()
{
    sendTask(cmd::LoadMydownloadSettingParam);
}

void OrvaUserCenterModel::reqSetDownSettingInfo(QString settingJsonStr)
{
    sendTask(cmd::SetMydownloadParam, single("setdata", settingJsonStr));
}

void OrvaUserCenterModel::reqPauseDownMediaItem(QString mediaId)
{
    sendTask(cmd::StopDownloadVideoTask, single("stopstakid", mediaId));
}

void OrvaUserCenterModel::reqStartDownMediaItem(QString mediaId)
{
    sendTask(cmd::StartDownloadVideoTask, single("starttaskid", mediaId));
}

void OrvaUserCenterModel::reqShowDownFloder()
{
    sendTask(cmd::LoadDownloadPath);
}

void OrvaUserCenterModel::reqSetDownTaskCompletedCloseComputer(bool isClose)
{
    Poco::DynamicStruct params;
    params["finishshutdown"] = isClose;
    sendTask(cmd::IsFinishDownloadShutdown, params);
}

void OrvaUserCenterModel::reqGetDownTaskCompletedCloseComputer()
{
    sendTask(cmd::GetFinishDownloadShutdown);
}

void OrvaUserCenterModel::reqGetDownMediaListByMediaSetId(QString mediaSetId)
{
    sendTask(cmd::GetVsidDownloadlist, single("downloadvsid", mediaSetId));
}

void OrvaUserCenterModel::reqDownMediaSetUpdate(QString mediaSetId)
{
    sendTask(cmd::GetVsidDownloadSpeed, single("downloadspeedvsid", mediaSetId));
}

void OrvaUserCenterModel::reqDeleteOneDownMediaSet(QString mediaSetId)
{
    sendTask(cmd::DeleteDownloadVsidTask, single("deletedownloadvsid", mediaSetId));
}

void OrvaUserCenterModel::reqDeleteOneDownMediaSet(QString errTypeStr, QString errMsgStr, QString mediaSetId,
                                                   bool isforce)
{
    emit sigReqDeleteOneDownMediaSet(errTypeStr, errMsgStr, mediaSetId, isforce);
}

void OrvaUserCenterModel::reqDownMediaLoadedSuccess()
{
    sendTask(cmd::GetDownloadOneFinishTask);
}

void OrvaUserCenterModel::setDownNotTip(bool downNotTip)
{
    Poco::DynamicStruct params;
    params["downloadfinishnottipdata"] = downNotTip;
    sendTask(cmd::SetDownloadFinishNotTip, params);
}

void OrvaUserCenterModel::reqChangeDownPath(QString filePath)
{
    sendTask(cmd::ChangeDownlaodPath, single("changedownloadpathdata", filePath));
}

void OrvaUserCenterModel::reqDownloadVideoIsExist(QString videoId)
{
    sendTask(cmd::CheckDownloadTaskIsexist, single("downloadisexistid", videoId));
}

void OrvaUserCenterModel::reqRepeatDownloadTask(QString videoId)
{
    sendTask(cmd::RepeatDownloadTask, single("repeatdownloadtaskid", videoId));
}

void OrvaUserCenterModel::reqBeginNextWaitTask()
{
    sendTask(cmd::StartNextTask);
}

void OrvaUserCenterModel::reqDowmMediaUpdate(QString)
{
    // The manager pushes every progress change itself; the pages' poll has nothing to add.
}

void OrvaUserCenterModel::reqSetDownMediaLoadedSuccessNotTip(bool)
{
    // The pop-up setting travels with setDownNotTip; this older entry point stays for the pages.
}

void OrvaUserCenterModel::reqInitDownloadControler()
{
    const QString text =
        ComFile::getFileContent(ComConfig::instance()->getUserDataDir() + QStringLiteral("/downloadparaminit.txt"),
                                false);
    if (text.isEmpty())
        return;
    bool resume = false;
    try {
        Poco::JSON::Parser parser;
        const Poco::JSON::Object::Ptr settings = parser.parse(text.toStdString()).extract<Poco::JSON::Object::Ptr>();
        if (!settings || !settings->has("isAutoDownload"))
            return;
        const Poco::Dynamic::Var flag = settings->get("isAutoDownload");
        if (!flag.isBoolean())
            throw Poco::BadCastException("isAutoDownload is not a boolean");
        resume = flag.extract<bool>();
    } catch (const std::exception &error) {
        qDebug() << "[OrvaMain]" << "OrvaUserCenterModel::reqInitDownloadControler std::exception error: "
                 << QString::fromUtf8(error.what());
        return;
    }
    // The manager is made by its first command and brings its saved queue up with it.
    if (resume)
        sendTask(cmd::DownloadManagerStart);
}

// --- The picker's selection ---

void OrvaUserCenterModel::reqSaveSelectDownVideoInfo(QString strKey, QString strValue)
{
    if (strKey.isEmpty() || strValue.isEmpty() || m_selectedDownloads.contains(strKey))
        return;
    qDebug() << "logkey_player_detail" << "reqSaveSelectDownVideoInfo" << strKey;
    m_selectedDownloads.insert(strKey, strValue);
}

void OrvaUserCenterModel::reqDeleteSelectDownVideoInfo(QString strKey)
{
    if (strKey.isEmpty() || !m_selectedDownloads.contains(strKey))
        return;
    qDebug() << "logkey_player_detail" << "reqDeleteSelectDownVideoInfo" << strKey;
    m_selectedDownloads.remove(strKey);
}

int OrvaUserCenterModel::reqIsSelectedCurrentItem(QString strKey)
{
    return !strKey.isEmpty() && m_selectedDownloads.contains(strKey);
}

void OrvaUserCenterModel::reqClearSelectDownVideoInfo()
{
    m_selectedDownloads.clear();
}

// --- Folders and what plays ---

bool OrvaUserCenterModel::reqCheckDownSettingPath(QString strPath)
{
    // A relative path would land beside the program, wherever it was started from.
    if (strPath.isEmpty() || QDir::isRelativePath(strPath))
        return false;
    const QFileInfo folder(strPath);
    if (folder.isDir())
        return true;
    if (folder.exists())
        return false;
    return QDir().mkpath(strPath) && QFileInfo(strPath).isDir();
}

void OrvaUserCenterModel::reqSelectDownFloder(QString filePath)
{
    const FolderDialog dialog = m_folderDialog ? m_folderDialog : FolderDialog(&chooseFolder);
    const QString chosen =
        QDir::toNativeSeparators(dialog(QStringLiteral("我的下载路径"), nearestExistingFolder(filePath)));
    if (chosen.isEmpty() || chosen == QDir::toNativeSeparators(filePath))
        return;
    emit sigReqChangeDownloadPath_onlyUI(ucreply::ok(), chosen);
}

void OrvaUserCenterModel::reqDownMediaIsPlaying(QString mediaId)
{
    const bool playing = m_mediaData && m_mediaData->getIsLocalVideo() && !mediaId.isEmpty() &&
                         m_mediaData->getCurrentChannel() == mediaId;
    emit sigRosDownMediaIsPlaying(mediaId, playing);
}

void OrvaUserCenterModel::reqDownMediaSetIsPlaying(QString mediaSetId)
{
    const bool playing = m_mediaData && m_mediaData->getIsLocalVideo() && !mediaSetId.isEmpty() &&
                         m_mediaData->getVideoVsId() == mediaSetId;
    emit sigRosDownMediaSetIsPlaying(mediaSetId, playing);
}

QString OrvaUserCenterModel::downloadFailureText(int code)
{
    return downloadfailure::text(code);
}

// --- Replies and pushed results ---

void OrvaUserCenterModel::AddOneDownLoadTask(const CommandResult &result)
{
    const UcResultReader reader(result);
    if (!reader.isNull()) {
        const int code = reader.integer("addownloadtaskmsg");
        if (!reader.success()) {
            emit sigAddDownMediaOk(ucreply::failed(), QStringLiteral("错误"), QString(), QString());
        } else if (code == kAlreadyListed) {
            emit sigAddDownMediaOk(QString::number(kAlreadyListed), QStringLiteral("任务重复添加"), QString(),
                                   QString());
        } else if (code == kDiskFull) {
            emit sigAddDownMediaOk(QString::number(kDiskFull), QStringLiteral("磁盘已满"), QString(), QString());
            emit sigDownloadfail(QString::number(kDiskFull));
        } else if (code != kAdded) {
            emit sigAddDownMediaOk(ucreply::failed(), QStringLiteral("错误"), QString(), QString());
        } else {
            const QString data = reader.decoded("data");
            if (!data.isEmpty()) {
                QString itemId;
                bool isSet = false;
                // A set's entry brings its videos' list with it.
                if (readItem(data, itemId, isSet) && isSet)
                    reqGetDownMediaListByMediaSetId(itemId);
                emit sigAddDownMediaOk(ucreply::ok(), ucreply::done(), reader.decoded("reqvideoid"), data);
                if (m_mediaData)
                    emit m_mediaData->sigPlayerAction(QJsonObject{{"type", "startDownload"}});
            }
        }
    }
    // Every reply, also a missing one, has the list reloaded a little later; each has its own.
    QTimer::singleShot(m_downloadRefreshDelayMs, this, [this] { emit sigReqDownInfo(); });
}

void OrvaUserCenterModel::DelOneDownLoadTask(const CommandResult &result)
{
    const UcResultReader reader(result);
    if (reader.isNull())
        return;
    if (reader.success() && reader.integer("data") == 0)
        emit sigDeleteDownMedia(ucreply::ok(), ucreply::done(), reader.decoded("reqdeltasjid"),
                                reader.decoded("reqdeltaskvsid"));
    else
        emit sigDeleteDownMedia(ucreply::failed(), ucreply::notDone(), QString(), QString());
    emit sigReqDownInfo();
}

void OrvaUserCenterModel::MyDownLoadInfo(const CommandResult &result)
{
    const UcResultReader reader(result);
    if (reader.isNull())
        return;
    if (!reader.success()) {
        emit sigDownMediaList(ucreply::failed(), QStringLiteral("加载错误！"), 0, QString());
        return;
    }
    emit sigDownMediaList(ucreply::ok(), QStringLiteral("加载成功！"), reader.integer("reqdownloadstate"),
                          reader.decoded("data"));
}

void OrvaUserCenterModel::GetDownLoadSpeedProgress(const CommandResult &result)
{
    const UcResultReader reader(result);
    if (reader.isNull())
        return;
    if (!reader.success()) {
        emit sigDownMediaUpdate(ucreply::failed(), ucreply::notDone(), QString(), QString());
        return;
    }
    emit sigDownMediaUpdate(ucreply::ok(), ucreply::done(), reader.decoded("reqdownloaditenid"),
                            reader.decoded("data"));
    if (!reader.has("taskfail"))
        return;
    // A failed task frees its place in the queue.
    if (reader.text("taskfail") == QLatin1String("true"))
        sendTask(cmd::StartNextTask);
    if (reader.has("taskfailreason"))
        emit sigDownloadfail(QString::number(reader.integer("taskfailreason")));
}

void OrvaUserCenterModel::SetDownLoadDefaultParam(const CommandResult &result)
{
    const UcResultReader reader(result);
    if (reader.isNull())
        return;
    if (reader.success())
        emit sigDownSettingInfo(ucreply::ok(), ucreply::done(), reader.decoded("data"));
    else
        emit sigDownSettingInfo(ucreply::failed(), ucreply::notDone(), QString());
}

void OrvaUserCenterModel::SetDownLoadParam(const CommandResult &result)
{
    const UcResultReader reader(result);
    if (reader.isNull())
        return;
    if (reader.success())
        emit sigSetDownSettingInfo(ucreply::ok(), ucreply::done(), true);
    else
        emit sigSetDownSettingInfo(ucreply::failed(), ucreply::notDone(), false);
}

void OrvaUserCenterModel::PauseDownLoadStask(const CommandResult &result)
{
    const UcResultReader reader(result);
    if (reader.isNull())
        return;
    if (reader.success())
        emit sigDownMediaUpdate(ucreply::ok(), ucreply::done(), reader.decoded("reqstopid"), reader.decoded("stopmsg"));
    else
        emit sigDownMediaUpdate(ucreply::failed(), ucreply::notDone(), QString(), QString());
}

void OrvaUserCenterModel::StartDownLoadStask(const CommandResult &result)
{
    const UcResultReader reader(result);
    if (reader.isNull())
        return;
    if (reader.success())
        emit sigDownMediaUpdate(ucreply::ok(), ucreply::done(), reader.decoded("reqstartid"),
                                reader.decoded("startmsg"));
    else
        emit sigDownMediaUpdate(ucreply::failed(), ucreply::notDone(), QString(), QString());
}

void OrvaUserCenterModel::OpenDownLoadFile(const CommandResult &result)
{
    const UcResultReader reader(result);
    if (reader.isNull() || !reader.success())
        return;
    // Only an existing folder goes to the file manager: the text comes from a settings file.
    const QString path = reader.decoded("filepath");
    if (path.isEmpty() || !QFileInfo(path).isDir())
        return;
    QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

void OrvaUserCenterModel::FinishDownLoadAndShutDown(const CommandResult &)
{
    // The option is stored by the manager; the page keeps its own tick.
}

void OrvaUserCenterModel::GetShutDownInfo(const CommandResult &result)
{
    const UcResultReader reader(result);
    if (reader.isNull() || !reader.success()) {
        emit sigGetDownTaskCompletedCloseComputer(ucreply::failed(), QStringLiteral("NO"), false);
        return;
    }
    emit sigGetDownTaskCompletedCloseComputer(ucreply::ok(), QStringLiteral("OK"),
                                              reader.integer("downlaodshutdowndata") != 0);
}

void OrvaUserCenterModel::GetVSetVideoDownLoadList(const CommandResult &result)
{
    const UcResultReader reader(result);
    if (reader.isNull() || !reader.success()) {
        emit sigGetDownMediaListByMediaSetId(ucreply::failed(), QStringLiteral("NO"), QString(), QString());
        return;
    }
    emit sigGetDownMediaListByMediaSetId(ucreply::ok(), QStringLiteral("OK"), reader.decoded("reqdownlaodvsid"),
                                         reader.decoded("reqvsdownlaodlistdata"));
}

void OrvaUserCenterModel::GetVSetDownLoadSpeed(const CommandResult &result)
{
    const UcResultReader reader(result);
    if (reader.isNull() || !reader.success()) {
        emit sigReqDownMediaSetUpdate(ucreply::failed(), QStringLiteral("NO"), QString(), QString());
        return;
    }
    emit sigReqDownMediaSetUpdate(ucreply::ok(), QStringLiteral("OK"), reader.decoded("reqdownloadspeedvsid"),
                                  reader.decoded("reqvsdownloadspeeddata"));
}

void OrvaUserCenterModel::DelAllVSetDownLoadInfo(const CommandResult &result)
{
    const UcResultReader reader(result);
    if (reader.isNull() || !reader.success()) {
        emit sigReqDeleteOneDownMediaSet(ucreply::failed(), QStringLiteral("NO"), QString(), false);
        return;
    }
    emit sigReqDeleteOneDownMediaSet(ucreply::ok(), QStringLiteral("OK"), reader.decoded("reqdeletedownloadvsid"),
                                     false);
}

void OrvaUserCenterModel::FinishDownLoadNotifyHome(const CommandResult &result)
{
    const UcResultReader reader(result);
    if (reader.isNull() || !reader.success()) {
        emit sigDownMediaLoadedSuccess(ucreply::failed(), QString(), QString(), QString());
        return;
    }
    const QString id = reader.decoded("reqdownloadfinishoneid");
    const QString task = reader.decoded("reqdownloadfinishonetask");
    const QString entry = reader.decoded("task_data");
    QString itemId;
    bool isSet = false;
    // The list shows the finished video itself, or the set it belongs to.
    if (!entry.isEmpty() && readItem(entry, itemId, isSet)) {
        if (isSet)
            emit sigReqDownMediaSetUpdate(ucreply::ok(), ucreply::done(), itemId, entry);
        else
            emit sigDownMediaUpdate(ucreply::ok(), ucreply::done(), itemId, entry);
    }
    emit sigDownMediaLoadedSuccess(ucreply::ok(), QStringLiteral("发现下载完成的数据"), id, task);
}

void OrvaUserCenterModel::ChangeDownLoadPath(const CommandResult &result)
{
    const UcResultReader reader(result);
    const QString path = reader.decoded("reqdownloadpath");
    if (reader.isNull() || !reader.success()) {
        emit sigReqChangeDownloadPath(ucreply::failed(), path);
        return;
    }
    emit sigReqChangeDownloadPath(reader.decoded("reqdownloadpathstatus"), path);
}

void OrvaUserCenterModel::DownLoadIsExist(const CommandResult &result)
{
    const UcResultReader reader(result);
    if (reader.isNull() || !reader.success()) {
        emit sigDownloadVideoIsExist(ucreply::failed(), QString(), QString());
        return;
    }
    emit sigDownloadVideoIsExist(ucreply::ok(), reader.decoded("reqdownloadexistid"),
                                 reader.decoded("reqdownloadisexist"));
}
