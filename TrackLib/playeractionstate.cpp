/*
 * Keeps one process-wide set of player values behind a mutex. apply maps the "type" of an action
 * to a report type and, for five of the types, stores the value that came with it; btValue later
 * turns the stored value into text for the report. The two lock separately, so a report carries
 * the newest value: if the volume goes to 35 and then 60 before btValue is called, it returns
 * "60".
 */
#include "TrackLib/playeractionstate.h"

#include <mutex>

namespace {

// The defaults hold until an action of the matching type comes, and again after reset.
struct Values
{
    QString bitrate = QStringLiteral("Unknown");
    int volume = 10;
    QString speed = QStringLiteral("Unknown");
    bool saveVideo = false;
    bool miniMode = false;
};

std::mutex g_mutex;
Values g_values;

} // namespace

UrlManager::URL_TYPE PlayerActionState::apply(const QJsonObject &action)
{
    // Going through QVariant accepts strings and numbers alike; a missing "type" becomes an empty
    // string, which matches nothing below and ends in UNKNOW_URL.
    const QString type = action.value(QLatin1String("type")).toVariant().toString();
    std::lock_guard<std::mutex> lock(g_mutex);
    if (type == QLatin1String("changeBitrateSuccess")) {
        g_values.bitrate = action.value(QLatin1String("bitrate")).toVariant().toString();
        return UrlManager::ALI_VV_STATISTIC_PLAY1_13_URL;
    }
    if (type == QLatin1String("seekPlay"))
        return UrlManager::ALI_VV_STATISTIC_PLAY1_15_URL;
    if (type == QLatin1String("changeVolume")) {
        // Both 35 and "35" give 35. A missing or non-numeric volume stores 0, not the default 10.
        g_values.volume = action.value(QLatin1String("volume")).toVariant().toInt();
        return UrlManager::ALI_VV_STATISTIC_PLAY1_16_URL;
    }
    if (type == QLatin1String("shareMedia"))
        return UrlManager::ALI_VV_STATISTIC_PLAY1_11_URL;
    if (type == QLatin1String("startDownload"))
        return UrlManager::ALI_VV_STATISTIC_PLAY1_10_URL;
    if (type == QLatin1String("useSetting"))
        return UrlManager::ALI_VV_STATISTIC_PLAY1_17_URL;
    if (type == QLatin1String("playWindowStayOnTop"))
        return UrlManager::ALI_VV_STATISTIC_PLAY1_23_URL;
    if (type == QLatin1String("setPlaySpeed")) {
        g_values.speed = action.value(QLatin1String("speed")).toVariant().toString();
        return UrlManager::ALI_VV_STATISTIC_PLAY1_21_URL;
    }
    if (type == QLatin1String("playNextVideo"))
        return UrlManager::ALI_VV_STATISTIC_PLAY1_22_URL;
    if (type == QLatin1String("saveVideo")) {
        // As text, "false", "0" and the empty string count as false, other strings as true.
        g_values.saveVideo = action.value(QLatin1String("isSave")).toVariant().toBool();
        return UrlManager::ALI_VV_STATISTIC_PLAY1_25_URL;
    }
    if (type == QLatin1String("miniMode")) {
        g_values.miniMode = action.value(QLatin1String("isMiniMode")).toVariant().toBool();
        return UrlManager::ALI_VV_STATISTIC_PLAY1_26_URL;
    }
    return UrlManager::UNKNOW_URL;
}

bool PlayerActionState::hasBtValue(UrlManager::URL_TYPE type)
{
    // These are the types for which apply stores a value; a new one needs a case here and in
    // btValue as well.
    switch (type) {
    case UrlManager::ALI_VV_STATISTIC_PLAY1_13_URL:
    case UrlManager::ALI_VV_STATISTIC_PLAY1_16_URL:
    case UrlManager::ALI_VV_STATISTIC_PLAY1_21_URL:
    case UrlManager::ALI_VV_STATISTIC_PLAY1_25_URL:
    case UrlManager::ALI_VV_STATISTIC_PLAY1_26_URL:
        return true;
    default:
        return false;
    }
}

std::string PlayerActionState::btValue(UrlManager::URL_TYPE type)
{
    // The lock is held until the text is built, so no other thread can change the string during
    // the copy.
    std::lock_guard<std::mutex> lock(g_mutex);
    switch (type) {
    case UrlManager::ALI_VV_STATISTIC_PLAY1_13_URL:
        return g_values.bitrate.toStdString();
    case UrlManager::ALI_VV_STATISTIC_PLAY1_16_URL:
        return std::to_string(g_values.volume);
    case UrlManager::ALI_VV_STATISTIC_PLAY1_21_URL:
        return g_values.speed.toStdString();
    case UrlManager::ALI_VV_STATISTIC_PLAY1_25_URL:
        return g_values.saveVideo ? "1" : "0";
    case UrlManager::ALI_VV_STATISTIC_PLAY1_26_URL:
        return g_values.miniMode ? "1" : "0";
    default:
        return std::string();
    }
}

void PlayerActionState::reset()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    g_values = Values();
}
