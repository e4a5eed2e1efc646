// The advert commands of group 0.
#include "OrvaBusinessData/playlistadvert/orvaplaylistadvertdata.h"

#include "Common/base/swallowed.h"
#include "OrvaBusinessData/common/commandid.h"
#include "OrvaBusinessData/common/commandreply.h"
#include "OrvaBusinessData/common/iorvacommondata.h"
#include "OrvaBusinessData/playlistadvert/advertdata.h"

#include <QDebug>
#include <exception>

namespace {

using Fetch = std::string (AdvertData::*)();

// A kind that cannot be read is answered as an empty advert, never left unanswered.
std::string fetchOrEmpty(AdvertData &advert, Fetch fetch)
{
    try {
        return (advert.*fetch)();
    } catch (...) {
        logSwallowed("fetchOrEmpty");
        return std::string();
    }
}

} // namespace

// Runs after Init, which sets m_advertData. With a fetcher that is no AdvertData that pointer is
// null, and none of the handlers below is put in place.
void OrvaPlayListAdvertData::installAdvertHandlers()
{
    // The handlers copy this pointer, so they keep the advert object alive by themselves and never
    // reach for this.
    const std::shared_ptr<AdvertData> advert = m_advertData;
    if (!advert)
        return;
    IOrvaCommonData *store = m_commonData;
    // Called once per command below; the inner lambda it returns runs once per message. It keeps
    // the bare key pointer, so the key must be a string literal.
    auto answer = [advert, store](Fetch fetch, const char *key) {
        return [advert, store, fetch, key](InputMessage &message, CommandResult &result) {
            const std::string text = fetchOrEmpty(*advert, fetch);
            // An empty text still sets the key, and the success flag alone reports the failure.
            result->set(key, text);
            setSuccess(result, !text.empty());
            store->notifyUI(message, result);
            return 1;
        };
    };
    setHandler(cmd::GetPauseAdInfo, answer(&AdvertData::getPauseAdInfo, "responsepauseaddata"));
    setHandler(cmd::GetAfterAdInfo, answer(&AdvertData::getAfterAdInfo, "responseafteraddata"));
    // This and the next two kinds share one key, so the key does not tell which advert a reply
    // holds.
    setHandler(cmd::GetBannerAdInfo, answer(&AdvertData::getBannerAdInfo, "responsebanneraddata"));
    setHandler(cmd::GetPlayListBannerAdInfo, answer(&AdvertData::getPlayListBannerAdInfo, "responsebanneraddata"));
    setHandler(cmd::GetVodTextAdInfo, answer(&AdvertData::getVodTextAdInfo, "responsebanneraddata"));
    setHandler(cmd::GetIconAdInfo, answer(&AdvertData::getIconAdInfo, "data"));

    // Unlike the kinds above, an empty text leaves the key out. A std::exception leaves text
    // empty, so it is answered in the same way.
    setHandler(cmd::GetPopAdInfo, [advert, store](InputMessage &message, CommandResult &result) {
        std::string text;
        try {
            text = advert->getPopAdInfo();
        } catch (const std::exception &error) {
            qDebug() << "[OrvaBusinessdata]" << "GetPopAdInfo" << " line: " << __LINE__
                     << (std::string("OrvaPlayListAdvertData::GetPopAdInfo std::exception error: ") + error.what())
                            .c_str();
        }
        if (!text.empty())
            result->set("responsepopaddata", text);
        setSuccess(result, !text.empty());
        store->notifyUI(message, result);
        return 1;
    });
    setHandler(cmd::sendAdMonitorData, [advert](InputMessage &message, CommandResult &result) {
        advert->sendAdMonitorData(message, result);
        return 1;
    });
    setHandler(cmd::sendAdMasterMonitorData, [advert](InputMessage &message, CommandResult &result) {
        advert->sendAdMasterMonitorData(message, result);
        return 1;
    });
    // The outcome goes into the result only; this handler does not call notifyUI.
    setHandler(cmd::SaveCmsImage, [advert](InputMessage &, CommandResult &result) {
        setSuccess(result, advert->saveCmsImg());
        return 1;
    });
}
