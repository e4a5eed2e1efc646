#pragma once

#include "TrackLib/tracklib_global.h"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>

class CDealHttpData;

// The three query forms of the analytics collector, and the small values the report builders
// share.
namespace reportquery {

// address "?gokey=" enc(pairs) "&logtype=2&cna=" enc(visitor): play action and exception reports.
TRACKLIB_EXPORT std::string gokeyAddress(const CDealHttpData &data, const std::string &visitorId);
// address "?gmkey=&gokey=" enc(pairs): click reports.
TRACKLIB_EXPORT std::string clickAddress(const CDealHttpData &data);

// The parameter block of a lifecycle report: its own pairs and bare words joined by "&", in
// the order given. Values are percent-encoded, so a value never spills into the next parameter.
class TRACKLIB_EXPORT LifecycleBlock
{
public:
    LifecycleBlock &pair(const std::string &key, const std::string &value);
    // Literal pieces ("aplus", "", "lver") go out as written.
    LifecycleBlock &words(std::initializer_list<const char *> words);
    const std::string &text() const { return m_text; }

private:
    void append(const std::string &piece);
    std::string m_text;
    bool m_first = true;
};

// address "?gmkey=EXP&logtype=1&cna=" visitor "&spm-cnt=" page "&pre=" pre "&title=" title
// "&gokey=" block, every value encoded.
TRACKLIB_EXPORT std::string lifecycleAddress(const std::string &address, const std::string &visitorId,
                                             const std::string &pageId, const std::string &pre,
                                             const std::string &title, const LifecycleBlock &block);

// Local offset from UTC in whole hours, truncated toward zero ("5" at +5:30, "-3" at -3:30).
TRACKLIB_EXPORT std::string timeZoneHours();

} // namespace reportquery

// Cache-busting number of the play reports: 0 .. 4294967295.
TRACKLIB_EXPORT uint64_t CreateRandomNumber();
