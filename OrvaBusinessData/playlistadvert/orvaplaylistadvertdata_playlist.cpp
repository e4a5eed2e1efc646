// The advert hand-over of the play request and of start-up.
#include "OrvaBusinessData/playlistadvert/orvaplaylistadvertdata.h"

#include "Common/base/swallowed.h"
#include "OrvaBusinessData/common/commandreply.h"
#include "OrvaBusinessData/playlistadvert/advertdata.h"

#include "Common/toolkit/comtool.h"
#include "OrvaBusinessData/playlistadvert/cvideoonplaylist.h"
#include "OrvaBusinessData/playlistadvert/iadvertfetcher.h"

#include "Common/nettool/comnettool.h"
#include "OrvaBusinessData/common/inputmessage.h"
#include "OrvaBusinessData/common/iorvacommondata.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cstdio>
#include <ctime>
#include <exception>
#include <new>

namespace {

// Shared body of the direct call and of the stored task. Every failure becomes an empty string, so
// a thread that runs it has no exception to handle.
std::string fetchPreRoll(const std::shared_ptr<IAdvertFetcher> &fetcher, const std::shared_ptr<std::mutex> &lock,
                         const std::string &key)
{
    // Answered before the lock is touched, so a call without a key does not wait behind a running
    // fetch.
    if (key.empty() || !fetcher)
        return std::string();
    try {
        // A late task of an earlier play and the current one never fetch at the same time.
        std::lock_guard<std::mutex> guard(*lock);
        // The result is complete before the guard lets go; an exception releases the mutex as
        // well.
        return fetcher->getPreAdInfo(key);
    } catch (const std::exception &error) {
        qDebug() << "[OrvaBusinessdata]" << "ThreadGetAdvertInfo" << " line: " << __LINE__
                 << (std::string("OrvaPlayListAdvertData::ThreadGetAdvertInfo std::exception error: ")
                     + error.what())
                        .c_str();
    } catch (...) {
        logSwallowed("OrvaPlayListAdvertData::ThreadGetAdvertInfo");
    }
    // Both handlers end here, so a caller cannot tell a failed fetch from a missing key.
    return std::string();
}

} // namespace

// May be called again: each part is built only while its pointer is null, but the play list's own
// Init runs on every call that gets that far.
bool OrvaPlayListAdvertData::Init()
{
    if (!m_playList) {
        try {
            m_playList = std::make_unique<CVideoOnPlayList>();
        } catch (const std::bad_alloc &) {
            // No coordinator is a missing part, reported as the coordinator would.
            ComTool::handleOutOfMemory(true);
            // Leaves before the fetcher is made; m_playList is still null, so a later call tries
            // both again.
            return false;
        }
    }
    if (!m_advertFetcher) {
        m_advertFetcher = makeAdvertFetcher();
        // A second owner of the same object, or null when the fetcher is some other
        // IAdvertFetcher. The handlers are installed only after both members are set.
        m_advertData = std::dynamic_pointer_cast<AdvertData>(m_advertFetcher);
        installAdvertHandlers();
    }
    return m_playList->Init();
}

// The task holds its own key and shared pointers and not this object, so it may still run after
// the object is gone. Tasks of one object share one mutex and therefore queue up.
std::function<std::string()> OrvaPlayListAdvertData::makePreRollTask(std::string key) const
{
    return [key = std::move(key), fetcher = m_advertFetcher, lock = m_preRollLock]() {
        return fetchPreRoll(fetcher, lock, key);
    };
}

// Runs the task at once on the calling thread, so it can block until an earlier fetch has released
// the lock.
std::string OrvaPlayListAdvertData::ThreadGetAdvertInfo(std::string key) const
{
    return makePreRollTask(std::move(key))();
}

std::string OrvaPlayListAdvertData::GetStartPageAdInfo()
{
    // Runs on the main thread during start-up: nothing may escape.
    if (!m_advertFetcher)
        return std::string();
    try {
        return m_advertFetcher->getStartPageAdInfo();
    } catch (...) {
        logSwallowed("OrvaPlayListAdvertData::GetStartPageAdInfo");
        return std::string();
    }
}

int OrvaPlayListAdvertData::LoadChannelEPGINF(InputMessage &message, CommandResult &result)
{
    // The channel's guide has no source here, so every request fails; the service time is
    // still taken, as the booked marks of a guide would need it.
    if (message.params.contains("channeldata"))
        ComNetTool::GetServiceTime(false);
    // With an empty result nothing is marked or announced. Otherwise the failure is set before
    // notifyUI, so the UI receives the finished state.
    if (result) {
        setSuccess(result, false);
        if (m_commonData)
            m_commonData->notifyUI(message, result);
    }
    // The return value is 1 on every path; the failure shows only in the result.
    return 1;
}

// Expects an object keyed by channel id whose "program" array holds the programmes, and returns
// the whole document with "isBook" set in each. Unreadable text, an unknown channel and an empty
// array all give an empty string.
std::string OrvaPlayListAdvertData::addScheduleStatusFromEPG(const std::string &channelId, const std::string &epgText)
{
    QJsonObject root;
    if (!ComTool::getJsonObject(QString::fromUtf8(epgText.c_str()), root))
        return std::string();
    const QString channel = QString::fromStdString(channelId);
    // A missing channel yields an empty object here, which the isEmpty test below catches.
    QJsonObject guide = root.value(channel).toObject();
    QJsonArray programmes = guide.value(QLatin1String("program")).toArray();
    if (programmes.isEmpty())
        return std::string();
    for (int i = 0; i < programmes.size(); ++i) {
        QJsonObject programme = programmes.at(i).toObject();
        const QJsonValue start = programme.value(QLatin1String("st"));
        // Only whole numbers count as a start: 1800 stays 1800, while 1800.5 is cut to 1800, no
        // longer compares equal and becomes 0. A "st" held as text becomes 0 too.
        const double seconds = start.toDouble();
        // 64-bit seconds: a start after 2038 is still a date.
        const qint64 at = start.isDouble() && seconds == static_cast<double>(static_cast<qint64>(seconds))
                              ? static_cast<qint64>(seconds)
                              : 0;
        // The time text and the channel id are joined without a separator, and the lookup is asked
        // for exactly this text.
        const std::string id = subscriptionTime(at) + channelId;
        // Without a lookup every programme is marked "0".
        const bool booked = m_scheduleLookup && m_scheduleLookup(id);
        programme.insert(QStringLiteral("isBook"), booked ? QStringLiteral("1") : QStringLiteral("0"));
        // Qt hands out JSON values as copies, so the changed programme must be put back, and then
        // the array and the guide in turn, or the marks would be lost.
        programmes.replace(i, programme);
    }
    guide.insert(QStringLiteral("program"), programmes);
    root.insert(channel, guide);
    return QJsonDocument(root).toJson(QJsonDocument::Compact).toStdString();
}

// Uses the local time zone and drops the seconds, so two starts within one minute give the same
// text.
std::string OrvaPlayListAdvertData::subscriptionTime(qint64 seconds)
{
    const time_t at = static_cast<time_t>(seconds);
    std::tm local{};
    localtime_r(&at, &local);
    char text[32];
    // tm counts years from 1900 and months from 0, so 124 and 2 are written as 2024 and 03.
    std::snprintf(text, sizeof text, "%04d%02d%02d%02d%02d", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                  local.tm_hour, local.tm_min);
    return text;
}

std::string OrvaPlayListAdvertData::GetLocalTextFile(const std::string &path)
{
    constexpr qint64 kMaxBytes = 16 * 1024 * 1024;
    // Regular files of a bounded size only: a device or a huge file would block or exhaust memory.
    const QFileInfo info(QString::fromStdString(path));
    // A file of exactly 16777216 bytes is still read; one byte more gives an empty string.
    if (!info.isFile() || info.size() > kMaxBytes)
        return std::string();
    QFile file(info.filePath());
    if (!file.open(QIODevice::ReadOnly))
        return std::string();
    // The limit is passed again because the file may have grown since its size was checked.
    const QByteArray bytes = file.read(kMaxBytes);
    // The text ends at the first zero byte, if there is one.
    const int zero = bytes.indexOf('\0');
    return (zero < 0 ? bytes : bytes.left(zero)).toStdString();
}

// The caller's key wins over "videoId". videoType is written only on the second path and only when
// the document has that key, so the caller must set it beforehand.
std::string OrvaPlayListAdvertData::GetVideoId(const std::string &jsonText, int &videoType, const std::string &key)
{
    QJsonObject object;
    if (!ComTool::getJsonObject(QString::fromUtf8(jsonText.c_str()), object))
        return std::string();
    const QString name = QString::fromStdString(key);
    // A key that is present decides the answer: if its value is not a string the result is empty,
    // with no fallback to "videoId".
    if (!name.isEmpty() && object.contains(name))
        return object.value(name).toString().toStdString();
    const QJsonValue type = object.value(QLatin1String("videoType"));
    if (!type.isUndefined()) {
        const double number = type.toDouble();
        // 3 is taken as 3, while 3.5 or the text "3" gives 0.
        videoType = type.isDouble() && number == static_cast<double>(static_cast<int>(number)) ? static_cast<int>(number) : 0;
    }
    return object.value(QLatin1String("videoId")).toString().toStdString();
}

// Numbers outside 1 to 6, zero included, give an empty string.
std::string OrvaPlayListAdvertData::PostionToString(int position)
{
    switch (position) {
    case 1:
        return "APP_播放列表";
    case 2:
        return "APP_播放列表-相关推荐";
    case 3:
        return "APP_播放列表-精彩片段";
    case 4:
        return "APP_播放列表-猜你喜欢";
    case 5:
        return "APP_播放列表-王牌节目";
    case 6:
        return "APP_前后推荐";
    default:
        return std::string();
    }
}
