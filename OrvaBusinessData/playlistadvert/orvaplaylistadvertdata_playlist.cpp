// The advert hand-over of the play request and of start-up.
#include "orvaplaylistadvertdata.h"

#include "comtool.h"
#include "cvideoonplaylist.h"
#include "iadvertfetcher.h"

#include <QDebug>
#include <exception>
#include <new>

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

bool OrvaPlayListAdvertData::Init()
{
    if (!m_playList) {
        try {
            m_playList = std::make_unique<CVideoOnPlayList>();
        } catch (const std::bad_alloc &) {
            // No coordinator is a missing part, reported as the coordinator would.
            ComTool::handleOutOfMemory(true);
            return false;
        }
    }
    if (!m_advertFetcher)
        m_advertFetcher = makeAdvertFetcher();
    return m_playList->Init();
}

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
