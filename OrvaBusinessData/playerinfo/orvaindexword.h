#pragma once

#include "OrvaBusinessData/common/orvabusinessdata_global.h"

#include <functional>
#include <string>

// The search box's word lists: the hot words of the app-API service and the signed completions
// of the search-suggestion service. Lives with the group-3 business object, on its worker only.
class ORVABUSINESSDATA_EXPORT OrvaIndexWord
{
public:
    using Clock = std::function<long long()>;

    OrvaIndexWord();
    virtual ~OrvaIndexWord();

    // Server seconds for the request signature; the server-corrected clock by default.
    void setClock(Clock clock);

    // Fetches the hot words; true when the answer is not empty.
    bool LoadHotWord();
    // The body of the latest hot-word request, empty after a failed one.
    const std::string &hotWordAnswer() const { return m_hotWordAnswer; }

    // The signed suggestion request for the typed text; its answer, empty on any failure.
    std::string LoadAssociationalWord(std::string text);

    // Letters, digits and !'()*-.~ stay; a blank becomes "+"; every other byte "%XX".
    static std::string urlencodeAssociationalWord(std::string text);
    // The signature over the query values, the key and the secret (lower-case MD5).
    static std::string signature(const std::string &apiSign, const std::string &appKey,
                                 const std::string &q, const std::string &secret);

    // The first two fields of "api_sign"; this client sends them empty.
    std::string GetOrvaUUID() const { return std::string(); }
    std::string GetOrvaFileVersion() const { return std::string(); }

private:
    long long now() const;

    std::string m_hotWordAnswer;
    Clock m_clock;
};
