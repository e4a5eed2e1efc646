#pragma once

#include "OrvaBusinessData/common/commandresult.h"
#include "OrvaBusinessData/common/inputmessage.h"
#include "OrvaBusinessData/common/iorvabusinessdata.h"
#include "OrvaBusinessData/common/orvabusinessdata_global.h"

#include <QString>
#include <memory>

class CUsercenterFactory;
class CVideoLibraryData;
class IOrvaCommonData;

// The business object of the video-library group: the catalogue tree's three commands.
class ORVABUSINESSDATA_EXPORT OrvaVideolibraryData : public IOrvaBusinessData
{
public:
    explicit OrvaVideolibraryData(IOrvaCommonData *commonData);
    ~OrvaVideolibraryData() override;

    // False without a user-data folder: the catalogue has nowhere to be kept.
    bool Init();
    // The same with the user-data folder given; the settings object never yields an empty one.
    bool initAt(const QString &userDataDir);
    void dispatchTask(InputMessage &message) override;
    int emptyTask(InputMessage &message, CommandResult &result);

    void setUsercenterFactory(CUsercenterFactory *factory) { m_usercenterFactory = factory; }
    CVideoLibraryData *store() const { return m_store.get(); }

    int LoadCatalogList(InputMessage &message, CommandResult &result);
    int LoadCatalogSecondList(InputMessage &message, CommandResult &result);
    int LoadCatalogMorePage(InputMessage &message, CommandResult &result);

private:
    // Fills a result or throws; whatever happens, exactly one reply is stored.
    template <class Fill>
    int answer(InputMessage &message, CommandResult &result, Fill fill);

    IOrvaCommonData *m_commonData;
    CUsercenterFactory *m_usercenterFactory = nullptr;
    std::unique_ptr<CVideoLibraryData> m_store;
};
