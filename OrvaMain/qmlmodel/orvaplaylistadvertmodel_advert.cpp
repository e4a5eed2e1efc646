// The play-list model's advert objects: their data from the replies, showing and closing by
// kind, and the impression reports they send through the model.
#include "OrvaMain/qmlmodel/orvaplaylistadvertmodel.h"

#include "Common/config/comserverconfig.h"
#include "Common/nettool/logredact.h"
#include "OrvaBusinessData/common/commandid.h"
#include "OrvaBusinessData/playlistadvert/advertdata.h"
#include "OrvaMain/qmlmodel/ad/adbanner.h"
#include "OrvaMain/qmlmodel/ad/adcorner.h"
#include "OrvaMain/qmlmodel/ad/adpaster.h"
#include "OrvaMain/qmlmodel/ad/adpause.h"
#include "OrvaMain/qmlmodel/ad/adplaylistbanner.h"
#include "OrvaMain/qmlmodel/ad/adpop.h"
#include "OrvaMain/qmlmodel/ad/adstartpage.h"
#include "OrvaMain/qmlmodel/ad/advodtext.h"
#include "OrvaMain/qmlmodel/commediadata.h"
#include "OrvaMain/qmlmodel/modeltext.h"
#include "TaskHub/itaskhub.h"

#include <QDebug>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>

namespace {

// Report addresses come from advert servers and from QML: only an outside web address may
// make the business layer request it.
bool isReportAddress(const QString &address)
{
    // Both report requests ask through this one function, so they follow the same address rule.
    return AdvertData::isReportAddressAllowed(QUrl(address));
}

} // namespace

// Makes one object per advert kind and files it under its own `adType()`. The map owns the
// objects. Meant to run once: a second run would replace them and append their kinds to the order
// list again.
void OrvaPlayListAdvertModel::initAdObject()
{
    auto add = [this](std::shared_ptr<AdBase> object) {
        m_adObjectOrder.push_back(object->adType());
        // `std::move` is only a cast here, so `adType()` is still read from a live object; the
        // pointer is emptied by the assignment afterwards.
        m_adverts[object->adType()] = std::move(object);
    };
    add(std::make_shared<AdBanner>(this));
    add(std::make_shared<AdCorner>(this));
    add(std::make_shared<AdPause>(this));
    add(std::make_shared<AdPop>(this));
    add(std::make_shared<AdVodText>(this));
    auto preRoll = std::make_shared<AdPaster>(this);
    // Two pasters of the same class serve two kinds, so the kind must be set before `add` reads it
    // as the map key.
    preRoll->setAdType(AD_PRECEDE);
    add(preRoll);
    auto postRoll = std::make_shared<AdPaster>(this);
    postRoll->setAdType(AD_AFTER);
    add(postRoll);
    add(std::make_shared<AdPlayListBanner>(this));
    add(std::make_shared<AdStartPage>(this));
}

// The pointer is borrowed from the map and must not be deleted by the caller. Null is a normal
// answer, also before `initAdObject` has run.
AdBase *OrvaPlayListAdvertModel::advert(int adType) const
{
    const auto found = m_adverts.find(adType);
    return found == m_adverts.end() ? nullptr : found->second.get();
}

void OrvaPlayListAdvertModel::setAdData(int adType, const std::string &text)
{
    AdBase *object = advert(adType);
    // Empty text is how `advertText` reports a failed reply, so such a reply leaves the advert
    // object untouched.
    if (text.empty() || !object)
        return;
    object->slotSetAdvertData(text);
}

void OrvaPlayListAdvertModel::setPreAdData(const QString &playerVideoData)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(playerVideoData.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return;
    const QJsonObject data = document.object();
    // This advert comes inside the player's video data, as a string under "advert". If the value
    // is not a string, `toString()` yields empty text and `setAdData` drops it.
    if (data.contains(QLatin1String("advert")))
        setAdData(AD_PRECEDE, data.value(QLatin1String("advert")).toString().toStdString());
}

void OrvaPlayListAdvertModel::showAdvert(int adType)
{
    if (AdBase *object = advert(adType))
        object->ShowAd();
}

void OrvaPlayListAdvertModel::closeAdvert(int adType)
{
    if (AdBase *object = advert(adType))
        object->CloseAd();
    // Sent even when the kind has no object, so listeners hear of each close request.
    emit sigCloseAd(adType);
}

void OrvaPlayListAdvertModel::startPasterMonitor()
{
    for (int kind : {AD_PRECEDE, AD_AFTER})
        if (auto *paster = static_cast<AdPaster *>(advert(kind)))
            paster->startPasterMonitor();
}

void OrvaPlayListAdvertModel::reqStartPageAdInfo()
{
    qDebug() << "[OrvaMain]" << __FUNCTION__ << "line:" << __LINE__ << "[HttpSend]Get loading advert";
    if (!ComServerConfig::instance()->getStartPageAd() || !m_taskHub)
        return;
    Poco::DynamicStruct params;
    // The answer is read back from the same struct right after the call, not through
    // `setStartPageAdData`.
    m_taskHub->getBusinessData(cmd::GetStartPageAdInfo, &params);
    // Tested first because `operator[]` on a missing key would insert an empty entry.
    if (!params.contains("data"))
        return;
    try {
        setAdData(AD_STARTPAGE, params["data"].toString());
    } catch (const Poco::Exception &e) {
        qDebug() << "[OrvaMain]" << __FUNCTION__ << "line:" << __LINE__ << "start-page data unreadable:"
                 << e.displayText().c_str();
    }
}

// Counts reports per whole clock second, for both report requests together. At 12345 ms the second
// is 12: reports one to eight pass, the ninth is refused and logged, the tenth is refused quietly.
// At 13000 ms the count starts again, so eight reports just before the change and eight just after
// it can all leave.
bool OrvaPlayListAdvertModel::takeReportBudget()
{
    const qint64 second = reportClockMs() / 1000;
    // Compared for inequality, so a clock that was set back also starts a new count. The initial
    // -1 makes the first report open its own second.
    if (second != m_reportSecond) {
        m_reportSecond = second;
        m_reportsInSecond = 0;
    }
    if (m_reportsInSecond < kMaxReportsPerSecond) {
        ++m_reportsInSecond;
        return true;
    }
    // The count goes on past the limit so that it equals the limit only once a second, which keeps
    // the log to one line.
    if (m_reportsInSecond++ == kMaxReportsPerSecond)
        qDebug() << "[OrvaMain]" << __FUNCTION__ << "line:" << __LINE__ << "advert reports over"
                 << kMaxReportsPerSecond << "in one second dropped";
    return false;
}

void OrvaPlayListAdvertModel::reqMonitorAdInfo(const QString &jsonStr)
{
    // Unreadable JSON gives an empty object, which then has no "url" and is refused below.
    const QJsonObject report = QJsonDocument::fromJson(jsonStr.toUtf8()).object();
    const QJsonValue url = report.value(QLatin1String("url"));
    if (!url.isString() || !isReportAddress(url.toString())) {
        qDebug() << "[OrvaMain]" << __FUNCTION__ << "line:" << __LINE__ << "advert report refused:"
                 << LogRedact::url(url.toString().toStdString()).c_str();
        return;
    }
    // Asked after the address check, so refused addresses use up none of the budget.
    if (!takeReportBudget())
        return;
    Poco::DynamicStruct params;
    // The full JSON is sent, not only the address that was checked.
    params["requestmonitoraddata"] = jsonStr.toStdString();
    send(cmd::sendAdMonitorData, params);
}

void OrvaPlayListAdvertModel::reqAdMasterAdInfo(const QString &strData)
{
    if (strData.isEmpty())
        return;
    // Here the argument is the address itself, not JSON around it.
    if (!isReportAddress(strData)) {
        qDebug() << "[OrvaMain]" << __FUNCTION__ << "line:" << __LINE__ << "advert report refused:"
                 << LogRedact::url(strData.toStdString()).c_str();
        return;
    }
    if (!takeReportBudget())
        return;
    Poco::DynamicStruct params;
    params["requestmonitoradmasterdata"] = strData.toStdString();
    send(cmd::sendAdMasterMonitorData, params);
}

namespace {

// The advert reply rule: "SUCCESS" present and false hands nothing on; the reply key must
// hold a text.
std::string advertText(const CommandResult &result, const char *key)
{
    const ReplyReader reply(result);
    // Both cases return empty text, which `setAdData` takes as nothing to hand on.
    if (reply.isNull() || !reply.success())
        return std::string();
    return reply.utf8(key);
}

} // namespace

void OrvaPlayListAdvertModel::setPopAdData(Poco::JSON::Object::Ptr result)
{
    setAdData(AD_POP, advertText(result, "responsepopaddata"));
}

void OrvaPlayListAdvertModel::setStartPageAdData(Poco::JSON::Object::Ptr result)
{
    // Reads the same reply key as `setPopAdData`; the handler, not the key, decides which object
    // gets the text.
    setAdData(AD_STARTPAGE, advertText(result, "responsepopaddata"));
}

void OrvaPlayListAdvertModel::setPauseAdData(Poco::JSON::Object::Ptr result)
{
    setAdData(AD_PAUSE, advertText(result, "responsepauseaddata"));
}

void OrvaPlayListAdvertModel::setAfterAdData(Poco::JSON::Object::Ptr result)
{
    setAdData(AD_AFTER, advertText(result, "responseafteraddata"));
}

void OrvaPlayListAdvertModel::setBannerAdData(Poco::JSON::Object::Ptr result)
{
    // One reply serves two adverts: the banner and the corner object each get the same full text.
    const std::string text = advertText(result, "responsebanneraddata");
    setAdData(AD_BANNER, text);
    setAdData(AD_CORNER, text);
}

void OrvaPlayListAdvertModel::setPlayListBannerAdData(Poco::JSON::Object::Ptr result)
{
    setAdData(AD_PLAYLIST_BANNER, advertText(result, "responsebanneraddata"));
}

void OrvaPlayListAdvertModel::setVodTextAdData(Poco::JSON::Object::Ptr result)
{
    setAdData(AD_TEXT, advertText(result, "responsebanneraddata"));
}
