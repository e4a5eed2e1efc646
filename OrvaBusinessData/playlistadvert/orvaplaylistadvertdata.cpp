#include "OrvaBusinessData/playlistadvert/orvaplaylistadvertdata.h"

#include "Common/toolkit/comtool.h"
#include "OrvaBusinessData/common/commandid.h"
#include "OrvaBusinessData/common/commandreply.h"
#include "OrvaBusinessData/common/iorvacommondata.h"
#include "OrvaBusinessData/common/orvadispatchtask.h"
#include "OrvaBusinessData/playlistadvert/advertdata.h"
#include "OrvaBusinessData/playlistadvert/cvideoonplaylist.h"
#include "OrvaBusinessData/playlistadvert/iadvertfetcher.h"
#include "OrvaBusinessData/playlistadvert/playlistuserdata.h"
#include "OrvaBusinessData/videorecord/ktvideo.h"

#include <QDebug>
#include <new>

namespace {

// A route is named after its command: the id's name is its handler's.
struct RouteName
{
    cmd::Id id;
    bool passOnResult;
};

// The group-0 switch: which handler runs each command. VSetListNothing, PlayLoadingNotice and
// GetStartPageAdInfo are absent on purpose: they run nothing here.
const RouteName kRoutes[] = {
    {cmd::OnGetVSetList, true},
    {cmd::GetDownLoadListData, false},
    {cmd::LoadPlaylistFromCatalog, false},
    {cmd::LoadPlatlistFromListInner, false},
    {cmd::LoadPlaylistFromWeb, false},
    {cmd::LoadPlaylistFromEPG, false},
    {cmd::LoadPlaylistFromOrvaService, false},
    {cmd::LoadPlaylistFromUserCenture, false},
    {cmd::GetPlaylistTableData, false},
    {cmd::LoadMoreVsetList, false},
    {cmd::GetPopAdInfo, false},
    {cmd::sendAdMonitorData, true},
    {cmd::GetPauseAdInfo, false},
    {cmd::GetAfterAdInfo, false},
    {cmd::GetBannerAdInfo, false},
    {cmd::GetPlayListBannerAdInfo, false},
    {cmd::GetVodTextAdInfo, false},
    {cmd::SaveCmsImage, false},
    {cmd::sendAdMasterMonitorData, true},
    {cmd::GetIconAdInfo, false},
    {cmd::LoadPlayerVTypeInfo, false},
    {cmd::refreshPlayerMatchInfo, false},
    {cmd::LoadInterestListByItemId, false},
    {cmd::addMediaSubscription, false},
    {cmd::delMediaSubscription, false},
    {cmd::getMediaSubscriptionInfo, false},
    {cmd::addLikeVideo, false},
    {cmd::delLikeVideo, false},
    {cmd::reqMediaVideoInfo, false},
    {cmd::reqMediaVideoLikedInfos, false},
    {cmd::reqCancelCard, false},
    {cmd::reqCheckPaymentStatus, false},
    {cmd::replyPaymentLoginStatus, false},
    {cmd::replyPaymentStatus, false},
    {cmd::replyUserAuthStatus, false},
};

} // namespace

OrvaPlayListAdvertData::OrvaPlayListAdvertData(IOrvaCommonData *commonData)
    : m_commonData(commonData)
    , m_userData(std::make_shared<PlaylistUserData>(nullptr))
{
    for (const RouteName &route : kRoutes)
        m_routes.emplace(route.id, Route{cmd::find(route.id)->name, Handler(), route.passOnResult});
    installPlayHandlers();
    installListHandlers();
    installMediaHandlers();
    installPanelHandlers();
}

OrvaPlayListAdvertData::~OrvaPlayListAdvertData()
{
    qDebug() << "OrvaBusinessData Destruct" << "[" << "~OrvaPlayListAdvertData" << "]";
    m_playList.reset();
}

void OrvaPlayListAdvertData::InitTask()
{
}

void OrvaPlayListAdvertData::dispatchTask(InputMessage &message)
{
    CommandResult result = newCommandResult();
    if (!result)
        return;
    const Task_PlayListAdvert_info row = OrvaDispatchTask::instance()->getPlayAdvertTask(message.cmd);
    if (row.handler)
        (this->*row.handler)(message, result);
}

int OrvaPlayListAdvertData::emptyTask(InputMessage &, CommandResult &)
{
    return 1;
}

int OrvaPlayListAdvertData::handleMessage(InputMessage &message, CommandResult &result)
{
    if (message.cmd == cmd::VSetListNothing)
        return 0;
    auto it = m_routes.find(message.cmd);
    if (it == m_routes.end())
        return 1;
    const Route &route = it->second;
    if (!route.handler) {
        qDebug() << "handleMessage" << "line:" << __LINE__ << "CMD =" << message.cmd << route.name
                 << "is not available";
        replyFailure(m_commonData, message, result, notAvailableText(message.cmd, route.name));
        return 0;
    }
    try {
        const int handled = route.handler(message, result);
        return route.passOnResult ? handled : 1;
    } catch (...) {
        return 0;
    }
}

void OrvaPlayListAdvertData::setUsercenterFactory(CUsercenterFactory *factory)
{
    m_usercenterFactory = factory;
    m_userData = std::make_shared<PlaylistUserData>(factory);
}

void OrvaPlayListAdvertData::setPlaylistUserDataForTest(std::shared_ptr<IPlaylistUserData> userData)
{
    m_userData = std::move(userData);
}

void OrvaPlayListAdvertData::replyNoSuccess(InputMessage &message, CommandResult &result)
{
    setSuccess(result, false);
    m_commonData->notifyUI(message, result);
}

bool OrvaPlayListAdvertData::handles(unsigned long long id) const
{
    auto it = m_routes.find(id);
    return it != m_routes.end() && it->second.handler;
}

void OrvaPlayListAdvertData::setHandler(unsigned long long cmd, Handler handler)
{
    auto it = m_routes.find(cmd);
    if (it != m_routes.end())
        it->second.handler = std::move(handler);
}
