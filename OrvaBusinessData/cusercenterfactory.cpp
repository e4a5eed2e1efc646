// At the top of the library, beside the dispatch table's rows: the factory makes every item,
// the download item included, whose folder builds on the user-center one.
#include "OrvaBusinessData/usercenter/cusercenterfactory.h"

#include "OrvaBusinessData/download/cusercenterdownload.h"
#include "OrvaBusinessData/usercenter/cusercenterfavorite.h"
#include "OrvaBusinessData/usercenter/cusercenterhistory.h"
#include "OrvaBusinessData/usercenter/cusercenterhome.h"
#include "OrvaBusinessData/usercenter/cusercenterschedule.h"
#include "OrvaBusinessData/videorecord/recordlookups.h"

#include <QDebug>
#include <set>

namespace {

// The factories alive now: the video records may hold any pointer, and only these have items.
std::mutex g_liveLock;
std::set<CUsercenterFactory *> g_live;

IFavouriteLookup *favouritesOf(CUsercenterFactory *factory)
{
    {
        std::lock_guard<std::mutex> lock(g_liveLock);
        if (!g_live.count(factory))
            return nullptr;
    }
    return dynamic_cast<CUserCenterFavorite *>(factory->createUsercenterItem(UserCenter_Favorite));
}

// The play side asks a factory's download manager about downloads.
IDownloadLookup *downloadItemOf(CUsercenterFactory *factory)
{
    return dynamic_cast<IDownloadLookup *>(factory->createUsercenterItem(UserCenter_DownLoad));
}

} // namespace

CUsercenterFactory::CUsercenterFactory()
    : m_worker(std::make_unique<CUserCenterThread>())
{
    m_context.setWorker(m_worker.get());
    CUserCenterHistory::registerOrders(*m_worker);
    CUserCenterFavorite::registerOrders(*m_worker);
    CUserCenterSchedule::registerOrders(*m_worker);
    {
        std::lock_guard<std::mutex> lock(g_liveLock);
        g_live.insert(this);
    }
    setFavouriteLookupSource(&favouritesOf);
    setDownloadLookupSource(&downloadItemOf);
}

CUsercenterFactory::~CUsercenterFactory()
{
    qDebug() << "OrvaBusinessData Destruct" << "[" << "~CUsercenterFactory" << "]";
    {
        std::lock_guard<std::mutex> lock(g_liveLock);
        g_live.erase(this);
    }
    // The orders point at the items: those not started are dropped, and the worker ends (after
    // a running exchange, 10 s at most) before any item goes.
    m_worker->dropPending();
    m_worker.reset();
    for (UserCenterType type : {UserCenter_History, UserCenter_Favorite, UserCenter_Schedule,
                                UserCenter_DownLoad, UserCenter_Home}) {
        std::lock_guard<std::mutex> lock(m_kindLocks[type]);
        delete m_items[type];
        m_items[type] = nullptr;
    }
}

CUserCenterBase *CUsercenterFactory::createUsercenterItem(UserCenterType type)
{
    if (type < 0 || type >= kKindCount)
        return nullptr;
    std::lock_guard<std::mutex> lock(m_kindLocks[type]);
    if (!m_items[type])
        m_items[type] = makeItem(type);
    if (type == UserCenter_DownLoad && m_items[type])
        m_items[type]->setOrvaCommonData(m_commonData);
    return m_items[type];
}

CUserCenterBase *CUsercenterFactory::makeItem(UserCenterType type)
{
    switch (type) {
    case UserCenter_Home:
        return new CUserCenterHome(m_database, &m_context);
    case UserCenter_History:
        return new CUserCenterHistory(m_database, &m_context);
    case UserCenter_Favorite:
        return new CUserCenterFavorite(m_database, &m_context);
    case UserCenter_Schedule:
        return new CUserCenterSchedule(m_database, &m_context);
    case UserCenter_DownLoad:
        return new CUserCenterDownLoad(m_database);
    default:
        return nullptr;
    }
}

CUsercenterFactory *create_usercenterfactory()
{
    return new CUsercenterFactory();
}

void free_usercenterfactory(CUsercenterFactory *&factory)
{
    delete factory;
    factory = nullptr;
}
