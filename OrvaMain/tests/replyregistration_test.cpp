#include "OrvaBusinessData/common/commandid.h"
#include "OrvaMain/tests/usercenterfixture.h"

#include <algorithm>
#include <vector>

namespace {

using ReplyRegistrationTest = uctest::UserCenterTest;

TEST_F(ReplyRegistrationTest, EveryUsedResultHasExactlyOneHandler)
{
    // Absent on purpose: OnLoginWeiBo, OnLoginQQ and OnLoginWeiXin never come (those logins answer under OnLoginThird),
    // and nothing reads DownloadManagerStart, 2253, SetDownloadFinishNotTip, RepeatDownloadTask or StartNextTask.
    const std::vector<int> expected = {
        // Password login, auto-login, remembered user, logout.
        cmd::LoadLoginData, cmd::LoadLocalUserLoginData, cmd::LoadIsRemberUserData, cmd::CancelLoginHandler,
        // Code and outside logins, which all succeed under 1741.
        cmd::OnLoginThird, cmd::getLoginPicCode, cmd::getLoginQRCode, cmd::getLoginPicVerifition,
        cmd::getLoginCheckPuzzle, cmd::getLoginSmsCode, cmd::getLoginQuickSms, cmd::getLoginCheckQRCode,
        cmd::reqMobileBinding,
        // Account changes, registration, membership.
        cmd::OnAlterPassword, cmd::OnAlterNickNameAndUserFace, cmd::registerNewUser, cmd::reqCancelCard,
        cmd::reqCheckPaymentStatus,
        // History and the user-center home.
        cmd::HistoryList, cmd::HistoryItem, cmd::HistoryAdd, cmd::HistoryUpdate, cmd::HistoryDelete,
        cmd::HistoryDeleteAll, cmd::OnHomeFirst, cmd::OnHomeNext,
        // Favourites.
        cmd::OnReqFavor, cmd::OnFavorDetail, cmd::OnAddFavor, cmd::OnDelOneFavor, cmd::OnDelAllFavor,
        cmd::OnGetLiveVideoImg,
        // Subscriptions.
        cmd::OnReqSchedule, cmd::OnAddSchedule, cmd::OnDelOneSchedule, cmd::OnDelAllSchedule, cmd::OnSchedulePlay,
        // Downloads.
        cmd::AddDownloadVideoTask, cmd::DelDownloadVideoTask, cmd::LoadMydownloadData, cmd::DownloadProgress,
        cmd::LoadMydownloadSettingParam, cmd::SetMydownloadParam, cmd::StopDownloadVideoTask,
        cmd::StartDownloadVideoTask, cmd::LoadDownloadPath, cmd::IsFinishDownloadShutdown,
        cmd::GetFinishDownloadShutdown, cmd::GetVsidDownloadlist, cmd::GetVsidDownloadSpeed,
        cmd::DeleteDownloadVsidTask, cmd::GetDownloadOneFinishTask, cmd::ChangeDownlaodPath,
        cmd::CheckDownloadTaskIsexist};
    ASSERT_EQ(expected.size(), 54u);
    std::vector<int> sorted = expected;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(model->handledCommands(), sorted);
}

} // namespace
