#pragma once

#include <QString>
#include <string>

// The requests of the video records: synchronous GETs with the records' time-out.
namespace recordrequest {

// The body, "" when nothing came.
std::string get(const std::string &url);
// The body when it is JSON (an object or an array); "" when nothing came, and "" with a log
// line under the caller's name when it is not JSON.
std::string getJson(const char *caller, const std::string &url);

inline QString qs(const std::string &text)
{
    return QString::fromStdString(text);
}

} // namespace recordrequest
