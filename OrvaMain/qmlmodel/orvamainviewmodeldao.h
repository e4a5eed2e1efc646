#pragma once

#include <QObject>
#include <vector>

class ComMediaData;
class ComModel;
class ComModelBufferData;
class ITaskHub;
class OrvaComModel;
class OrvaPlayerControlModel;
class OrvaPlayerOtherInfoModel;
class OrvaPlayListAdvertModel;
class OrvaUserCenterModel;
class OrvaVideoLibraryModel;

// The model factory: creates each view model once, hands it the shared data objects and
// passes every result notice to all models in creation order.
class OrvaMainViewModelDao : public QObject
{
public:
    OrvaMainViewModelDao(ITaskHub *taskHub, QObject *parent);
    ~OrvaMainViewModelDao() override;

    // Creates the shared user state and media data.
    bool Init();

    OrvaComModel *createCommonModel();
    OrvaPlayListAdvertModel *createPlayListAdvertModel();
    OrvaUserCenterModel *createUserCenterModel();
    OrvaVideoLibraryModel *createVideolibraryModel();
    OrvaPlayerOtherInfoModel *createPlayerOtherInfoModel();
    OrvaPlayerControlModel *createPlayerControlModel();
    ComModelBufferData *createComBufferDataModel() const { return m_bufferData; }
    ComMediaData *createComMediaDataModel() const { return m_mediaData; }

    void acceptMessage(unsigned long commandId);
    // The task hub is about to be freed: the factory and its models stop using it.
    void forgetTaskHub();

    const std::vector<ComModel *> &models() const { return m_models; }

private:
    // Hands the shared objects to a new model and appends it to the dispatch list.
    void adopt(ComModel *model);

    ITaskHub *m_taskHub = nullptr;
    ComModelBufferData *m_bufferData = nullptr;
    ComMediaData *m_mediaData = nullptr;
    OrvaComModel *m_commonModel = nullptr;
    OrvaPlayListAdvertModel *m_playListAdvertModel = nullptr;
    OrvaUserCenterModel *m_userCenterModel = nullptr;
    OrvaVideoLibraryModel *m_videoLibraryModel = nullptr;
    OrvaPlayerOtherInfoModel *m_playerOtherInfoModel = nullptr;
    OrvaPlayerControlModel *m_playerControlModel = nullptr;
    std::vector<ComModel *> m_models;
};
