#include "Common/config/liveconfig.h"

#include "Common/base/comfile.h"
#include "Common/config/bitrateconfig.h"
#include "Common/config/comconfig.h"
#include "Common/config/comserverconfig.h"
#include "Common/config/urlmanager.h"
#include "Common/nettool/comnettool.h"

#include <QDebug>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>
#include <cmath>
#include <limits>

namespace {

// The leading decimal integer of a text, as C's atoi reads it (blanks, sign, digits).
long long leadingInteger(const QString &text)
{
    int i = 0;
    while (i < text.size() && text.at(i).isSpace())
        ++i;
    bool negative = false;
    if (i < text.size() && (text.at(i) == QLatin1Char('+') || text.at(i) == QLatin1Char('-'))) {
        negative = text.at(i) == QLatin1Char('-');
        ++i;
    }
    long long value = 0;
    for (; i < text.size() && text.at(i) >= QLatin1Char('0') && text.at(i) <= QLatin1Char('9'); ++i) {
        if (value < std::numeric_limits<int>::max())
            value = value * 10 + (text.at(i).unicode() - '0');
    }
    return negative ? -value : value;
}

int wholeNumber(const QJsonValue &value)
{
    if (!value.isDouble())
        return 0;
    const double d = value.toDouble();
    if (std::floor(d) != d || d < std::numeric_limits<int>::min() || d > std::numeric_limits<int>::max())
        return 0;
    return static_cast<int>(d);
}

// Bitrates whose name holds "pd" are not offered for live play.
std::string withoutPdBitrates(const std::string &bitrate)
{
    const QStringList parts = QString::fromStdString(bitrate).split(QLatin1Char('|'));
    QString joined;
    for (const QString &part : parts) {
        if (part.contains(QLatin1String("pd"), Qt::CaseInsensitive))
            continue;
        if (joined.isEmpty())
            joined = part;
        else
            joined += QLatin1Char('|') + part;
    }
    return joined.toStdString();
}

const ChannelConfig &defaultRecord()
{
    static const ChannelConfig record;
    return record;
}

} // namespace

LiveConfig::LiveConfig() = default;

LiveConfig::~LiveConfig()
{
    qDebug().noquote() << "Common Destruct" << "[~LiveConfig]";
}

QString LiveConfig::cachePath()
{
    return ComConfig::instance()->getUserDataDir() + QStringLiteral("liveconfig.json");
}

bool LiveConfig::isLiveDocument(const QString &text)
{
    return parseDocument(text, nullptr);
}

bool LiveConfig::parseDocument(const QString &text, ChannelMap *channels)
{
    const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8());
    if (!doc.isObject())
        return false;
    const QJsonObject root = doc.object();
    if (!root.contains(QStringLiteral("channel_info")))
        return false;
    if (!channels)
        return true;

    const QJsonArray list = root.value(QStringLiteral("channel_info")).toArray();
    for (const QJsonValue &item : list) {
        const QJsonObject obj = item.toObject();
        ChannelConfig record;
        record.channel = obj.value(QStringLiteral("channel")).toString().toStdString();
        record.lb = leadingInteger(obj.value(QStringLiteral("lb")).toString()) == 1;
        record.bitrate = obj.value(QStringLiteral("bitrate")).toString().toStdString();
        record.Priority = obj.value(QStringLiteral("Priority")).toString().toStdString();
        record.login_bitrate = obj.value(QStringLiteral("login_bitrate")).toString().toStdString();
        record.audio = wholeNumber(obj.value(QStringLiteral("audio")));
        if (isKetuChannel(record.channel)) {
            qDebug() << "[OrvaCommon]" << __FUNCTION__ << "line:" << __LINE__ << "channel:"
                     << record.channel.c_str() << "bitrate:" << record.bitrate.c_str()
                     << "Priority:" << record.Priority.c_str() << "video_type:" << record.video_type
                     << "lb:" << record.lb;
        }
        (*channels)[record.channel] = record;
    }
    return true;
}

bool LiveConfig::ParseChannels(const QString &text)
{
    ChannelMap channels;
    if (!parseDocument(text, &channels))
        return false;
    std::unique_lock<std::shared_mutex> locker(m_lock);
    m_channels.swap(channels);
    return true;
}

bool LiveConfig::isKetuChannel(const std::string &channel)
{
    static const char *const kMain[] = {"ketu1", "ketu2", "ketu3", "ketu4", "ketu5"};
    for (const char *id : kMain) {
        if (channel == id)
            return true;
    }
    return false;
}

bool LiveConfig::Init()
{
    std::lock_guard<std::mutex> locker(m_loadMutex);
    return loadLocked();
}

bool LiveConfig::loadLocked()
{
    m_lastLoad.start();
    if (m_url.empty()) {
        QString url = ComServerConfig::instance()->get_live_config_url();
        if (url.isEmpty())
            url = UrlManager::instance()->mainUrlWithData(UrlManager::LIVE_CONFIG_URL);
        m_url = url.toStdString();
    }

    // A reply replaces the cache only when it is a live configuration; an error page
    // served with status 200 falls back to the cache like no reply at all.
    QString text = QString::fromStdString(ComNetTool::GetHttpInfo(m_url, "GET", 5, ""));
    if (!text.isEmpty() && isLiveDocument(text)) {
        ComFile::writeContent(cachePath(), text, true);
    } else {
        if (!text.isEmpty())
            qDebug() << "[OrvaPlayer]" << __FUNCTION__ << "line:" << __LINE__
                     << "live config reply is not a live configuration, using the cache";
        text = ComFile::getFileContent(cachePath(), true);
    }

    if (!text.isEmpty() && ParseChannels(text)) {
        BitrateConfig::instance()->parseLiveConfig(text);
        return true;
    }
    qDebug() << "[OrvaPlayer]" << __FUNCTION__ << "line:" << __LINE__ << "Parse live config failed";
    return false;
}

void LiveConfig::ensureLoaded()
{
    if (!isEmpty())
        return;
    std::lock_guard<std::mutex> locker(m_loadMutex);
    // Another thread may have loaded while this one waited.
    if (!isEmpty())
        return;
    if (m_lastLoad.isValid() && m_lastLoad.elapsed() < m_reloadIntervalMs)
        return;
    loadLocked();
}

bool LiveConfig::isEmpty() const
{
    std::shared_lock<std::shared_mutex> locker(m_lock);
    return m_channels.empty();
}

void LiveConfig::setReloadInterval(int ms)
{
    m_reloadIntervalMs = ms;
}

int LiveConfig::reloadInterval() const
{
    return m_reloadIntervalMs;
}

ChannelConfig LiveConfig::GetChannelConfig(const std::string &channel)
{
    ensureLoaded();
    {
        std::shared_lock<std::shared_mutex> locker(m_lock);
        auto it = m_channels.find(channel);
        if (it == m_channels.end())
            return defaultRecord();
        if (withoutPdBitrates(it->second.bitrate) == it->second.bitrate)
            return it->second;
    }
    // The record is filtered in place once, so later readers find it done.
    std::unique_lock<std::shared_mutex> locker(m_lock);
    auto it = m_channels.find(channel);
    if (it == m_channels.end())
        return defaultRecord();
    it->second.bitrate = withoutPdBitrates(it->second.bitrate);
    return it->second;
}

bool LiveConfig::IsSupportShifting(const std::string &channel)
{
    return GetChannelConfig(channel).lb;
}

bool LiveConfig::bLoginBitrate(const std::string &channel, const std::string &bitrate) const
{
    if (bitrate.empty())
        return false;
    std::string loginBitrates;
    {
        std::shared_lock<std::shared_mutex> locker(m_lock);
        auto it = m_channels.find(channel);
        if (it == m_channels.end())
            return false;
        loginBitrates = it->second.login_bitrate;
    }
    if (loginBitrates.empty())
        return false;
    const QStringList parts = QString::fromStdString(loginBitrates).split(QLatin1Char('|'));
    return parts.contains(QString::fromStdString(bitrate), Qt::CaseInsensitive);
}
