#include "OrvaBusinessData/usercenter/usercentertext.h"

#include <cctype>
#include <cstdlib>

namespace usercentertext {

std::string keepEscapes(const std::string &json)
{
    std::string out;
    out.reserve(json.size());
    for (std::size_t i = 0; i < json.size(); ++i) {
        const char c = json[i];
        if (c != '\\' || i + 1 >= json.size()) {
            out += c;
            continue;
        }
        const char next = json[++i];
        if (next == 'u')
            out += "/u";
        else {
            out += c;
            out += next;
        }
    }
    return out;
}

namespace {

// The code unit of "/uXXXX" at `at`, or -1.
int unitAt(const std::string &text, std::size_t at)
{
    if (at + 6 > text.size() || text[at] != '/' || text[at + 1] != 'u')
        return -1;
    for (std::size_t k = at + 2; k < at + 6; ++k) {
        if (!std::isxdigit(static_cast<unsigned char>(text[k])))
            return -1;
    }
    return int(std::strtol(text.substr(at + 2, 4).c_str(), nullptr, 16));
}

bool isHigh(int unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool isLow(int unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

} // namespace

QString restoreEscapes(const std::string &stored)
{
    QString out;
    std::size_t plainStart = 0;
    std::size_t i = 0;
    auto flushPlain = [&](std::size_t end) {
        if (end > plainStart)
            out += QString::fromUtf8(stored.data() + plainStart, int(end - plainStart));
    };
    while (i < stored.size()) {
        const int unit = unitAt(stored, i);
        if (unit < 0) {
            ++i;
            continue;
        }
        flushPlain(i);
        i += 6;
        if (isHigh(unit)) {
            const int low = unitAt(stored, i);
            if (isLow(low)) {
                out += QChar(ushort(unit));
                out += QChar(ushort(low));
                i += 6;
            } else {
                out += QChar(QChar::ReplacementCharacter);
            }
        } else if (isLow(unit)) {
            out += QChar(QChar::ReplacementCharacter);
        } else {
            out += QChar(ushort(unit));
        }
        plainStart = i;
    }
    flushPlain(stored.size());
    return out;
}

} // namespace usercentertext
