#pragma once

#include <string>

// atoll and atof as the C locale reads them: leading blanks, a sign, then as many characters
// as form a number; 0 when none do. Origin playlists are written in the C locale, whatever
// locale the process runs in.
long long CLongLong(const std::string &text);
double CDouble(const std::string &text);
