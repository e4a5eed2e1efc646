#pragma once

#include "OrvaBusinessData/common/orvabusinessdata_global.h"

#include <QString>
#include <string>

// The stored form of texts that reached the records as JSON: each character escape of the
// JSON text is kept as "/u" and its four hex digits, in memory and in the tables.
namespace usercentertext {

// Turns the character escapes of a JSON text into "/u" before it is parsed. Other escapes
// ("\\", "\"", ...) stay whole, so an escaped backslash followed by "u" is not taken for one.
ORVABUSINESSDATA_EXPORT std::string keepEscapes(const std::string &json);

// The text with every "/u" and four hex digits made the character again (a pair of halves
// joined, a lone half as U+FFFD); anything else, "News/update" included, stays as it is.
// Meant for values handed to a JSON writer, never for a finished JSON text.
ORVABUSINESSDATA_EXPORT QString restoreEscapes(const std::string &stored);

} // namespace usercentertext
