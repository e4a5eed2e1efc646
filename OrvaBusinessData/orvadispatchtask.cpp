#include "orvadispatchtask.h"

#include "orvaplayerotherinfodata.h"
#include "orvaplaylistadvertdata.h"
#include "orvausercenterdata.h"
#include "orvavideolibrarydata.h"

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
    {"LoadCatalogList", &OrvaVideolibraryData::LoadCatalogList, 1637},
    {"LoadCatalogSecondList", &OrvaVideolibraryData::LoadCatalogSecondList, 1638},
    {"LoadCatalogMorePage", &OrvaVideolibraryData::LoadCatalogMorePage, 1639},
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
    {"LoadLoginData", &OrvaUserCenterData::LoadLoginData, {1737}},
    {"LoadLocalUserLoginData", &OrvaUserCenterData::LoadLocalUserLoginData, {1738}},
    {"LoadIsRemberUserData", &OrvaUserCenterData::LoadIsRemberUserData, {1739}},
    {"CancelLoginHandler", &OrvaUserCenterData::CancelLoginHandler, {1740}},
    {"OnLoginThird", &OrvaUserCenterData::OnLoginThird, {1741}},
    {"OnLoginWeiBo", &OrvaUserCenterData::OnLoginWeiBo, {1742}},
    {"OnLoginQQ", &OrvaUserCenterData::OnLoginQQ, {1743}},
    {"OnAlterPassword", &OrvaUserCenterData::OnAlterPassword, {1744}},
    {"OnAlterNickNameAndUserFace", &OrvaUserCenterData::OnAlterNickNameAndUserFace, {1745}},
    {"OnLoginWeiXin", &OrvaUserCenterData::OnLoginWeiXin, {1746}},
    {"getLoginPicCode", &OrvaUserCenterData::getLoginPicCode, {1747}},
    {"getLoginQRCode", &OrvaUserCenterData::getLoginQRCode, {1748}},
    {"getLoginPicVerifition", &OrvaUserCenterData::getLoginPicVerifition, {1749}},
    {"getLoginCheckPuzzle", &OrvaUserCenterData::getLoginCheckPuzzle, {1750}},
    {"getLoginSmsCode", &OrvaUserCenterData::getLoginSmsCode, {1751}},
    {"getLoginQuickSms", &OrvaUserCenterData::getLoginQuickSms, {1752}},
    {"getLoginCheckQRCode", &OrvaUserCenterData::getLoginCheckQRCode, {1753}},
    {"registerNewUser", &OrvaUserCenterData::registerNewUser, {1754}},
    {"reqMobileBinding", &OrvaUserCenterData::reqMobileBinding, {1755}},
    {"historyHandlerMessage", &OrvaUserCenterData::historyHandlerMessage, {1837, 1838, 1839, 1840, 1841, 1842}},
    {"favoriteHandleMessage", &OrvaUserCenterData::favoriteHandleMessage,
     {1937, 1938, 1939, 1940, 1941, 1942, 1945}},
    {"OnHomeFirst", &OrvaUserCenterData::OnHomeFirst, {2037}},
    {"OnHomeNext", &OrvaUserCenterData::OnHomeNext, {2038}},
    {"scheduleHandleMessage", &OrvaUserCenterData::scheduleHandleMessage, {2137, 2138, 2139, 2140, 2141}},
    {"downloadHandleMessage", &OrvaUserCenterData::downloadHandleMessage,
     {2237, 2238, 2239, 2240, 2241, 2242, 2243, 2244, 2245, 2246, 2247, 2248, 2250, 2251, 2252,
      2254, 2255, 2256, 2257, 2258, 2260, 2261}},
};

struct PlayerOtherIds
{
    const char *name;
    Task_PlayerOther_info::Handler handler;
    std::initializer_list<std::int32_t> ids;
};

const PlayerOtherIds kPlayerOtherRows[] = {
    {"OnStartIsFirstRun", &OrvaPlayerOtherInfoData::OnStartIsFirstRun, {1537}},
    {"OnStartReqAdMsg", &OrvaPlayerOtherInfoData::OnStartReqAdMsg, {1538}},
    {"reqMainConfig", &OrvaPlayerOtherInfoData::reqMainConfig, {2262}},
    {"LoadChannelEPGINF", &OrvaPlayerOtherInfoData::LoadChannelEPGINF, {2341}},
    {"LoadHotWord", &OrvaPlayerOtherInfoData::LoadHotWord, {2342}},
    {"LoadAssociationalWord", &OrvaPlayerOtherInfoData::LoadAssociationalWord, {2343}},
    {"GetIsNeedUpdate", &OrvaPlayerOtherInfoData::GetIsNeedUpdate, {2350}},
    {"MediaPlayerMsgHandler", &OrvaPlayerOtherInfoData::MediaPlayerMsgHandler, {2438, 2442, 2450}},
    {"OnMediaPlayerOneEPG", &OrvaPlayerOtherInfoData::OnMediaPlayerOneEPG, {2449}},
    {"receiveStatisticsInfo", &OrvaPlayerOtherInfoData::receiveStatisticsInfo, {2536}},
    {"AsyncInitData", &OrvaPlayerOtherInfoData::AsyncInitData, {2647}},
    {"GetLiveTalkInfo", &OrvaPlayerOtherInfoData::GetLiveTalkInfo, {2736}},
    {"SendLiveTalkInfo", &OrvaPlayerOtherInfoData::SendLiveTalkInfo, {2737}},
    {"SendAgreeTalkInfo", &OrvaPlayerOtherInfoData::SendAgreeTalkInfo, {2738}},
    {"GetAndReqTalkInfo", &OrvaPlayerOtherInfoData::GetAndReqTalkInfo, {2739}},
    {"ReqreqTalkInfo", &OrvaPlayerOtherInfoData::ReqreqTalkInfo, {2740}},
    {"GetFeedbackInfo", &OrvaPlayerOtherInfoData::GetFeedbackInfo, {3036}},
    {"SetFeedbackInfo", &OrvaPlayerOtherInfoData::SetFeedbackInfo, {3037}},
    {"OnVideoCopyrightOneDay", &OrvaPlayerOtherInfoData::OnVideoCopyrightOneDay, {3236}},
};

// Every group-0 command goes through the group object's own switch.
const std::int32_t kPlayListAdvertIds[] = {
    1943, 1944, 2249, 2337, 2338, 2339, 2344, 2345, 2346, 2349, 2353, 2538, 2636,
    2638, 2639, 2640, 2641, 2642, 2643, 2644, 2645, 2646, 2648, 3136, 3137, 3138,
    3139, 3140, 3141, 3142, 3143, 3144, 3145, 3146, 3147, 3149, 3151, 3154,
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

    for (std::int32_t cmd : kPlayListAdvertIds)
        set_fun(cmd, InputMessage::PlayListAdvert, &OrvaPlayListAdvertData::handleMessage, "handleMessage");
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
