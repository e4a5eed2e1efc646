/*
 * Turns decimal character references such as "&#65;" in reply text into characters.
 * ModelText::decodeReferences() copies the plain runs, readReference() validates a reference and
 * appendDecoded() writes the character, escaped again when the result has to stay valid JSON.
 * ReplyReader::jsonDecoded() uses that JSON form for a field of a reply.
 */
#include "OrvaMain/qmlmodel/modeltext.h"
#include "Common/base/swallowed.h"

#include <Poco/Dynamic/Var.h>

namespace {

// Reads "&#digits;" at position i; the code point and the index after ';' on success.
bool readReference(const std::string &text, size_t i, uint32_t &codePoint, size_t &next)
{
    // Skips the "&#". For "&#65;" at position 0 the loop reads 65 and next becomes 5.
    size_t pos = i + 2;
    uint32_t value = 0;
    size_t digits = 0;
    while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
        // Longer than any scalar value: not a reference; stop before the number overflows.
        if (++digits > 7)
            return false;
        value = value * 10 + static_cast<uint32_t>(text[pos] - '0');
        ++pos;
    }
    if (digits == 0 || pos >= text.size() || text[pos] != ';')
        return false;
    // Beyond the Unicode range, or a surrogate half, which is no character by itself.
    if (value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        return false;
    codePoint = value;
    next = pos + 1;
    return true;
}

void appendDecoded(QString &out, uint32_t codePoint, bool jsonText)
{
    if (jsonText) {
        if (codePoint == '"') {
            out += QStringLiteral("\\\"");
            return;
        }
        if (codePoint == '\\') {
            out += QStringLiteral("\\\\");
            return;
        }
        if (codePoint < 0x20) {
            out += QStringLiteral("\\u%1").arg(codePoint, 4, 16, QLatin1Char('0'));
            return;
        }
    }
    const char32_t ucs4 = codePoint;
    out += QString::fromUcs4(&ucs4, 1);
}

} // namespace

bool ReplyReader::hasText(const char *key) const
{
    if (m_result.isNull())
        return false;
    try {
        return m_result->has(key) && m_result->get(key).isString();
    } catch (...) {
        logSwallowed("ReplyReader::hasText");
        return false;
    }
}

QString ReplyReader::jsonDecoded(const char *key) const
{
    return ModelText::decodeReferences(utf8(key), true);
}

QString ModelText::decodeReferences(const std::string &text, bool jsonText)
{
    size_t reference = text.find("&#");
    if (reference == std::string::npos)
        return QString::fromStdString(text);
    QString out;
    size_t plainStart = 0;
    while (reference != std::string::npos) {
        uint32_t codePoint = 0;
        size_t next = 0;
        if (readReference(text, reference, codePoint, next)) {
            out += QString::fromUtf8(text.data() + plainStart, static_cast<int>(reference - plainStart));
            appendDecoded(out, codePoint, jsonText);
            plainStart = next;
            // The search goes on after the reference, so decoded text is not decoded again:
            // "&#38;#65;" ends as "&#65;".
            reference = text.find("&#", next);
        } else {
            // An invalid reference stays in the plain run as it was written.
            reference = text.find("&#", reference + 1);
        }
    }
    out += QString::fromUtf8(text.data() + plainStart, static_cast<int>(text.size() - plainStart));
    return out;
}
