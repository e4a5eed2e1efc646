#include "Common/config/bitrateconfig.h"

#include "Common/base/swallowed.h"
#include "Common/config/comserverconfig.h"
#include "Common/config/urlmanager.h"
#include "Common/nettool/comnettool.h"

#include <QDebug>
#include <QJsonArray>
#include <QJsonDocument>
#include <QStringList>
#include <exception>
#include <functional>
#include <limits>

std::atomic<int> BitrateConfig::s_retryIntervalMs{30000};

namespace {

const QString kUnknownName = QStringLiteral("未知");
const QString kUnknownType = QStringLiteral("Unknown");
const QString kDefaultUserCap = QStringLiteral("b=800-1600");

// Ranges arrive in thousands and are stored times 1024, clamped to the int range.
int scaledBound(const QString &text)
{
    const long long value = static_cast<long long>(text.trimmed().toInt(nullptr, 10)) * 1024;
    if (value > std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    if (value < std::numeric_limits<int>::min())
        return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

// "min,max"; a missing bound reads 0, so a value without an upper bound matches nothing.
BitrateRange parseRange(const QString &text)
{
    const QStringList parts = text.split(QLatin1Char(','));
    BitrateRange range;
    range.minBitrate = scaledBound(parts.value(0));
    range.maxBitrate = scaledBound(parts.value(1));
    return range;
}

template <typename T>
void insertIfAbsent(QMap<QString, T> &map, const QString &key, const T &value)
{
    if (!map.contains(key))
        map.insert(key, value);
}

void mergeTexts(const QJsonObject &root, const char *member, QMap<QString, QString> &into,
                bool lowerKeys = false)
{
    if (!root.contains(QLatin1String(member)))
        return;
    const QJsonObject obj = root.value(QLatin1String(member)).toObject();
    for (auto it = obj.constBegin(); it != obj.constEnd(); ++it)
        into.insert(lowerKeys ? it.key().toLower() : it.key(), it.value().toString());
}

void addParts(const QString &text, QSet<QString> &into)
{
    for (const QString &part : text.split(QLatin1Char('|')))
        into.insert(part);
}

} // namespace

BitrateConfig::BitrateConfig()
{
    loadLive();
    if (!loadVod()) {
        std::unique_lock<std::shared_mutex> locker(m_lock);
        installVodDefaults();
        vodLoaded = true;
    }
}

BitrateConfig::~BitrateConfig() = default;

void BitrateConfig::setRetryInterval(int ms)
{
    s_retryIntervalMs = ms;
}

int BitrateConfig::retryInterval()
{
    return s_retryIntervalMs;
}

bool BitrateConfig::isVodLoaded() const
{
    std::shared_lock<std::shared_mutex> locker(m_lock);
    return vodLoaded;
}

bool BitrateConfig::isLiveLoaded() const
{
    std::shared_lock<std::shared_mutex> locker(m_lock);
    return liveLoaded;
}

void BitrateConfig::installVodDefaults()
{
    const struct {
        const char *key;
        QString name;
        int min;
        int max;
        bool description;
    } defaults[] = {
        {"4K", QStringLiteral("4K"), 20000, 45000, false},
        {"2K", QStringLiteral("2K"), 12000, 20000, false},
        {"HSD", QStringLiteral("蓝光"), 4000, 12000, true},
        {"SD", QStringLiteral("超清"), 1600, 4000, true},
        {"HD", QStringLiteral("高清"), 900, 1600, true},
        {"STD", QStringLiteral("标清"), 600, 900, true},
        {"LD", QStringLiteral("流畅"), 300, 600, true},
    };
    for (const auto &d : defaults) {
        const QString key = QLatin1String(d.key);
        insertIfAbsent(vodBitrateDesc, key, d.name);
        insertIfAbsent(vodBitrateRange, key, BitrateRange{d.min * 1024, d.max * 1024});
        if (d.description)
            insertIfAbsent(vodBitrateDescription, key, d.name);
    }
}

// Defaults only fill what no document has given, so a live retry never overwrites the
// on-demand document's chapter mapping or an earlier live document's entries.
void BitrateConfig::installLiveDefaults()
{
    const struct {
        const char *key;
        QString name;
        QString info;
        const char *cdn;
    } defaults[] = {
        {"AD", QStringLiteral("自动"), QStringLiteral("自动"), nullptr},
        {"HSD", QStringLiteral("蓝光"), QStringLiteral("蓝光1080P"), "adapt=0&BR=pd"},
        {"SD", QStringLiteral("超清"), QStringLiteral("超清"), "adapt=0&BR=td"},
        {"HD", QStringLiteral("高清"), QStringLiteral("高清"), "adapt=0&BR=ud"},
        {"STD", QStringLiteral("标清"), QStringLiteral("标清"), "adapt=0&BR=hd"},
        {"LD", QStringLiteral("流畅"), QStringLiteral("流畅"), "adapt=0&BR=md"},
    };
    for (const auto &d : defaults) {
        const QString key = QLatin1String(d.key);
        insertIfAbsent(liveBitrateDesc, key, d.name);
        insertIfAbsent(liveBitrateInfo, key, d.info);
        if (d.cdn)
            insertIfAbsent(liveCdnBitrateInfo, key, QString::fromLatin1(d.cdn));
    }
    insertIfAbsent(userBitrateInfo, QStringLiteral("vip"), QStringLiteral("b=800-3600"));
    insertIfAbsent(userBitrateInfo, QStringLiteral("login"), QStringLiteral("b=800-2100"));
    insertIfAbsent(userBitrateInfo, QStringLiteral("nlogin"), QStringLiteral("b=800-1600"));
    insertIfAbsent(chapterMapping, QStringLiteral("chapters4"), QStringLiteral("SD"));
    insertIfAbsent(chapterMapping, QStringLiteral("chapters3"), QStringLiteral("HD"));
    insertIfAbsent(chapterMapping, QStringLiteral("chapters2"), QStringLiteral("STD"));
    insertIfAbsent(chapterMapping, QStringLiteral("chapters"), QStringLiteral("LD"));
}

bool BitrateConfig::loadLive()
{
    m_lastLiveAttempt.start();
    {
        std::shared_lock<std::shared_mutex> locker(m_lock);
        if (liveLoaded)
            return true;
    }
    QString url = ComServerConfig::instance()->get_live_config_url();
    if (url.isEmpty())
        url = UrlManager::instance()->mainUrlWithData(UrlManager::LIVE_CONFIG_URL);
    if (url.isEmpty())
        return false;
    const std::string body = ComNetTool::GetHttpInfo(url.toStdString(), "GET", 5, "");
    parseLiveConfig(QString::fromStdString(body));
    return true;
}

bool BitrateConfig::parseLiveConfig(const QString &text)
{
    std::unique_lock<std::shared_mutex> locker(m_lock);
    if (liveLoaded)
        return true;
    installLiveDefaults();

    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8(), &error);
    if (!doc.isObject()) {
        qDebug() << "[OrvaCommon]" << __FUNCTION__ << "line:" << __LINE__
                 << "parseLiveConfig, error:" << error.errorString();
        return false;
    }
    const QJsonObject root = doc.object();
    mergeTexts(root, "bitrate_desc", liveBitrateDesc);
    mergeTexts(root, "userbitrate_info", userBitrateInfo, true);
    mergeTexts(root, "bitrate_info", liveBitrateInfo);
    mergeTexts(root, "bitrate_match", liveBitrateMatch);
    mergeTexts(root, "cdnbitrate_info", liveCdnBitrateInfo);
    if (root.contains(QStringLiteral("login_bitrate")))
        addParts(root.value(QStringLiteral("login_bitrate")).toString(), liveLoginBitrate);
    liveLoaded = true;
    return true;
}

bool BitrateConfig::loadVod()
{
    {
        std::shared_lock<std::shared_mutex> locker(m_lock);
        if (vodLoaded)
            return true;
    }
    try {
        const std::string url = UrlManager::instance()->mainUrlWithData(UrlManager::BITRATE_VOD_URL).toStdString();
        const std::string body = ComNetTool::GetHttpInfo(url, "GET", 10, "");
        return parseVodConfig(QString::fromStdString(body));
    } catch (const std::exception &e) {
        qDebug() << "[OrvaCommon]" << __FUNCTION__ << "line:" << __LINE__
                 << "vodbitratemapping, exception:" << e.what();
    } catch (...) {
        logSwallowed("BitrateConfig::loadVod", QStringLiteral("vodbitratemapping"));
    }
    return false;
}

bool BitrateConfig::parseVodConfig(const QString &text)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8(), &error);
    if (!doc.isObject()) {
        qDebug() << "[OrvaCommon]" << __FUNCTION__ << "line:" << __LINE__
                 << "vodbitratemapping, error:" << error.errorString();
        return false;
    }
    const QJsonObject root = doc.object();
    if (!root.contains(QStringLiteral("data"))) {
        qDebug() << "[OrvaCommon]" << __FUNCTION__ << "line:" << __LINE__
                 << "vodbitratemapping, error: not find key 'data'";
        return false;
    }
    const QJsonObject data = root.value(QStringLiteral("data")).toObject();

    std::unique_lock<std::shared_mutex> locker(m_lock);
    // Each array reader stops at its first bad element and keeps what it stored so far.
    const auto readArray = [&data](const char *member,
                                   const std::function<void(const QString &, const QString &)> &store) {
        const QString name = QLatin1String(member);
        if (!data.contains(name)) {
            qDebug() << "[OrvaCommon]" << "parseVodConfig"
                     << QStringLiteral("vodbitratemapping, error: not find key '%1'").arg(name);
            return false;
        }
        const QJsonValue value = data.value(name);
        if (!value.isArray()) {
            qDebug() << "[OrvaCommon]" << "parseVodConfig" << "vodbitratemapping, data is not array";
            return false;
        }
        const QJsonArray array = value.toArray();
        for (int i = 0; i < array.size(); ++i) {
            const QString where = QStringLiteral("vodbitratemapping, error: data[%1]").arg(i);
            if (!array.at(i).isObject()) {
                qDebug() << "[OrvaCommon]" << "parseVodConfig" << where + QStringLiteral(" is not object");
                return false;
            }
            const QJsonObject item = array.at(i).toObject();
            if (!item.value(QStringLiteral("key")).isString()) {
                qDebug() << "[OrvaCommon]" << "parseVodConfig" << where + QStringLiteral(" key title");
                return false;
            }
            if (!item.value(QStringLiteral("value")).isString()) {
                qDebug() << "[OrvaCommon]" << "parseVodConfig" << where + QStringLiteral(" key url");
                return false;
            }
            store(item.value(QStringLiteral("key")).toString(), item.value(QStringLiteral("value")).toString());
        }
        return true;
    };

    readArray("bitrate_desc", [this](const QString &k, const QString &v) { vodBitrateDesc.insert(k, v); });
    readArray("bitrate_range", [this](const QString &k, const QString &v) { vodBitrateRange.insert(k, parseRange(v)); });
    readArray("bitrate_mapping", [this](const QString &k, const QString &v) { chapterMapping.insert(k, v); });

    if (data.contains(QStringLiteral("bitrate_description"))) {
        const QJsonArray array = data.value(QStringLiteral("bitrate_description")).toArray();
        for (int i = 0; i < array.size(); ++i) {
            const QJsonObject item = array.at(i).toObject();
            const QString key = item.value(QStringLiteral("key")).toString();
            const QString value = item.value(QStringLiteral("value")).toString();
            const QString where = QStringLiteral("vodbitratemapping, error: data[%1]").arg(i);
            if (key.isEmpty()) {
                qDebug() << "[OrvaCommon]" << "parseVodConfig" << where + QStringLiteral(" key title");
                continue;
            }
            if (value.isEmpty()) {
                qDebug() << "[OrvaCommon]" << "parseVodConfig" << where + QStringLiteral(" key url");
                continue;
            }
            vodBitrateDescription.insert(key, value);
        }
    }
    if (data.contains(QStringLiteral("login_bitrate")))
        addParts(data.value(QStringLiteral("login_bitrate")).toString(), vodLoginBitrate);
    vodLoaded = true;
    return true;
}

void BitrateConfig::loadOnUse()
{
    {
        std::shared_lock<std::shared_mutex> locker(m_lock);
        if (vodLoaded && liveLoaded)
            return;
    }
    std::lock_guard<std::mutex> locker(m_loadMutex);
    if (!isVodLoaded())
        loadVod();
    if (isLiveLoaded())
        return;
    // An unreachable live configuration would otherwise cost every lookup a download.
    if (m_lastLiveAttempt.isValid() && m_lastLiveAttempt.elapsed() < s_retryIntervalMs)
        return;
    loadLive();
}

QString BitrateConfig::GetBitrateName(const QString &key, int mediaType)
{
    loadOnUse();
    std::shared_lock<std::shared_mutex> locker(m_lock);
    const QMap<QString, QString> &table = mediaType == 5 ? vodBitrateDesc : liveBitrateDesc;
    return table.value(key, kUnknownName);
}

QString BitrateConfig::GetBitrateTypeFromName(const QString &name, int mediaType)
{
    loadOnUse();
    std::shared_lock<std::shared_mutex> locker(m_lock);
    const QMap<QString, QString> &table = mediaType == 1 ? liveBitrateDesc : vodBitrateDesc;
    for (auto it = table.constBegin(); it != table.constEnd(); ++it) {
        if (it.value() == name)
            return it.key();
    }
    return kUnknownType;
}

BitrateRange BitrateConfig::GetBitrateRange(const QString &key)
{
    loadOnUse();
    std::shared_lock<std::shared_mutex> locker(m_lock);
    return vodBitrateRange.value(key);
}

QMap<QString, BitrateRange> BitrateConfig::GetBitrateRangeMap() const
{
    std::shared_lock<std::shared_mutex> locker(m_lock);
    return vodBitrateRange;
}

QString BitrateConfig::GetTypeFromBitrate(int bandwidth)
{
    loadOnUse();
    std::shared_lock<std::shared_mutex> locker(m_lock);
    for (auto it = vodBitrateRange.constBegin(); it != vodBitrateRange.constEnd(); ++it) {
        if (it.value().minBitrate < bandwidth && bandwidth <= it.value().maxBitrate)
            return it.key();
    }
    return QString();
}

QString BitrateConfig::GetTypeFromResolution(const QString &resolution) const
{
    std::shared_lock<std::shared_mutex> locker(m_lock);
    for (auto it = liveBitrateMatch.constBegin(); it != liveBitrateMatch.constEnd(); ++it) {
        if (it.value().compare(resolution, Qt::CaseInsensitive) == 0)
            return it.key();
    }
    return QString();
}

QString BitrateConfig::GetLiveBitrateParam(const QString &key)
{
    loadOnUse();
    std::shared_lock<std::shared_mutex> locker(m_lock);
    return liveCdnBitrateInfo.value(key);
}

QString BitrateConfig::getLiveCdnBitrateParam(const QString &userLevel) const
{
    if (userLevel.isEmpty())
        return kDefaultUserCap;
    std::shared_lock<std::shared_mutex> locker(m_lock);
    return userBitrateInfo.value(userLevel.toLower(), kDefaultUserCap);
}

QString BitrateConfig::GetBitrateTypeFromChapter(const QString &chapter)
{
    loadOnUse();
    std::shared_lock<std::shared_mutex> locker(m_lock);
    return chapterMapping.value(chapter);
}

QString BitrateConfig::getBottomBarBitrateDesc(const QString &key, int mediaType) const
{
    std::shared_lock<std::shared_mutex> locker(m_lock);
    return (mediaType == 5 ? vodBitrateDescription : liveBitrateInfo).value(key);
}

bool BitrateConfig::bLoginBitrate(const QString &key, bool live) const
{
    std::shared_lock<std::shared_mutex> locker(m_lock);
    return (live ? liveLoginBitrate : vodLoginBitrate).contains(key.toUpper());
}
