/*
 * Fetches a URL through ComNetTool and, in getJson, drops a body that does not parse as JSON.
 */
#include "OrvaBusinessData/videorecord/recordrequest.h"

#include "Common/base/comjson.h"
#include "Common/nettool/comnettool.h"

#include <QDebug>

namespace recordrequest {

namespace {
constexpr long kRequestTimeout = 10;
}

std::string get(const std::string &url)
{
    return ComNetTool::GetHttpInfo(url, "GET", kRequestTimeout, std::string());
}

std::string getJson(const char *caller, const std::string &url)
{
    const std::string answer = get(url);
    // An empty answer goes back unlogged, so the log line below means that a body came but did not
    // parse.
    if (answer.empty() || comjson::readDocument(answer))
        return answer;
    qDebug() << "[OrvaBusinessdata]" << caller << "line:" << __LINE__ << qs(answer);
    return std::string();
}

} // namespace recordrequest
