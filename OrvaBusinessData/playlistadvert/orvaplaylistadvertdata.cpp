/*
 * Routes the group-0 commands to their handlers. The constructor builds a table of routes from the
 * command rows, and the install functions then supply the handlers. handleMessage looks a command
 * up, runs its handler and turns missing handlers and exceptions into plain results. dispatchTask
 * takes a separate way, through the task rows of OrvaDispatchTask.
 */
#include "OrvaBusinessData/playlistadvert/orvaplaylistadvertdata.h"

#include "Common/base/swallowed.h"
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
#include <algorithm>
#include <iterator>
#include <new>

namespace {

// Group-0 ids that run nothing in the switch: one is answered by no one, one is only a
// notice's id, one is answered on the caller's thread.
constexpr cmd::Id kIdle[] = {cmd::VSetListNothing, cmd::PlayLoadingNotice, cmd::GetStartPageAdInfo};
// The handlers whose own result handleMessage passes on instead of 1.
constexpr cmd::Id kPassOnResult[] = {cmd::OnGetVSetList, cmd::sendAdMonitorData, cmd::sendAdMasterMonitorData};

template <std::size_t N>
bool listed(const cmd::Id (&ids)[N], cmd::Id id)
{
    return std::find(std::begin(ids), std::end(ids), id) != std::end(ids);
}

} // namespace

// The table must be complete before the install calls, because setHandler fills existing routes
// and adds none. The user data starts without a factory until setUsercenterFactory supplies one.
OrvaPlayListAdvertData::OrvaPlayListAdvertData(IOrvaCommonData *commonData)
    : m_commonData(commonData)
    , m_userData(std::make_shared<PlaylistUserData>(nullptr))
{
    // The group-0 switch: a route, named after its handler, for every id of the group.
    for (const cmd::Row &row : cmd::kRows) {
        if (row.group == cmd::Group::A && !listed(kIdle, row.id))
            m_routes.emplace(row.id, Route{row.name, Handler(), listed(kPassOnResult, row.id)});
    }
    installPlayHandlers();
    installListHandlers();
    installMediaHandlers();
    installPanelHandlers();
}

OrvaPlayListAdvertData::~OrvaPlayListAdvertData()
{
    qDebug() << "OrvaBusinessData Destruct" << "[" << "~OrvaPlayListAdvertData" << "]";
    // Let go here, while the other members still exist.
    m_playList.reset();
}

void OrvaPlayListAdvertData::InitTask()
{
}

// Without a result object or a row handler nothing runs and no reply is sent from here. The
// handler's return value is dropped.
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

// Returns 1 for an id without a route and for a handler that ran, unless its route passes the
// result on: a handler returning 5 gives 1 on an ordinary route and 5 on a passing one. A route
// without a handler and an exception both give 0.
int OrvaPlayListAdvertData::handleMessage(InputMessage &message, CommandResult &result)
{
    // This id has no route, so without this test it would fall into the next branch and return 1.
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
    // No exception leaves this method. After one, no failure reply is sent from here.
    try {
        const int handled = route.handler(message, result);
        return route.passOnResult ? handled : 1;
    } catch (...) {
        logSwallowed("OrvaPlayListAdvertData::handleMessage");
        return 0;
    }
}

// Replaces the whole user-data object, including one set for a test; whoever shares the former one
// keeps it alive.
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
    // Marked before notifyUI so that the notice carries the failure.
    setSuccess(result, false);
    m_commonData->notifyUI(message, result);
}

// A route alone is not enough: it must also have been given a handler.
bool OrvaPlayListAdvertData::handles(unsigned long long id) const
{
    auto it = m_routes.find(id);
    return it != m_routes.end() && it->second.handler;
}

void OrvaPlayListAdvertData::setHandler(unsigned long long cmd, Handler handler)
{
    auto it = m_routes.find(cmd);
    // An id without a route is passed over silently, and a second call for the same id replaces
    // the handler.
    if (it != m_routes.end())
        it->second.handler = std::move(handler);
}
