/*
 * Carries Unicode escapes through parsing and writing unchanged, and strips the set's name from
 * episode titles. The constructor picks a marker, protect puts it in place of each escape's first
 * two characters, and restore reverses that in the written list. Between the two, setOwner must
 * come before removeOwnerPrefix.
 */
#include "OrvaBusinessData/playlistadvert/playlisttitle.h"

#include "Common/base/comcode.h"

#include <cctype>

namespace {

bool isHex4(const std::string &text, size_t at)
{
    if (at + 4 > text.size())
        return false;
    for (size_t i = at; i < at + 4; ++i) {
        if (!std::isxdigit(static_cast<unsigned char>(text[i])))
            return false;
    }
    return true;
}

} // namespace

PlaylistTitle::PlaylistTitle(std::initializer_list<std::string> texts)
{
    m_marker = "~u";
    // Grows the marker until no text contains it: if "~u" occurs somewhere, "~~u" is tried next.
    for (;;) {
        bool found = false;
        for (const std::string &text : texts)
            found = found || text.find(m_marker) != std::string::npos;
        if (!found)
            break;
        m_marker.insert(0, 1, '~');
    }
}

std::string PlaylistTitle::protect(const std::string &reply) const
{
    std::string out;
    out.reserve(reply.size());
    bool inString = false;
    for (size_t i = 0; i < reply.size(); ++i) {
        const char c = reply[i];
        if (!inString) {
            inString = c == '"';
            out += c;
            continue;
        }
        if (c == '"') {
            inString = false;
            out += c;
        } else if (c == '\\' && i + 1 < reply.size()) {
            // An escape is two characters at least; only "\u" with four hex digits is marked.
            if (reply[i + 1] == 'u' && isHex4(reply, i + 2))
                out += m_marker;
            else
                out.append(reply, i, 2);
            // Skips the second character of the escape, so an escaped quote does not end the
            // string and an escaped backslash before a "u" is not taken for a Unicode escape.
            ++i;
        } else {
            out += c;
        }
    }
    return out;
}

void PlaylistTitle::setOwner(const std::string &name)
{
    // The name must be in the same marked form as the titles, or the prefixes will not match.
    m_owner = name;
    m_anglePrefix = code("300a") + name + code("300b");
    m_lenticularPrefix = code("3010") + name + code("3011");
}

std::string PlaylistTitle::removeOwnerPrefix(const std::string &title) const
{
    if (startsWith(title, m_anglePrefix))
        return title.substr(m_anglePrefix.size());
    if (startsWith(title, m_lenticularPrefix))
        return title.substr(m_lenticularPrefix.size());
    // Covers an owner name that brings its own opening bracket. A title that begins with the bare
    // name keeps it.
    const bool bracketedOwner = startsWith(m_owner, code("300a")) || startsWith(m_owner, code("3010"));
    if (bracketedOwner && startsWith(title, m_owner))
        return title.substr(m_owner.size());
    return title;
}

void PlaylistTitle::restore(std::string &list) const
{
    ComCode::Replace(list, m_marker, "\\u");
}

bool PlaylistTitle::startsWith(const std::string &text, const std::string &prefix)
{
    // A text shorter than the prefix does not match; an empty prefix matches everything.
    return text.compare(0, prefix.size(), prefix) == 0;
}
