#pragma once

#include "OrvaBusinessData/common/commandresult.h"
#include "OrvaBusinessData/common/inputmessage.h"
#include "OrvaBusinessData/usercenter/cusercenterbase.h"
#include "TaskHub/taskhub_global.h"

#include <Poco/Dynamic/Struct.h>
#include <functional>
#include <memory>
#include <mutex>

class IComDataBase;
class IOrvaBusinessData;
class IOrvaCommonData;
class OrvaPlayListAdvertData;
class CUsercenterFactory;

// Owns the business objects, one per command group, made on first use, and answers the few
// commands the application needs synchronously.
class TASKHUB_EXPORT OrvaTaskFactory
{
public:
    enum class TaskStatus { Ready, NotAvailable, InitFailed };

    using Maker = std::function<IOrvaBusinessData *(IOrvaCommonData *)>;
    // Initialises a new object; false means it cannot serve and is not kept.
    using Initialiser = std::function<bool(IOrvaBusinessData *)>;
    using InitFailureReporter = std::function<void(InputMessage::CMDGroup)>;

    explicit OrvaTaskFactory(IOrvaCommonData *commonData);
    virtual ~OrvaTaskFactory();

    // Creates and opens the local database; false only when it cannot be created.
    bool Init();
    IComDataBase *database() const { return m_database; }
    CUsercenterFactory *usercenterFactory() const { return m_usercenterFactory.get(); }

    OrvaPlayListAdvertData *createPlayListAdvertDataTask();
    IOrvaBusinessData *createVideolibraryDataTask();
    IOrvaBusinessData *createPlayerOtherInfoDataTask();
    IOrvaBusinessData *createUserCenterDataTask();

    // The object of a group, made and initialised on first use. Null when the group has no
    // business object in this build or its initialisation failed; status says which.
    IOrvaBusinessData *createTask(InputMessage::CMDGroup group, TaskStatus *status = nullptr);

    void freeTask();
    void freeComTask(IOrvaBusinessData *task);

    CommandResult getDataBaseData(unsigned long cmd, const Poco::DynamicStruct *params);
    CommandResult getBusinessData(unsigned long cmd, Poco::DynamicStruct *params);

    // How the object of a group is made; replaces the way only while no object exists.
    void setGroupMaker(InputMessage::CMDGroup group, Maker maker, Initialiser initialiser);
    // How a failed initialisation is reported to the user; never blocks the calling worker.
    void setInitFailureReporter(InitFailureReporter reporter);

private:
    struct Slot
    {
        Maker maker;
        Initialiser initialiser;
        std::unique_ptr<IOrvaBusinessData> object;
    };

    static int slotIndex(InputMessage::CMDGroup group);
    // Null when the kind is not available.
    CUserCenterBase *userCenterItem(UserCenterType type);
    // Whether a programme is booked, asked of the subscription item by the programme guides.
    std::function<bool(const std::string &)> bookingTest() const;

    IOrvaCommonData *m_commonData;
    IComDataBase *m_database = nullptr;
    std::unique_ptr<CUsercenterFactory> m_usercenterFactory;
    Slot m_slots[4];
    std::mutex m_createLock;
    InitFailureReporter m_reportInitFailure;
};
