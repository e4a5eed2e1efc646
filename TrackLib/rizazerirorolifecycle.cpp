// Lifecycle reports (launch, relaunch, install, update, uninstall), click reports and the
// player-action entry point.
#include "TrackLib/rizazeriroro.h"

#include "Common/base/comjson.h"
#include "Common/config/comconfig.h"
#include "Common/net/cdealhttpdata.h"
#include "Common/nettool/comnettool.h"
#include "Common/toolkit/comtool.h"
#include "TrackLib/playeractionstate.h"
#include "TrackLib/reportquery.h"
#include "TrackLib/reportsender.h"
#include "TrackLib/usersysinfo.h"

#include <QDateTime>
#include <QDebug>
#include <QJsonDocument>
#include <QStringList>

namespace {

void post(const std::string &address)
{
    if (const auto sender = ReportSender::shared())
        sender->post(address);
}

// "a-b-c-d" -> "a-b-c~d": the first two fields, "-", then the rest joined by "~".
QString clickPath(const QString &path)
{
    const QStringList fields = path.split(QLatin1Char('-'));
    return fields.mid(0, 2).join(QLatin1Char('-')) + QLatin1Char('-') + fields.mid(2).join(QLatin1Char('~'));
}

} // namespace

void RizAzeriroro::sendLifecycle(UrlManager::URL_TYPE type, const std::string &act, bool withChannel)
{
    const CDealHttpData data = UrlManager::instance()->getMainUrl(type, 1);
    const std::string screen = ComTool::getSystemScreenRatio();
    reportquery::LifecycleBlock block;
    block.pair("playScene", "orvapc")
        .pair("scr", screen)
        .words({"aplus", ""})
        .pair("p", "1")
        .pair("o", ComTool::getSystemInfo())
        .pair("b", "chrome69")
        .pair("s", screen)
        .pair("w", "webkit")
        .pair("ism", ComTool::getSystemName())
        .pair("cache", std::to_string(QDateTime::currentSecsSinceEpoch()))
        .pair("mac_id", ComNetTool::GetMacAddress())
        .pair("app_ver", comjson::utf8(getOrvaVersion()));
    if (withChannel)
        block.pair("chnl", ComTool::getOrvaChannel());
    if (type == UrlManager::ALI_VV_STATISTIC_VGIF_SETUP_URL) {
        // Probed in this order: CPU, GPU, OpenGL, memory, minor version.
        UserSysInfo info;
        const QString cpu = info.getCpuInfo();
        const QString gpu = info.getGpuInfo();
        const QString opengl = QString::number(info.getOpenglVersion(), 'g', 6);
        const QString memory = info.getMemInfo();
        const QString minor = info.getSysMinorVersion();
        block.pair("c", comjson::utf8(cpu)).pair("g", comjson::utf8(gpu)).pair("opengl_v", comjson::utf8(opengl));
        block.pair("men", comjson::utf8(memory)).pair("o_ver", comjson::utf8(minor));
    }
    if (!act.empty() && type != UrlManager::ALI_VV_STATISTIC_VGIF_UPDATE_URL)
        block.pair("act", act).words({"lver"});
    block.pair("jsver", "aplus_u")
        .pair("flashInfo", "0.0.0")
        .pair("colorDepth", "24")
        .pair("timeZone", "8")
        .pair("tag", "1")
        .pair("stag", "-1")
        .pair("lstag", "-1")
        .pair("appkey", comjson::utf8(ComConfig::instance()->getAnalyticsAppKey()));
    if (type == UrlManager::ALI_VV_STATISTIC_VGIF_UPDATE_URL)
        block.pair("act", act);

    ComConfig *config = ComConfig::instance();
    post(reportquery::lifecycleAddress(data.getMainUrl(), comjson::utf8(config->getAnalyticsVisitorId()),
                                       comjson::utf8(config->getAnalyticsPageId()), m_statisticsData.videoSourceFrom,
                                       m_statisticsData.displayTitle, block));
}

void RizAzeriroro::onLaunch()
{
    sendLifecycle(UrlManager::ALI_VV_STATISTIC_VGIF_LAUNCH_URL, "launch", true);
}

void RizAzeriroro::onReLaunch()
{
    sendLifecycle(UrlManager::ALI_VV_STATISTIC_VGIF_RELAUNCH_URL, "relaunch", true);
}

void RizAzeriroro::onUninst()
{
    sendLifecycle(UrlManager::ALI_VV_STATISTIC_VGIF_UNINST_URL, "uninst", false);
}

void RizAzeriroro::onSetupInst()
{
    sendLifecycle(UrlManager::ALI_VV_STATISTIC_VGIF_SETUP_URL, "inst", false);
}

void RizAzeriroro::onUpdateSetup()
{
    sendLifecycle(UrlManager::ALI_VV_STATISTIC_VGIF_UPDATE_URL, "update", false);
}

void RizAzeriroro::sendClickEvent(QString json)
{
    sendRequest(UrlManager::ALI_VV_STATISTIC_CLICK_EVENT_URL, OrvaError(), json);
}

void RizAzeriroro::sendClickReport(const QString &json)
{
    // The click text stays behind the analytics log key like the other report lines.
    qDebug().noquote() << "logkey_ali" << "postDataOfClickEvent" << "line:" << __LINE__ << json;
    const QJsonObject click = QJsonDocument::fromJson(json.toUtf8()).object();
    if (!click.contains(QLatin1String("item")) || !click.contains(QLatin1String("path"))) {
        qDebug().noquote() << "logkey_ali" << "postDataOfClickEvent" << "line:" << __LINE__ << json;
        return;
    }
    ComConfig *config = ComConfig::instance();
    CDealHttpData data = UrlManager::instance()->getMainUrl(UrlManager::ALI_VV_STATISTIC_CLICK_EVENT_URL, 1);
    data.putData("item", comjson::utf8(click.value(QLatin1String("item")).toVariant().toString()));
    data.putData("path", comjson::utf8(clickPath(click.value(QLatin1String("path")).toVariant().toString())));
    data.putData("product", "roveda");
    data.putData("flashInfo", "0.0.0");
    data.putData("colorDepth", "24");
    data.putData("timeZone", reportquery::timeZoneHours());
    data.putData("jsver", "aplus_u");
    data.putData("lver", "8.10.4");
    data.putData("pver", "undefined");
    data.putData("cache", "68605ec");
    data.putData("cna", comjson::utf8(config->getAnalyticsClickVisitorId()));
    data.putData("spm-cnt", comjson::utf8(config->getAnalyticsClickPageId()));
    data.putData("logtype", "2");
    data.putData("mac_id", ComNetTool::GetMacAddress());
    post(reportquery::clickAddress(data));
}

void RizAzeriroro::sendPlayerAction(QJsonObject action)
{
    const UrlManager::URL_TYPE type = PlayerActionState::apply(action);
    if (type != UrlManager::UNKNOW_URL)
        sendPlayActionRequest(type);
}
