#include "OrvaBusinessData/common/orvadispatchtask.h"

#include "OrvaBusinessData/common/commandid.h"
#include "OrvaBusinessData/playerinfo/orvaplayerotherinfodata.h"
#include "OrvaBusinessData/playlistadvert/orvaplaylistadvertdata.h"
#include "OrvaBusinessData/usercenter/orvausercenterdata.h"
#include "OrvaBusinessData/videolibrary/orvavideolibrarydata.h"

#include <QDebug>

namespace {

constexpr std::uint64_t kFallbackKey = static_cast<std::uint64_t>(-1);

struct VideoLibraryIds
{
    const char *name;
    Task_VideoLibrary_info::Handler handler;
    std::int32_t id;
};

const VideoLibraryIds kVideoLibraryRows[] = {
    {"LoadCatalogList", &OrvaVideolibraryData::LoadCatalogList, cmd::LoadCatalogList},
    {"LoadCatalogSecondList", &OrvaVideolibraryData::LoadCatalogSecondList, cmd::LoadCatalogSecondList},
    {"LoadCatalogMorePage", &OrvaVideolibraryData::LoadCatalogMorePage, cmd::LoadCatalogMorePage},
};

// Rows of the user-center group: a handler of the user-center business object and the
// command ids it answers.
struct UserCenterIds
{
    const char *name;
    Task_UserCenter_info::Handler handler;
    std::initializer_list<std::int32_t> ids;
};

const UserCenterIds kUserCenterRows[] = {
    {"LoadLoginData", &OrvaUserCenterData::LoadLoginData, {cmd::LoadLoginData}},
    {"LoadLocalUserLoginData", &OrvaUserCenterData::LoadLocalUserLoginData, {cmd::LoadLocalUserLoginData}},
    {"LoadIsRemberUserData", &OrvaUserCenterData::LoadIsRemberUserData, {cmd::LoadIsRemberUserData}},
    {"CancelLoginHandler", &OrvaUserCenterData::CancelLoginHandler, {cmd::CancelLoginHandler}},
    {"OnLoginThird", &OrvaUserCenterData::OnLoginThird, {cmd::OnLoginThird}},
    {"OnLoginWeiBo", &OrvaUserCenterData::OnLoginWeiBo, {cmd::OnLoginWeiBo}},
    {"OnLoginQQ", &OrvaUserCenterData::OnLoginQQ, {cmd::OnLoginQQ}},
    {"OnAlterPassword", &OrvaUserCenterData::OnAlterPassword, {cmd::OnAlterPassword}},
    {"OnAlterNickNameAndUserFace", &OrvaUserCenterData::OnAlterNickNameAndUserFace, {cmd::OnAlterNickNameAndUserFace}},
    {"OnLoginWeiXin", &OrvaUserCenterData::OnLoginWeiXin, {cmd::OnLoginWeiXin}},
    {"getLoginPicCode", &OrvaUserCenterData::getLoginPicCode, {cmd::getLoginPicCode}},
    {"getLoginQRCode", &OrvaUserCenterData::getLoginQRCode, {cmd::getLoginQRCode}},
    {"getLoginPicVerifition", &OrvaUserCenterData::getLoginPicVerifition, {cmd::getLoginPicVerifition}},
    {"getLoginCheckPuzzle", &OrvaUserCenterData::getLoginCheckPuzzle, {cmd::getLoginCheckPuzzle}},
    {"getLoginSmsCode", &OrvaUserCenterData::getLoginSmsCode, {cmd::getLoginSmsCode}},
    {"getLoginQuickSms", &OrvaUserCenterData::getLoginQuickSms, {cmd::getLoginQuickSms}},
    {"getLoginCheckQRCode", &OrvaUserCenterData::getLoginCheckQRCode, {cmd::getLoginCheckQRCode}},
    {"registerNewUser", &OrvaUserCenterData::registerNewUser, {cmd::registerNewUser}},
    {"reqMobileBinding", &OrvaUserCenterData::reqMobileBinding, {cmd::reqMobileBinding}},
    {"historyHandlerMessage",
     &OrvaUserCenterData::historyHandlerMessage,
     {cmd::HistoryList, cmd::HistoryItem, cmd::HistoryAdd, cmd::HistoryUpdate, cmd::HistoryDelete,
      cmd::HistoryDeleteAll}},
    {"favoriteHandleMessage",
     &OrvaUserCenterData::favoriteHandleMessage,
     {cmd::OnReqFavor, cmd::OnFavorDetail, cmd::OnAddFavor, cmd::OnDelOneFavor, cmd::OnDelAllFavor,
      cmd::OnGetLiveVideoImg, cmd::OnClearNewDataNum}},
    {"OnHomeFirst", &OrvaUserCenterData::OnHomeFirst, {cmd::OnHomeFirst}},
    {"OnHomeNext", &OrvaUserCenterData::OnHomeNext, {cmd::OnHomeNext}},
    {"scheduleHandleMessage",
     &OrvaUserCenterData::scheduleHandleMessage,
     {cmd::OnReqSchedule, cmd::OnAddSchedule, cmd::OnDelOneSchedule, cmd::OnDelAllSchedule, cmd::OnSchedulePlay}},
    {"downloadHandleMessage",
     &OrvaUserCenterData::downloadHandleMessage,
     {cmd::AddDownloadVideoTask,       cmd::DelDownloadVideoTask,
      cmd::LoadMydownloadData,         cmd::DownloadProgress,
      cmd::LoadMydownloadSettingParam, cmd::SetMydownloadParam,
      cmd::StopDownloadVideoTask,      cmd::StartDownloadVideoTask,
      cmd::LoadDownloadPath,           cmd::IsFinishDownloadShutdown,
      cmd::GetFinishDownloadShutdown,  cmd::DownloadManagerStart,
      cmd::GetVsidDownloadlist,        cmd::GetVsidDownloadSpeed,
      cmd::DeleteDownloadVsidTask,     cmd::GetDownloadOneFinishTask,
      cmd::SetDownloadFinishNotTip,    cmd::ChangeDownlaodPath,
      cmd::CheckDownloadTaskIsexist,   cmd::RepeatDownloadTask,
      cmd::GetNetWorkStatus,           cmd::StartNextTask}},
};

struct PlayerOtherIds
{
    const char *name;
    Task_PlayerOther_info::Handler handler;
    std::initializer_list<std::int32_t> ids;
};

const PlayerOtherIds kPlayerOtherRows[] = {
    {"OnStartIsFirstRun", &OrvaPlayerOtherInfoData::OnStartIsFirstRun, {cmd::OnStartIsFirstRun}},
    {"OnStartReqAdMsg", &OrvaPlayerOtherInfoData::OnStartReqAdMsg, {cmd::OnStartReqAdMsg}},
    {"reqMainConfig", &OrvaPlayerOtherInfoData::reqMainConfig, {cmd::reqMainConfig}},
    {"LoadChannelEPGINF", &OrvaPlayerOtherInfoData::LoadChannelEPGINF, {cmd::LoadChannelEPGINF}},
    {"LoadHotWord", &OrvaPlayerOtherInfoData::LoadHotWord, {cmd::LoadHotWord}},
    {"LoadAssociationalWord", &OrvaPlayerOtherInfoData::LoadAssociationalWord, {cmd::LoadAssociationalWord}},
    {"GetIsNeedUpdate", &OrvaPlayerOtherInfoData::GetIsNeedUpdate, {cmd::GetIsNeedUpdate}},
    {"MediaPlayerMsgHandler",
     &OrvaPlayerOtherInfoData::MediaPlayerMsgHandler,
     {cmd::OnLiveStrategy, cmd::OnShare, cmd::OnCheckVideoCopyright}},
    {"OnMediaPlayerOneEPG", &OrvaPlayerOtherInfoData::OnMediaPlayerOneEPG, {cmd::OnMediaPlayerOneEPG}},
    {"receiveStatisticsInfo", &OrvaPlayerOtherInfoData::receiveStatisticsInfo, {cmd::receiveStatisticsInfo}},
    {"AsyncInitData", &OrvaPlayerOtherInfoData::AsyncInitData, {cmd::AsyncInitData}},
    {"GetLiveTalkInfo", &OrvaPlayerOtherInfoData::GetLiveTalkInfo, {cmd::GetLiveTalkInfo}},
    {"SendLiveTalkInfo", &OrvaPlayerOtherInfoData::SendLiveTalkInfo, {cmd::SendLiveTalkInfo}},
    {"SendAgreeTalkInfo", &OrvaPlayerOtherInfoData::SendAgreeTalkInfo, {cmd::SendAgreeTalkInfo}},
    {"GetAndReqTalkInfo", &OrvaPlayerOtherInfoData::GetAndReqTalkInfo, {cmd::GetAndReqTalkInfo}},
    {"ReqreqTalkInfo", &OrvaPlayerOtherInfoData::ReqreqTalkInfo, {cmd::ReqreqTalkInfo}},
    {"GetFeedbackInfo", &OrvaPlayerOtherInfoData::GetFeedbackInfo, {cmd::GetFeedbackInfo}},
    {"SetFeedbackInfo", &OrvaPlayerOtherInfoData::SetFeedbackInfo, {cmd::SetFeedbackInfo}},
    {"OnVideoCopyrightOneDay", &OrvaPlayerOtherInfoData::OnVideoCopyrightOneDay, {cmd::OnVideoCopyrightOneDay}},
};

template <class Row>
void putRow(std::unordered_map<std::uint64_t, Row> &rows,
            std::unordered_map<std::uint64_t, InputMessage::CMDGroup> &groups, std::int32_t cmd,
            InputMessage::CMDGroup group, typename Row::Handler handler, const char *name)
{
    const auto key = static_cast<std::uint64_t>(cmd);
    groups[key] = group;
    Row row;
    row.cmd = cmd;
    row.group = group;
    row.handler = handler;
    row.name = name;
    rows[key] = row;
}

template <class Row>
void putFallback(std::unordered_map<std::uint64_t, Row> &rows, InputMessage::CMDGroup group,
                 typename Row::Handler handler)
{
    Row row;
    row.cmd = -1;
    row.group = group;
    row.handler = handler;
    row.name = "emptyTask";
    rows[kFallbackKey] = row;
}

} // namespace

OrvaDispatchTask::OrvaDispatchTask()
{
    clearMap();
}

OrvaDispatchTask::~OrvaDispatchTask()
{
    qDebug() << "OrvaBusinessData Destruct" << "[" << "~OrvaDispatchTask" << "]";
    qDebug() << "[OrvaBusinessdata]" << "~OrvaDispatchTask" << " line: " << __LINE__
             << "Free OrvaDispatchTask";
    clearMap();
}

void OrvaDispatchTask::init_task_fun()
{
    clearMap();

    putFallback(m_playListAdvertRows, InputMessage::PlayListAdvert, &OrvaPlayListAdvertData::emptyTask);
    putFallback(m_videoLibraryRows, InputMessage::VideoLibrary, &OrvaVideolibraryData::emptyTask);
    putFallback(m_userCenterRows, InputMessage::UserCenter, &OrvaUserCenterData::emptyTask);
    putFallback(m_playerOtherRows, InputMessage::PlayerOtherInfo, &OrvaPlayerOtherInfoData::emptyTask);

    // Every group-0 command goes through the group object's own switch.
    for (const cmd::Row &row : cmd::kRows)
        if (row.group == cmd::Group::A)
            set_fun(row.id, InputMessage::PlayListAdvert, &OrvaPlayListAdvertData::handleMessage, "handleMessage");
    for (const VideoLibraryIds &row : kVideoLibraryRows)
        set_fun(row.id, InputMessage::VideoLibrary, row.handler, row.name);
    for (const UserCenterIds &row : kUserCenterRows)
        for (std::int32_t cmd : row.ids)
            set_fun(cmd, InputMessage::UserCenter, row.handler, row.name);
    for (const PlayerOtherIds &row : kPlayerOtherRows)
        for (std::int32_t cmd : row.ids)
            set_fun(cmd, InputMessage::PlayerOtherInfo, row.handler, row.name);
}

void OrvaDispatchTask::init_task_fun(int, int, const std::function<void()> &)
{
}

void OrvaDispatchTask::set_fun(std::int32_t cmd, InputMessage::CMDGroup group,
                               Task_PlayListAdvert_info::Handler handler, const char *name)
{
    putRow(m_playListAdvertRows, m_groups, cmd, group, handler, name);
}

void OrvaDispatchTask::set_fun(std::int32_t cmd, InputMessage::CMDGroup group,
                               Task_VideoLibrary_info::Handler handler, const char *name)
{
    putRow(m_videoLibraryRows, m_groups, cmd, group, handler, name);
}

void OrvaDispatchTask::set_fun(std::int32_t cmd, InputMessage::CMDGroup group,
                               Task_UserCenter_info::Handler handler, const char *name)
{
    putRow(m_userCenterRows, m_groups, cmd, group, handler, name);
}

void OrvaDispatchTask::set_fun(std::int32_t cmd, InputMessage::CMDGroup group,
                               Task_PlayerOther_info::Handler handler, const char *name)
{
    putRow(m_playerOtherRows, m_groups, cmd, group, handler, name);
}

template <class Row>
Row OrvaDispatchTask::rowOrFallback(const std::unordered_map<std::uint64_t, Row> &rows, std::uint64_t cmd)
{
    auto it = rows.find(cmd);
    if (it == rows.end())
        it = rows.find(kFallbackKey);
    return it == rows.end() ? Row() : it->second;
}

Task_PlayListAdvert_info OrvaDispatchTask::getPlayAdvertTask(std::uint64_t cmd) const
{
    return rowOrFallback(m_playListAdvertRows, cmd);
}

Task_VideoLibrary_info OrvaDispatchTask::getVideolistTask(std::uint64_t cmd) const
{
    return rowOrFallback(m_videoLibraryRows, cmd);
}

Task_UserCenter_info OrvaDispatchTask::getUserCenterTask(std::uint64_t cmd) const
{
    return rowOrFallback(m_userCenterRows, cmd);
}

Task_PlayerOther_info OrvaDispatchTask::getPlayerinfoTask(std::uint64_t cmd) const
{
    return rowOrFallback(m_playerOtherRows, cmd);
}

InputMessage::CMDGroup OrvaDispatchTask::getGroup(std::uint64_t cmd) const
{
    auto it = m_groups.find(cmd);
    return it == m_groups.end() ? InputMessage::NoGroup : it->second;
}

const char *OrvaDispatchTask::handlerName(std::uint64_t cmd) const
{
    switch (getGroup(cmd)) {
    case InputMessage::PlayListAdvert:
        return getPlayAdvertTask(cmd).name;
    case InputMessage::VideoLibrary:
        return getVideolistTask(cmd).name;
    case InputMessage::UserCenter:
        return getUserCenterTask(cmd).name;
    case InputMessage::PlayerOtherInfo:
        return getPlayerinfoTask(cmd).name;
    default:
        return "";
    }
}

void OrvaDispatchTask::clearMap()
{
    m_playListAdvertRows.clear();
    m_videoLibraryRows.clear();
    m_userCenterRows.clear();
    m_playerOtherRows.clear();
    m_groups.clear();
}
