// The advert hand-over of the play request and of start-up.
#include "orvaplaylistadvertdata.h"

#include "iadvertfetcher.h"

#include <QDebug>
#include <exception>

namespace {

std::string fetchPreRoll(const std::shared_ptr<IAdvertFetcher> &fetcher, const std::shared_ptr<std::mutex> &lock,
                         const std::string &key)
{
    if (key.empty() || !fetcher)
        return std::string();
    try {
        // A late task of an earlier play and the current one never fetch at the same time.
        std::lock_guard<std::mutex> guard(*lock);
        return fetcher->getPreAdInfo(key);
    } catch (const std::exception &error) {
        qDebug() << "[OrvaBusinessdata]" << "ThreadGetAdvertInfo" << " line: " << __LINE__
                 << (std::string("OrvaPlayListAdvertData::ThreadGetAdvertInfo std::exception error: ")
                     + error.what())
                        .c_str();
    } catch (...) {
        qDebug() << "[OrvaBusinessdata]" << "ThreadGetAdvertInfo" << " line: " << __LINE__
                 << "OrvaPlayListAdvertData::ThreadGetAdvertInfo std::exception error";
    }
    return std::string();
}

} // namespace

std::function<std::string()> OrvaPlayListAdvertData::makePreRollTask(std::string key) const
{
    return [key = std::move(key), fetcher = m_advertFetcher, lock = m_preRollLock]() {
        return fetchPreRoll(fetcher, lock, key);
    };
}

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
        return std::string();
    }
}
