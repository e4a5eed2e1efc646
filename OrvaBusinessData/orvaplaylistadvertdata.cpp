/*
 * Runs the commands of group 0 through a map from command id to handler. The constructor fills the
 * map from a fixed table and then has the handlers installed into its rows. dispatchTask makes the
 * result object for a message and calls the member function that OrvaDispatchTask names for the
 * id; handleMessage looks the id up in the map and runs what it finds. A row still without a
 * handler is answered with a failure reply.
 */
#include "orvaplaylistadvertdata.h"

#include "advertdata.h"
#include "commandreply.h"
#include "cvideoonplaylist.h"
#include "iadvertfetcher.h"
#include "iorvacommondata.h"
#include "playlistuserdata.h"
#include "ktvideo.h"
#include "orvadispatchtask.h"
#include "toolkit/comtool.h"

#include <QDebug>
#include <new>

namespace {

struct RouteName
{
    unsigned long long cmd;
    // Points at a string literal, so a Route can keep the bare pointer without owning it.
    const char *name;
    // With false, handleMessage returns 1 whatever the handler gave: a 0 from 2249 goes out as 1,
    // while a 0 from 1943 stays 0.
    bool passOnResult;
};

// The group-0 switch: which handler runs each command. 1944, 2538 and 2644 are absent on
// purpose: they run nothing here.
const RouteName kRoutes[] = {
    {1943, "OnGetVSetList", true},
    {2249, "GetDownLoadListData", false},
    {2337, "LoadPlaylistFromCatalog", false},
    {2338, "LoadPlatlistFromListInner", false},
    {2339, "LoadPlaylistFromWeb", false},
    {2344, "LoadPlaylistFromEPG", false},
    {2345, "LoadPlaylistFromOrvaService", false},
    {2346, "LoadPlaylistFromUserCenture", false},
    {2349, "GetPlaylistTableData", false},
    {2353, "LoadMoreVsetList", false},
    {2636, "GetPopAdInfo", false},
    {2638, "sendAdMonitorData", true},
    {2639, "GetPauseAdInfo", false},
    {2640, "GetAfterAdInfo", false},
    {2641, "GetBannerAdInfo", false},
    {2642, "GetPlayListBannerAdInfo", false},
    {2643, "GetVodTextAdInfo", false},
    {2645, "SaveCmsImage", false},
    {2646, "sendAdMasterMonitorData", true},
    {2648, "GetIconAdInfo", false},
    {3136, "LoadPlayerVTypeInfo", false},
    {3137, "refreshPlayerMatchInfo", false},
    {3138, "LoadInterestListByItemId", false},
    {3139, "addMediaSubscription", false},
    {3140, "delMediaSubscription", false},
    {3141, "getMediaSubscriptionInfo", false},
    {3142, "addLikeVideo", false},
    {3143, "delLikeVideo", false},
    {3144, "reqMediaVideoInfo", false},
    {3145, "reqMediaVideoLikedInfos", false},
    {3146, "reqCancelCard", false},
    {3147, "reqCheckPaymentStatus", false},
    {3149, "replyPaymentLoginStatus", false},
    {3151, "replyPaymentStatus", false},
    {3154, "replyUserAuthStatus", false},
};

} // namespace

// The user data is built on a null factory at first, so m_userData points at an object even before
// setUsercenterFactory is called.
OrvaPlayListAdvertData::OrvaPlayListAdvertData(IOrvaCommonData *commonData)
    : m_commonData(commonData)
    , m_userData(std::make_shared<PlaylistUserData>(nullptr))
{
    // The rows must exist before handlers are installed, because setHandler fills an existing row
    // and never adds one.
    for (const RouteName &route : kRoutes)
        m_routes.emplace(route.cmd, Route{route.name, Handler(), route.passOnResult});
    installPlayHandlers();
    installListHandlers();
    installMediaHandlers();
    installPanelHandlers();
}

OrvaPlayListAdvertData::~OrvaPlayListAdvertData()
{
    qDebug() << "OrvaBusinessData Destruct" << "[" << "~OrvaPlayListAdvertData" << "]";
    // Released in the body, so it goes before the remaining members are destroyed.
    m_playList.reset();
}

void OrvaPlayListAdvertData::InitTask()
{
}

void OrvaPlayListAdvertData::dispatchTask(InputMessage &message)
{
    CommandResult result = newCommandResult();
    // Without a result object no handler runs and no reply is posted.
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
    // Answered with 0 ahead of the lookup; other ids without a row, such as 2538, get 1.
    if (message.cmd == 1944)
        return 0;
    auto it = m_routes.find(message.cmd);
    if (it == m_routes.end())
        return 1;
    const Route &route = it->second;
    // A known command must not stay silent when its handler is missing, so the sender gets a
    // failure text with the id and name.
    if (!route.handler) {
        qDebug() << "handleMessage" << "line:" << __LINE__ << "CMD =" << message.cmd << route.name
                 << "is not available";
        replyFailure(m_commonData, message, result, notAvailableText(message.cmd, route.name));
        return 0;
    }
    // A handler's exception stops here and turns into 0, even for routes whose result is normally
    // replaced by 1.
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
    // Replaces the whole object, so data set earlier through setPlaylistUserDataForTest is
    // dropped.
    m_userData = std::make_shared<PlaylistUserData>(factory);
}

void OrvaPlayListAdvertData::setPlaylistUserDataForTest(std::shared_ptr<IPlaylistUserData> userData)
{
    m_userData = std::move(userData);
}

// Posts the reply at once; result must not be null, since it is written to without a check.
void OrvaPlayListAdvertData::replyNoSuccess(InputMessage &message, CommandResult &result)
{
    result->set("SUCCESS", 0);
    m_commonData->notifyUI(message, result);
}

void OrvaPlayListAdvertData::setHandler(unsigned long long cmd, Handler handler)
{
    auto it = m_routes.find(cmd);
    if (it != m_routes.end())
        it->second.handler = std::move(handler);
}
