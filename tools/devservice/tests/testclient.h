#pragma once

#include "tools/devservice/jsonutil.h"

#include <map>
#include <string>
#include <vector>

namespace devtest {

struct Response
{
    int status = 0;
    std::map<std::string, std::string> headers; // lower-case names
    std::vector<std::string> cookies;           // every "Set-Cookie" line
    std::string body;
    bool complete = false; // the whole body arrived
    devservice::JObject object() const { return devservice::parseObject(body); }
};

// The response in bytes as a server wrote them.
Response parseResponse(const std::string &raw);
// A request's bytes: "Connection: close", a form type for a body unless headers name one.
std::string requestText(int port, const std::string &method, const std::string &target, const std::string &body,
                        const std::vector<std::pair<std::string, std::string>> &headers);

// One request on a fresh connection to 127.0.0.1:port. Raw bytes are sent as given, so a test
// can also send what no HTTP library would.
Response send(int port, const std::string &raw, int timeoutMs = 10000);
// Everything the server writes until it closes the connection.
std::string sendUntilClose(int port, const std::string &raw, int timeoutMs = 10000);
Response request(int port, const std::string &method, const std::string &target, const std::string &body = {},
                 const std::vector<std::pair<std::string, std::string>> &headers = {});
inline Response get(int port, const std::string &target,
                    const std::vector<std::pair<std::string, std::string>> &headers = {})
{
    return request(port, "GET", target, {}, headers);
}
Response postJson(int port, const std::string &target, const std::string &json);

} // namespace devtest
