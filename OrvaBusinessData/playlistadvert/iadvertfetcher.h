#pragma once

#include "OrvaBusinessData/common/orvabusinessdata_global.h"

#include <functional>
#include <memory>
#include <string>

// What the group-0 object needs of the advert fetcher. Safe to call from several threads: the
// play request's pre-roll task and the main thread's start-page question may overlap.
class ORVABUSINESSDATA_EXPORT IAdvertFetcher
{
public:
    virtual ~IAdvertFetcher() = default;

    // The current video's length in seconds, for the pre-roll rules.
    virtual void setVideoLength(long seconds) = 0;
    // The pre-roll advert text for a record's advert key; "" when the play has none.
    virtual std::string getPreAdInfo(std::string key) = 0;
    virtual std::string getStartPageAdInfo() = 0;
};

// Makes the fetcher that OrvaPlayListAdvertData::Init keeps: the real one by default. After
// setAdvertFetcherMaker(nullptr) there is none, and every advert text is "".
using AdvertFetcherMaker = std::function<std::shared_ptr<IAdvertFetcher>()>;

// An empty maker removes the current one.
ORVABUSINESSDATA_EXPORT void setAdvertFetcherMaker(AdvertFetcherMaker maker);
ORVABUSINESSDATA_EXPORT std::shared_ptr<IAdvertFetcher> makeAdvertFetcher();
