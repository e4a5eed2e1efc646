#pragma once

#include "OrvaBusinessData/common/orvabusinessdata_global.h"

#include <initializer_list>
#include <string>

// The service escapes non-ASCII title characters ("\u300a"). Episode titles are compared with
// the owner's bracketed name in that escaped form, so a list reader keeps the reply's escapes
// as plain text while it parses: each real escape is swapped for a marker that occurs nowhere
// in the reply or in the texts the reader adds, and exactly those markers become escapes
// again in the written list. Any other text, a "/u" in an address or an escaped backslash
// before a "u", passes through untouched.
class ORVABUSINESSDATA_EXPORT PlaylistTitle
{
public:
    // `texts`: the reply and every text of the caller's that the list will carry.
    explicit PlaylistTitle(std::initializer_list<std::string> texts);

    // The reply with each real "\u" escape (inside a string, followed by four hex digits)
    // replaced by the marker.
    std::string protect(const std::string &reply) const;
    // The owner name as read from the protected reply; builds the two bracketed prefixes.
    void setOwner(const std::string &name);
    // The title without a leading bracketed owner name; one removal at most.
    std::string removeOwnerPrefix(const std::string &title) const;
    // Every marker of the written list back to "\u".
    void restore(std::string &list) const;

    const std::string &marker() const { return m_marker; }

private:
    std::string code(const char *hex) const { return m_marker + hex; }
    static bool startsWith(const std::string &text, const std::string &prefix);

    // Tildes then one "u": no proper prefix equals a suffix, so markers never overlap each
    // other or the text around them.
    std::string m_marker;
    std::string m_owner;
    std::string m_anglePrefix;
    std::string m_lenticularPrefix;
};
