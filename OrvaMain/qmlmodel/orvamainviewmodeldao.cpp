/*
 * Builds the view models on first request and relays task results to them. Init() must run before
 * the create methods, because each of these hands its new model the user state and media data made
 * there. A model joins m_models as the last step of its creation, and that list fixes the order in
 * which acceptMessage() delivers a command id. The task hub is borrowed, so forgetTaskHub() has to
 * run before its owner frees it.
 */
#include "OrvaMain/qmlmodel/orvamainviewmodeldao.h"

#include "Common/toolkit/comtool.h"
#include "Common/trace/playtrace.h"
#include "OrvaMain/qmlmodel/commediadata.h"
#include "OrvaMain/qmlmodel/commodelbufferdata.h"
#include "OrvaMain/qmlmodel/orvacommodel.h"
#include "OrvaMain/qmlmodel/orvaplayercontrolmodel.h"
#include "OrvaMain/qmlmodel/orvaplayerotherinfomodel.h"
#include "OrvaMain/qmlmodel/orvaplaylistadvertmodel.h"
#include "OrvaMain/qmlmodel/orvausercentermodel.h"
#include "OrvaMain/qmlmodel/orvavideolibrarymodel.h"
#include "TaskHub/itaskhub.h"

#include <QDebug>

namespace {

// The shared user state is never deleted (the pages may still reach it during exit); it
// stays reachable from here so that the leak checker does not report it. The list itself is
// never destroyed: a static vector would free its storage before the checker runs at exit.
std::vector<ComModelBufferData *> &keptUserStates()
{
    static auto *kept = new std::vector<ComModelBufferData *>;
    return *kept;
}

} // namespace

OrvaMainViewModelDao::OrvaMainViewModelDao(ITaskHub *taskHub, QObject *parent)
    : QObject(parent), m_taskHub(taskHub)
{
}

OrvaMainViewModelDao::~OrvaMainViewModelDao()
{
    qDebug() << "OrvaMain Destruct" << "[" << "~OrvaMainViewModelDao" << "]";
    // Drops only the pointers. The models were created with this object as parent, so the QObject
    // base destructor deletes them after this body.
    m_models.clear();
}

bool OrvaMainViewModelDao::Init()
{
    if (!m_bufferData) {
        // No parent is given, so the user state outlives the factory, while the media data below
        // is a child and goes with it. The null checks make a second Init() keep the existing
        // objects.
        m_bufferData = new ComModelBufferData(nullptr);
        keptUserStates().push_back(m_bufferData);
    }
    if (!m_mediaData)
        m_mediaData = new ComMediaData(this);
    return true;
}

// Only passes on the two shared pointers, which are null before Init(). The create methods append
// to m_models themselves.
void OrvaMainViewModelDao::adopt(ComModel *model)
{
    model->setComModelBufferData(m_bufferData);
    model->setComMediaData(m_mediaData);
}

OrvaPlayListAdvertModel *OrvaMainViewModelDao::createPlayListAdvertModel()
{
    if (m_playListAdvertModel)
        return m_playListAdvertModel;
    m_playListAdvertModel = new OrvaPlayListAdvertModel(m_taskHub, this);
    adopt(m_playListAdvertModel);
    // Runs after adopt(), so the shared objects are in place, and before the model is listed, so
    // no notice reaches it half set up.
    m_playListAdvertModel->initAdObject();
    m_playListAdvertModel->initialize();
    m_models.push_back(m_playListAdvertModel);
    return m_playListAdvertModel;
}

OrvaVideoLibraryModel *OrvaMainViewModelDao::createVideolibraryModel()
{
    if (m_videoLibraryModel)
        return m_videoLibraryModel;
    m_videoLibraryModel = new OrvaVideoLibraryModel(m_taskHub, this);
    adopt(m_videoLibraryModel);
    m_models.push_back(m_videoLibraryModel);
    return m_videoLibraryModel;
}

OrvaUserCenterModel *OrvaMainViewModelDao::createUserCenterModel()
{
    if (m_userCenterModel)
        return m_userCenterModel;
    m_userCenterModel = new OrvaUserCenterModel(m_taskHub, this);
    adopt(m_userCenterModel);
    m_models.push_back(m_userCenterModel);
    return m_userCenterModel;
}

OrvaPlayerOtherInfoModel *OrvaMainViewModelDao::createPlayerOtherInfoModel()
{
    if (m_playerOtherInfoModel)
        return m_playerOtherInfoModel;
    m_playerOtherInfoModel = new OrvaPlayerOtherInfoModel(m_taskHub, this);
    adopt(m_playerOtherInfoModel);
    m_models.push_back(m_playerOtherInfoModel);
    return m_playerOtherInfoModel;
}

OrvaPlayerControlModel *OrvaMainViewModelDao::createPlayerControlModel()
{
    if (m_playerControlModel)
        return m_playerControlModel;
    m_playerControlModel = new OrvaPlayerControlModel(m_taskHub, this);
    if (!m_playerControlModel->Init()) {
        ComTool::handleOutOfMemory(true);
        return nullptr;
    }
    // Has to come before initialize(), which links the player's signals to the media data that is
    // handed over here.
    adopt(m_playerControlModel);
    m_playerControlModel->initialize();
    m_models.push_back(m_playerControlModel);
    return m_playerControlModel;
}

OrvaComModel *OrvaMainViewModelDao::createCommonModel()
{
    if (m_commonModel)
        return m_commonModel;
    m_commonModel = new OrvaComModel(m_taskHub, this);
    if (!m_commonModel->Init()) {
        ComTool::handleOutOfMemory(true);
        return nullptr;
    }
    adopt(m_commonModel);
    m_models.push_back(m_commonModel);
    return m_commonModel;
}

void OrvaMainViewModelDao::acceptMessage(unsigned long commandId)
{
    if (playtrace::on())
        playtrace::mark("reply received", std::to_string(commandId).c_str());
    // A copy: a model that a handler creates now does not see this notice.
    const std::vector<ComModel *> models = m_models;
    for (ComModel *model : models) {
        if (model)
            model->acceptMsg(static_cast<int>(commandId));
    }
    // Comes after the loop, so the task's data still exists while the handlers run. The hub is
    // tested here because a handler may have led to forgetTaskHub().
    if (m_taskHub)
        m_taskHub->delTaskData(commandId);
}

void OrvaMainViewModelDao::forgetTaskHub()
{
    m_taskHub = nullptr;
    // Goes through the typed members, not m_models, so a model that is created but not yet listed
    // is told as well. Members still null are skipped.
    for (ComModel *model : {static_cast<ComModel *>(m_commonModel), static_cast<ComModel *>(m_playListAdvertModel),
                            static_cast<ComModel *>(m_userCenterModel), static_cast<ComModel *>(m_videoLibraryModel),
                            static_cast<ComModel *>(m_playerOtherInfoModel),
                            static_cast<ComModel *>(m_playerControlModel)}) {
        if (model)
            model->forgetTaskHub();
    }
}
