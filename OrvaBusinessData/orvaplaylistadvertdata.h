#pragma once

#include "commandresult.h"
#include "iorvabusinessdata.h"
#include "orvabusinessdata_global.h"

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

class IOrvaCommonData;
class CUsercenterFactory;
class KtVideo;

// The business object of group 0: play lists, adverts and the play request of the player page.
// Every command of the group reaches handleMessage, which hands it to the handler of its id.
class ORVABUSINESSDATA_EXPORT OrvaPlayListAdvertData : public IOrvaBusinessData
{
public:
    explicit OrvaPlayListAdvertData(IOrvaCommonData *commonData);
    ~OrvaPlayListAdvertData() override;

    bool Init();
    void InitTask();
    void dispatchTask(InputMessage &message) override;

    int emptyTask(InputMessage &message, CommandResult &result);
    int handleMessage(InputMessage &message, CommandResult &result);

    // Called on the main thread while the group-0 worker runs: it may read only state that is
    // guarded for that.
    std::string GetStartPageAdInfo();

    void setUsercenterFactory(CUsercenterFactory *factory);
    CUsercenterFactory *usercenterFactory() const { return m_usercenterFactory; }

protected:
    using Handler = std::function<int(InputMessage &, CommandResult &)>;

    // Puts the handler of a group-0 command in place; an id outside the group's switch is ignored.
    void setHandler(unsigned long long cmd, Handler handler);

private:
    struct Route
    {
        const char *name;
        Handler handler;
        // A few commands pass their handler's own result on instead of 1.
        bool passOnResult;
    };

    IOrvaCommonData *m_commonData;
    CUsercenterFactory *m_usercenterFactory = nullptr;
    std::shared_ptr<KtVideo> m_pMediaVideo;
    std::string playSessionType;
    std::string playSessionBrief;
    std::unordered_map<unsigned long long, Route> m_routes;
};
