#include "TaskHub/orvataskfactory.h"

#include "Common/base/swallowed.h"
#include "Common/toolkit/comtool.h"
#include "OrvaBusinessData/common/cbusinessbufferdata.h"
#include "OrvaBusinessData/common/commandid.h"
#include "OrvaBusinessData/common/commandreply.h"
#include "OrvaBusinessData/common/iorvabusinessdata.h"
#include "OrvaBusinessData/common/iorvacommondata.h"
#include "OrvaBusinessData/playerinfo/orvaplayerotherinfodata.h"
#include "OrvaBusinessData/playlistadvert/orvaplaylistadvertdata.h"
#include "OrvaBusinessData/usercenter/cusercenterfactory.h"
#include "OrvaBusinessData/usercenter/orvausercenterdata.h"
#include "OrvaBusinessData/videolibrary/orvavideolibrarydata.h"
#include "OrvaComData/icomdatabase.h"
#include "TaskHub/taskmanagerlog.h"

#include <QString>

namespace {

// Group order of the slots; the log names of the objects in the order freeTask frees them.
constexpr InputMessage::CMDGroup kFreeOrder[] = {InputMessage::PlayListAdvert, InputMessage::UserCenter,
                                                 InputMessage::VideoLibrary, InputMessage::PlayerOtherInfo};
constexpr const char *kFreeNames[] = {"OrvaPlayListAdvertData", "OrvaUserCenterData",
                                      "OrvaVideolibraryData", "OrvaPlayerOtherInfoData"};

const char kDefaultScheduleText[] = "{ \"itemId\": \"\", \"columnId\": \"\",\"columnName\": \"\"}";

} // namespace

OrvaTaskFactory::OrvaTaskFactory(IOrvaCommonData *commonData)
    : m_commonData(commonData)
    , m_reportInitFailure([](InputMessage::CMDGroup) { ComTool::handleOutOfMemory(); })
{
    Slot &playListAdvert = m_slots[slotIndex(InputMessage::PlayListAdvert)];
    playListAdvert.maker = [this](IOrvaCommonData *store) -> IOrvaBusinessData * {
        auto *playList = new OrvaPlayListAdvertData(store);
        playList->setUsercenterFactory(m_usercenterFactory.get());
        playList->setScheduleLookup(bookingTest());
        return playList;
    };
    playListAdvert.initialiser = [](IOrvaBusinessData *object) {
        return static_cast<OrvaPlayListAdvertData *>(object)->Init();
    };
    Slot &videoLibrary = m_slots[slotIndex(InputMessage::VideoLibrary)];
    videoLibrary.maker = [this](IOrvaCommonData *store) -> IOrvaBusinessData * {
        auto *library = new OrvaVideolibraryData(store);
        library->setUsercenterFactory(m_usercenterFactory.get());
        return library;
    };
    videoLibrary.initialiser = [](IOrvaBusinessData *object) {
        return static_cast<OrvaVideolibraryData *>(object)->Init();
    };
    m_slots[slotIndex(InputMessage::UserCenter)].maker = [this](IOrvaCommonData *store) -> IOrvaBusinessData * {
        auto *userCenter = new OrvaUserCenterData(store);
        userCenter->setUsercenterFactory(m_usercenterFactory.get());
        return userCenter;
    };
    Slot &playerOther = m_slots[slotIndex(InputMessage::PlayerOtherInfo)];
    playerOther.maker = [](IOrvaCommonData *store) -> IOrvaBusinessData * {
        return new OrvaPlayerOtherInfoData(store);
    };
    playerOther.initialiser = [this](IOrvaBusinessData *object) {
        auto *playerInfo = static_cast<OrvaPlayerOtherInfoData *>(object);
        if (!playerInfo->Init())
            return false;
        playerInfo->setUsercenterFactory(m_usercenterFactory.get());
        playerInfo->setSubscriptionTest(bookingTest());
        playerInfo->setCurrentPlayIdSource([] { return CBusinessBufferData::instance()->getCurrentPlayId(); });
        return true;
    };
}

OrvaTaskFactory::~OrvaTaskFactory()
{
    freeTask();
    // The items use the store: they go before it.
    m_usercenterFactory.reset();
    free_database(m_database);
    qDebug() << "TaskHub Destruct" << "[" << "~OrvaTaskFactory" << "]";
}

bool OrvaTaskFactory::Init()
{
    m_database = create_database();
    if (!m_database)
        return false;
    m_usercenterFactory = std::make_unique<CUsercenterFactory>();
    // Without an open store the items keep their lists in memory for the run: a store that
    // refuses every write would make every change fail.
    if (m_database->openDB(QStringLiteral("SQLITE")))
        m_usercenterFactory->setComDataBase(m_database);
    else
        taskManagerLog() << "the local database did not open";
    m_usercenterFactory->setOrvaCommonDta(m_commonData);
    return true;
}

int OrvaTaskFactory::slotIndex(InputMessage::CMDGroup group)
{
    return (group >= InputMessage::PlayListAdvert && group <= InputMessage::PlayerOtherInfo) ? group : -1;
}

IOrvaBusinessData *OrvaTaskFactory::createTask(InputMessage::CMDGroup group, TaskStatus *status)
{
    TaskStatus outcome = TaskStatus::NotAvailable;
    IOrvaBusinessData *object = nullptr;
    const int index = slotIndex(group);
    {
        std::lock_guard<std::mutex> lock(m_createLock);
        if (index >= 0) {
            Slot &slot = m_slots[index];
            if (slot.object) {
                object = slot.object.get();
                outcome = TaskStatus::Ready;
            } else if (slot.maker) {
                std::unique_ptr<IOrvaBusinessData> made(slot.maker(m_commonData));
                if (made && (!slot.initialiser || slot.initialiser(made.get()))) {
                    slot.object = std::move(made);
                    object = slot.object.get();
                    outcome = TaskStatus::Ready;
                } else {
                    // Not kept: the next command of the group tries again with a fresh object
                    // instead of running on one that never became ready.
                    outcome = TaskStatus::InitFailed;
                }
            }
        }
    }
    if (outcome == TaskStatus::InitFailed) {
        taskManagerLog() << QString("group %1 business object failed to initialise").arg(group);
        InitFailureReporter report;
        {
            std::lock_guard<std::mutex> lock(m_createLock);
            report = m_reportInitFailure;
        }
        // Reported outside the lock: the report may show a dialog on the main thread, and no
        // worker may wait for that.
        if (report)
            report(group);
    }
    if (status)
        *status = outcome;
    return object;
}

OrvaPlayListAdvertData *OrvaTaskFactory::createPlayListAdvertDataTask()
{
    return dynamic_cast<OrvaPlayListAdvertData *>(createTask(InputMessage::PlayListAdvert));
}

IOrvaBusinessData *OrvaTaskFactory::createVideolibraryDataTask()
{
    return createTask(InputMessage::VideoLibrary);
}

IOrvaBusinessData *OrvaTaskFactory::createPlayerOtherInfoDataTask()
{
    return createTask(InputMessage::PlayerOtherInfo);
}

IOrvaBusinessData *OrvaTaskFactory::createUserCenterDataTask()
{
    return createTask(InputMessage::UserCenter);
}

void OrvaTaskFactory::freeTask()
{
    for (int i = 0; i < 4; ++i) {
        std::unique_ptr<IOrvaBusinessData> object;
        {
            std::lock_guard<std::mutex> lock(m_createLock);
            object = std::move(m_slots[slotIndex(kFreeOrder[i])].object);
        }
        object.reset();
        taskManagerLog() << "Free task " << kFreeNames[i];
    }
}

void OrvaTaskFactory::freeComTask(IOrvaBusinessData *task)
{
    delete task;
}

CommandResult OrvaTaskFactory::getDataBaseData(unsigned long, const Poco::DynamicStruct *)
{
    return new Poco::JSON::Object();
}

CommandResult OrvaTaskFactory::getBusinessData(unsigned long cmd, Poco::DynamicStruct *params)
{
    CommandResult result = new Poco::JSON::Object();
    auto unavailable = [&](const char *handler) {
        setSuccess(result, false);
        result->set("errMsg", notAvailableText(cmd, handler));
    };
    switch (cmd) {
    case cmd::OnGetFirstpage8History:
        if (CUserCenterBase *history = userCenterItem(UserCenter_History))
            result->set("reqfirstpage8history", history->OnGetFirstpage8History());
        else
            unavailable("OnGetFirstpage8History");
        break;
    case cmd::IsHaveSheduleNotShow:
        if (CUserCenterBase *schedule = userCenterItem(UserCenter_Schedule))
            result->set("reqishavescheduledata", schedule->IsHaveSheduleNotShow());
        else
            unavailable("IsHaveSheduleNotShow");
        break;
    case cmd::GetStartPageAdInfo:
        if (OrvaPlayListAdvertData *data = createPlayListAdvertDataTask()) {
            if (params && !params->contains("data"))
                params->insert("data", data->GetStartPageAdInfo());
        }
        break;
    case cmd::GetOneSheduleStr:
        // Without the subscription records no subscription can be found: the answer is the
        // same as for an unknown id.
        result->set("reqepgwebepgshuduledata", std::string(kDefaultScheduleText));
        if (params && params->contains("webepgfrogramsheduleid")) {
            CUserCenterBase *schedule = userCenterItem(UserCenter_Schedule);
            if (!schedule) {
                unavailable("GetOneSheduleStr");
                break;
            }
            std::string id;
            try {
                id = (*params)["webepgfrogramsheduleid"].convert<std::string>();
            } catch (...) {
                logSwallowed("OrvaTaskFactory::getBusinessData");
            }
            const std::string booking = schedule->GetOneSheduleStr(id);
            if (!booking.empty())
                result->set("reqepgwebepgshuduledata", booking);
        }
        break;
    default:
        break;
    }
    return result;
}

std::function<bool(const std::string &)> OrvaTaskFactory::bookingTest() const
{
    // The items outlive the business objects that ask: the factory goes after them.
    CUsercenterFactory *items = m_usercenterFactory.get();
    return [items](const std::string &id) {
        CUserCenterBase *schedule = items ? items->createUsercenterItem(UserCenter_Schedule) : nullptr;
        return schedule && schedule->HasId(id);
    };
}

CUserCenterBase *OrvaTaskFactory::userCenterItem(UserCenterType type)
{
    return m_usercenterFactory ? m_usercenterFactory->createUsercenterItem(type) : nullptr;
}

void OrvaTaskFactory::setGroupMaker(InputMessage::CMDGroup group, Maker maker, Initialiser initialiser)
{
    const int index = slotIndex(group);
    if (index < 0)
        return;
    std::lock_guard<std::mutex> lock(m_createLock);
    Slot &slot = m_slots[index];
    if (slot.object)
        return;
    slot.maker = std::move(maker);
    slot.initialiser = std::move(initialiser);
}

void OrvaTaskFactory::setInitFailureReporter(InitFailureReporter reporter)
{
    std::lock_guard<std::mutex> lock(m_createLock);
    m_reportInitFailure = std::move(reporter);
}
