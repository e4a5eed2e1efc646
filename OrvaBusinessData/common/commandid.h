#pragma once

#include <cstdint>

// Every command id between the application and the business layer, by one name. The numbers
// are the wire between the two sides and never change; the name is the business handler's
// where one handler answers the id, otherwise what the id carries.
//
// Each row: name, number, the group whose worker runs it (A play list and adverts, L video
// library, U user center, P player information, N none: answered on the caller's thread or
// only ever posted by the business side), and whether the task hub throttles it as a play.
#define ORVA_COMMAND_IDS(X)                                                                                            \
    X(OnStartIsFirstRun, 1537, P, false)                                                                               \
    X(OnStartReqAdMsg, 1538, P, false)                                                                                 \
    X(LoadCatalogList, 1637, L, false)                                                                                 \
    X(LoadCatalogSecondList, 1638, L, false)                                                                           \
    X(LoadCatalogMorePage, 1639, L, false)                                                                             \
    X(LoadLoginData, 1737, U, false)                                                                                   \
    X(LoadLocalUserLoginData, 1738, U, false)                                                                          \
    X(LoadIsRemberUserData, 1739, U, false)                                                                            \
    X(CancelLoginHandler, 1740, U, false)                                                                              \
    X(OnLoginThird, 1741, U, false)                                                                                    \
    X(OnLoginWeiBo, 1742, U, false)                                                                                    \
    X(OnLoginQQ, 1743, U, false)                                                                                       \
    X(OnAlterPassword, 1744, U, false)                                                                                 \
    X(OnAlterNickNameAndUserFace, 1745, U, false)                                                                      \
    X(OnLoginWeiXin, 1746, U, false)                                                                                   \
    X(getLoginPicCode, 1747, U, false)                                                                                 \
    X(getLoginQRCode, 1748, U, false)                                                                                  \
    X(getLoginPicVerifition, 1749, U, false)                                                                           \
    X(getLoginCheckPuzzle, 1750, U, false)                                                                             \
    X(getLoginSmsCode, 1751, U, false)                                                                                 \
    X(getLoginQuickSms, 1752, U, false)                                                                                \
    X(getLoginCheckQRCode, 1753, U, false)                                                                             \
    X(registerNewUser, 1754, U, false)                                                                                 \
    X(reqMobileBinding, 1755, U, false)                                                                                \
    X(HistoryList, 1837, U, false)                                                                                     \
    X(HistoryItem, 1838, U, false)                                                                                     \
    X(HistoryAdd, 1839, U, false)                                                                                      \
    X(HistoryUpdate, 1840, U, false)                                                                                   \
    X(HistoryDelete, 1841, U, false)                                                                                   \
    X(HistoryDeleteAll, 1842, U, false)                                                                                \
    X(OnGetFirstpage8History, 1843, N, false)                                                                          \
    X(OnReqFavor, 1937, U, false)                                                                                      \
    X(OnFavorDetail, 1938, U, false)                                                                                   \
    X(OnAddFavor, 1939, U, false)                                                                                      \
    X(OnDelOneFavor, 1940, U, false)                                                                                   \
    X(OnDelAllFavor, 1941, U, false)                                                                                   \
    X(OnGetLiveVideoImg, 1942, U, false)                                                                               \
    X(OnGetVSetList, 1943, A, false)                                                                                   \
    X(VSetListNothing, 1944, A, false)                                                                                 \
    X(OnClearNewDataNum, 1945, U, false)                                                                               \
    X(OnGetNewAddDataNum, 1946, N, false)                                                                              \
    X(OnHomeFirst, 2037, U, false)                                                                                     \
    X(OnHomeNext, 2038, U, false)                                                                                      \
    X(OnReqSchedule, 2137, U, false)                                                                                   \
    X(OnAddSchedule, 2138, U, false)                                                                                   \
    X(OnDelOneSchedule, 2139, U, false)                                                                                \
    X(OnDelAllSchedule, 2140, U, false)                                                                                \
    X(OnSchedulePlay, 2141, U, false)                                                                                  \
    X(IsHaveSheduleNotShow, 2142, N, false)                                                                            \
    X(AddDownloadVideoTask, 2237, U, false)                                                                            \
    X(DelDownloadVideoTask, 2238, U, false)                                                                            \
    X(LoadMydownloadData, 2239, U, false)                                                                              \
    X(DownloadProgress, 2240, U, false)                                                                                \
    X(LoadMydownloadSettingParam, 2241, U, false)                                                                      \
    X(SetMydownloadParam, 2242, U, false)                                                                              \
    X(StopDownloadVideoTask, 2243, U, false)                                                                           \
    X(StartDownloadVideoTask, 2244, U, false)                                                                          \
    X(LoadDownloadPath, 2245, U, false)                                                                                \
    X(IsFinishDownloadShutdown, 2246, U, false)                                                                        \
    X(GetFinishDownloadShutdown, 2247, U, false)                                                                       \
    X(DownloadManagerStart, 2248, U, false)                                                                            \
    X(GetDownLoadListData, 2249, A, false)                                                                             \
    X(GetVsidDownloadlist, 2250, U, false)                                                                             \
    X(GetVsidDownloadSpeed, 2251, U, false)                                                                            \
    X(DeleteDownloadVsidTask, 2252, U, false)                                                                          \
    X(GetDownloadOneFinishTask, 2254, U, false)                                                                        \
    X(SetDownloadFinishNotTip, 2255, U, false)                                                                         \
    X(ChangeDownlaodPath, 2256, U, false)                                                                              \
    X(CheckDownloadTaskIsexist, 2257, U, false)                                                                        \
    X(RepeatDownloadTask, 2258, U, false)                                                                              \
    X(GetNetWorkStatus, 2260, U, false)                                                                                \
    X(StartNextTask, 2261, U, false)                                                                                   \
    X(reqMainConfig, 2262, P, false)                                                                                   \
    X(LoadPlaylistFromCatalog, 2337, A, true)                                                                          \
    X(LoadPlatlistFromListInner, 2338, A, true)                                                                        \
    X(LoadPlaylistFromWeb, 2339, A, true)                                                                              \
    X(LoadChannelEPGINF, 2341, P, false)                                                                               \
    X(LoadHotWord, 2342, P, false)                                                                                     \
    X(LoadAssociationalWord, 2343, P, false)                                                                           \
    X(LoadPlaylistFromEPG, 2344, A, true)                                                                              \
    X(LoadPlaylistFromOrvaService, 2345, A, true)                                                                      \
    X(LoadPlaylistFromUserCenture, 2346, A, true)                                                                      \
    X(GetPlaylistTableData, 2349, A, false)                                                                            \
    X(GetIsNeedUpdate, 2350, P, false)                                                                                 \
    X(LoadMoreVsetList, 2353, A, false)                                                                                \
    X(OnLiveStrategy, 2438, P, false)                                                                                  \
    X(OnShare, 2442, P, false)                                                                                         \
    X(OnMediaPlayerOneEPG, 2449, P, false)                                                                             \
    X(OnCheckVideoCopyright, 2450, P, false)                                                                           \
    X(receiveStatisticsInfo, 2536, P, false)                                                                           \
    X(PlayLoadingNotice, 2538, A, false)                                                                               \
    X(GetPopAdInfo, 2636, A, false)                                                                                    \
    X(sendAdMonitorData, 2638, A, false)                                                                               \
    X(GetPauseAdInfo, 2639, A, false)                                                                                  \
    X(GetAfterAdInfo, 2640, A, false)                                                                                  \
    X(GetBannerAdInfo, 2641, A, false)                                                                                 \
    X(GetPlayListBannerAdInfo, 2642, A, false)                                                                         \
    X(GetVodTextAdInfo, 2643, A, false)                                                                                \
    X(GetStartPageAdInfo, 2644, A, false)                                                                              \
    X(SaveCmsImage, 2645, A, false)                                                                                    \
    X(sendAdMasterMonitorData, 2646, A, false)                                                                         \
    X(AsyncInitData, 2647, P, false)                                                                                   \
    X(GetIconAdInfo, 2648, A, false)                                                                                   \
    X(GetLiveTalkInfo, 2736, P, false)                                                                                 \
    X(SendLiveTalkInfo, 2737, P, false)                                                                                \
    X(SendAgreeTalkInfo, 2738, P, false)                                                                               \
    X(GetAndReqTalkInfo, 2739, P, false)                                                                               \
    X(ReqreqTalkInfo, 2740, P, false)                                                                                  \
    X(GetOneSheduleStr, 2936, N, false)                                                                                \
    X(GetFeedbackInfo, 3036, P, false)                                                                                 \
    X(SetFeedbackInfo, 3037, P, false)                                                                                 \
    X(LoadPlayerVTypeInfo, 3136, A, false)                                                                             \
    X(refreshPlayerMatchInfo, 3137, A, false)                                                                          \
    X(LoadInterestListByItemId, 3138, A, false)                                                                        \
    X(addMediaSubscription, 3139, A, false)                                                                            \
    X(delMediaSubscription, 3140, A, false)                                                                            \
    X(getMediaSubscriptionInfo, 3141, A, false)                                                                        \
    X(addLikeVideo, 3142, A, false)                                                                                    \
    X(delLikeVideo, 3143, A, false)                                                                                    \
    X(reqMediaVideoInfo, 3144, A, false)                                                                               \
    X(reqMediaVideoLikedInfos, 3145, A, false)                                                                         \
    X(reqCancelCard, 3146, A, false)                                                                                   \
    X(reqCheckPaymentStatus, 3147, A, false)                                                                           \
    X(LoginFirstNotice, 3148, N, false)                                                                                \
    X(replyPaymentLoginStatus, 3149, A, false)                                                                         \
    X(PaymentDialogNotice, 3150, N, false)                                                                             \
    X(replyPaymentStatus, 3151, A, false)                                                                              \
    X(PlayMediaReply, 3152, N, false)                                                                                  \
    X(UserAuthNotice, 3153, N, false)                                                                                  \
    X(replyUserAuthStatus, 3154, A, false)                                                                             \
    X(PreparePaymentNotice, 3155, N, false)                                                                            \
    X(SkipAdvertNotice, 3156, N, false)                                                                                \
    X(OnVideoCopyrightOneDay, 3236, P, false)

namespace cmd {

// Unscoped, so that an id goes wherever a command number does.
enum Id : unsigned long {
#define ORVA_COMMAND_ENUM(name, number, group, play) name = number,
    ORVA_COMMAND_IDS(ORVA_COMMAND_ENUM)
#undef ORVA_COMMAND_ENUM
};

enum class Group : std::int8_t { N = -1, A = 0, L = 1, U = 2, P = 3 };

struct Row
{
    Id id;
    const char *name;
    Group group;
    bool play;
};

inline constexpr Row kRows[] = {
#define ORVA_COMMAND_ROW(name, number, group, play) {name, #name, Group::group, play},
    ORVA_COMMAND_IDS(ORVA_COMMAND_ROW)
#undef ORVA_COMMAND_ROW
};

// The row of a number; null for one that no one sends or answers.
constexpr const Row *find(unsigned long long id)
{
    for (const Row &row : kRows)
        if (row.id == id)
            return &row;
    return nullptr;
}

} // namespace cmd
