// EPG, time-shift and broadcast-rights tables of the current channel, the date helpers QML
// cannot do itself, and the red-packet promotion windows.
#include "Common/config/comconfig.h"
#include "Common/config/comserverconfig.h"
#include "Common/nettool/comnettool.h"
#include "Common/toolkit/comtool.h"
#include "OrvaMain/qmlmodel/commediadata.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimer>
#include <array>
#include <limits>

namespace {

// The five channels of the promotion, each with its "popped in this window" setting.
struct RedPacketChannel
{
    const char *title;
    bool ComConfig::*flag;
    void (ComConfig::*set)(bool);
};

const std::array<RedPacketChannel, 5> &redPacketChannels()
{
    static const std::array<RedPacketChannel, 5> channels{{
        {"Ketu-1 综合", &ComConfig::m_redpacketKetu1, &ComConfig::setRedpacket_ketu1},
        {"Ketu-3 综艺", &ComConfig::m_redpacketKetu3, &ComConfig::setRedpacket_ketu3},
        {"Ketu-4 中文国际(亚)", &ComConfig::m_redpacketKetu4y, &ComConfig::setRedpacket_ketu4y},
        {"Ketu-4 中文国际(欧)", &ComConfig::m_redpacketKetu4o, &ComConfig::setRedpacket_ketu4o},
        {"Ketu-4 中文国际(美)", &ComConfig::m_redpacketKetu4m, &ComConfig::setRedpacket_ketu4m},
    }};
    return channels;
}

const QString kWindowFormat = QStringLiteral("yyyy/MM/dd/hh:mm");

} // namespace

void ComMediaData::reqCurrentEpgVideoStartTime()
{
    QTimer::singleShot(10, this, [this] { emit sigRefreshProgramItemStatus(m_epgVideoStartTime, m_currentChannel); });
}

void ComMediaData::reqLiveStartTime()
{
    emit sigRefreshProgramItemStatus(QString::number(ComNetTool::GetServiceTime(false)), m_currentChannel);
}

void ComMediaData::reqCurPlayingItemId()
{
    if (!m_currentChannel.isEmpty())
        emit sigVideoItemIdChanged(m_currentChannel);
}

void ComMediaData::resetTimeShiftData()
{
    m_timeShiftData.clear();
    clearProgramTimeInfo();
}

void ComMediaData::setTimeShiftData(const std::string &key, const std::string &value)
{
    if (!key.empty() && !value.empty())
        m_timeShiftData[key] = value;
}

QString ComMediaData::getTimeShiftData(QString key) const
{
    const auto entry = m_timeShiftData.find(key.toStdString());
    return entry == m_timeShiftData.end() ? QString() : QString::fromStdString(entry->second);
}

void ComMediaData::refreshLiveBookStatus(QString startTime, QString channel, bool booked)
{
    const qint64 start = startTime.toLongLong();
    for (int day = 0; day < 2; ++day) {
        const qint64 dayStart = ComTool::getOneDayStartTimeSecond(start + day * 86400LL);
        const std::string key = channel.toStdString() + std::to_string(dayStart);
        const auto entry = m_timeShiftData.find(key);
        if (entry == m_timeShiftData.end())
            continue;
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(entry->second), &error);
        if (error.error != QJsonParseError::NoError || !document.isArray())
            return;
        QJsonArray programmes = document.array();
        for (int i = 0; i < programmes.size(); ++i) {
            QJsonObject programme = programmes.at(i).toObject();
            if (programme.value(QLatin1String("programStartTime")).toVariant().toLongLong() != start - dayStart)
                continue;
            programme.insert(QStringLiteral("isBook"), booked ? QStringLiteral("1") : QStringLiteral("0"));
            programmes.replace(i, programme);
            entry->second = QJsonDocument(programmes).toJson(QJsonDocument::Compact).toStdString();
            break;
        }
    }
}

const QMap<QPair<int, int>, QString> &ComMediaData::getProgramTimeInfo(const std::string &dayKey)
{
    // A table built for another day is rebuilt: after midnight the old day's titles and
    // windows would be wrong. Entries put in by hand (no day known) are kept as they are.
    if (!m_programTimeInfo.isEmpty() && (m_programTimeDayKey.empty() || m_programTimeDayKey == dayKey))
        return m_programTimeInfo;
    m_programTimeInfo.clear();
    m_programTimeDayKey.clear();
    const std::string &list = m_timeShiftData[m_currentChannel.toStdString() + dayKey];
    if (list.empty())
        return m_programTimeInfo;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(list), &error);
    if (error.error != QJsonParseError::NoError || !document.isArray())
        return m_programTimeInfo;
    for (const QJsonValue &value : document.array()) {
        const QJsonObject programme = value.toObject();
        if (!programme.contains(QLatin1String("programTitle")) || !programme.contains(QLatin1String("programStartTime"))
            || !programme.contains(QLatin1String("programEndTime")))
            continue;
        const int start = programme.value(QLatin1String("programStartTime")).toVariant().toInt();
        const int end = programme.value(QLatin1String("programEndTime")).toVariant().toInt();
        m_programTimeInfo.insert(qMakePair(start, end), programme.value(QLatin1String("programTitle")).toString());
    }
    if (!m_programTimeInfo.isEmpty())
        m_programTimeDayKey = dayKey;
    return m_programTimeInfo;
}

void ComMediaData::clearProgramTimeInfo()
{
    m_programTimeInfo.clear();
    m_programTimeDayKey.clear();
}

void ComMediaData::setTimeCheckCopyright(QString channel, QJsonArray windows)
{
    if (!channel.isEmpty())
        m_timeCheckCopyright.insert(channel, windows);
}

void ComMediaData::setChannelWeekInfo(const std::string &key, const std::string &text)
{
    m_channelWeekInfo.emplace(key, text);
}

std::string ComMediaData::getChannelWeekInfo(const std::string &key) const
{
    const auto entry = m_channelWeekInfo.find(key);
    return entry == m_channelWeekInfo.end() ? std::string() : entry->second;
}

void ComMediaData::setChannelVipFlat(QString channel, int flag)
{
    if (!channel.isEmpty())
        m_channelVipFlag.insert(channel, flag);
}

void ComMediaData::setCurrMediaVipFlag(QString flag)
{
    m_currMediaVipFlag = flag.isEmpty() ? QStringLiteral("0") : flag;
}

void ComMediaData::setCurrentProgramBeginEndTime(qint64 beginTime, qint64 endTime)
{
    m_mediaPlayerData->beginTime = beginTime;
    m_mediaPlayerData->endTime = endTime;
}

QString ComMediaData::getLookBackTimeInfo() const
{
    if (!m_mediaPlayerData)
        return QString();
    return QStringLiteral("startTime=%1,endTime=%2")
        .arg(m_mediaPlayerData->lookBackBeginTime)
        .arg(m_mediaPlayerData->lookBackEndTime);
}

qint64 ComMediaData::getOneDayZeroSecond(qint64 seconds) const
{
    return ComTool::getOneDayStartTimeSecond(seconds);
}

qint64 ComMediaData::getCurrentDateOfSeconds() const
{
    return ComTool::getOneDayStartTimeSecond(ComNetTool::GetServiceTime(false));
}

QString ComMediaData::getMonthAndDay(qint64 seconds) const
{
    const QDate date = QDateTime::fromSecsSinceEpoch(seconds).date();
    return QStringLiteral("%1月%2日").arg(date.month()).arg(date.day());
}

QString ComMediaData::stringTimeToSecsSinceEpoch(QString time, QString format) const
{
    const QDateTime parsed = QDateTime::fromString(time, format);
    if (!parsed.isValid())
        return QString::number(std::numeric_limits<quint32>::max());
    return QString::number(static_cast<quint64>(parsed.toSecsSinceEpoch()));
}

bool ComMediaData::isPopRedPacket()
{
    m_popRedPacketType =
        m_mediaType == MediaVideoType_Live && isPopRedPacketInTime() && isPopRedPacketChannelTitle();
    return m_popRedPacketType;
}

bool ComMediaData::isPopRedPacketInTime()
{
    const QString windows = ComServerConfig::instance()->get_red_packet();
    if (windows.isEmpty())
        return false;
    m_redPacketWindows = windows.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    QDateTime now = QDateTime::fromSecsSinceEpoch(ComNetTool::GetServiceTime(false));
    now.setTime(QTime(now.time().hour(), now.time().minute()));
    ComConfig *config = ComConfig::instance();
    const int quantum = config->m_currentTimequantum;
    for (int i = 0; i < m_redPacketWindows.size(); ++i) {
        const QStringList ends = m_redPacketWindows.at(i).split(QLatin1Char(','), Qt::SkipEmptyParts);
        // A window without both ends, or with an unreadable one, never holds the time.
        if (ends.size() < 2)
            continue;
        const QDateTime begin = QDateTime::fromString(ends.at(0).trimmed(), kWindowFormat);
        const QDateTime end = QDateTime::fromString(ends.at(1).trimmed(), kWindowFormat);
        if (!begin.isValid() || !end.isValid() || begin > now || end < now)
            continue;
        if (i + 1 != quantum) {
            config->setCurrentTimequantum(i + 1);
            initSrttingChannelTitle();
        }
        return true;
    }
    config->setCurrentTimequantum(0);
    initSrttingChannelTitle();
    return false;
}

bool ComMediaData::isPopRedPacketChannelTitle()
{
    if (!m_poppedTitlesLoaded)
        initChannelTitleList();
    bool known = false;
    for (const RedPacketChannel &channel : redPacketChannels())
        known = known || m_channelTitle == QString::fromUtf8(channel.title);
    if (!known || m_poppedChannelTitles.contains(m_channelTitle))
        return false;
    m_poppedChannelTitles.append(m_channelTitle);
    writeChannelTitleToSetting(m_channelTitle, true);
    return true;
}

void ComMediaData::initChannelTitleList()
{
    m_poppedTitlesLoaded = true;
    m_poppedChannelTitles.clear();
    ComConfig *config = ComConfig::instance();
    for (const RedPacketChannel &channel : redPacketChannels())
        if (config->*channel.flag)
            m_poppedChannelTitles.append(QString::fromUtf8(channel.title));
}

void ComMediaData::initSrttingChannelTitle()
{
    ComConfig *config = ComConfig::instance();
    for (const RedPacketChannel &channel : redPacketChannels())
        (config->*channel.set)(false);
    initChannelTitleList();
}

void ComMediaData::writeChannelTitleToSetting(QString title, bool popped)
{
    ComConfig *config = ComConfig::instance();
    for (const RedPacketChannel &channel : redPacketChannels())
        if (title == QString::fromUtf8(channel.title))
            (config->*channel.set)(popped);
}
