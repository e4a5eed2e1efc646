#include "tools/devservice/tests/testclient.h"

#include <Poco/Net/SocketAddress.h>
#include <Poco/Net/StreamSocket.h>
#include <Poco/String.h>

namespace devtest {

namespace {

Poco::Net::StreamSocket connectAndSend(int port, const std::string &raw, int timeoutMs)
{
    Poco::Net::StreamSocket socket;
    socket.connect(Poco::Net::SocketAddress("127.0.0.1", static_cast<Poco::UInt16>(port)), Poco::Timespan(5, 0));
    socket.setReceiveTimeout(Poco::Timespan(timeoutMs / 1000, (timeoutMs % 1000) * 1000));
    socket.sendBytes(raw.data(), static_cast<int>(raw.size()));
    return socket;
}

} // namespace

Response send(int port, const std::string &raw, int timeoutMs)
{
    Response r;
    Poco::Net::StreamSocket socket = connectAndSend(port, raw, timeoutMs);
    std::string in;
    char buffer[65536];
    size_t headEnd = std::string::npos;
    size_t length = std::string::npos;
    for (;;) {
        int n = 0;
        try {
            n = socket.receiveBytes(buffer, sizeof buffer);
        } catch (const Poco::Exception &) {
            n = 0; // reset or timeout: what arrived is the answer
        }
        if (n <= 0)
            break;
        in.append(buffer, static_cast<size_t>(n));
        if (headEnd == std::string::npos && (headEnd = in.find("\r\n\r\n")) != std::string::npos) {
            const Response head = parseResponse(in.substr(0, headEnd + 4));
            r.status = head.status;
            r.headers = head.headers;
            r.cookies = head.cookies;
            if (r.headers.count("content-length"))
                length = std::stoul(r.headers["content-length"]);
        }
        if (headEnd != std::string::npos && length != std::string::npos && in.size() >= headEnd + 4 + length)
            break;
    }
    if (headEnd != std::string::npos) {
        r.body = in.substr(headEnd + 4);
        r.complete = length != std::string::npos && r.body.size() == length;
        if (r.complete)
            r.body.resize(length);
    }
    return r;
}

std::string sendUntilClose(int port, const std::string &raw, int timeoutMs)
{
    Poco::Net::StreamSocket socket = connectAndSend(port, raw, timeoutMs);
    std::string in;
    char buffer[65536];
    for (;;) {
        int n = 0;
        try {
            n = socket.receiveBytes(buffer, sizeof buffer);
        } catch (const Poco::Exception &) {
            n = 0;
        }
        if (n <= 0)
            return in;
        in.append(buffer, static_cast<size_t>(n));
    }
}

std::string requestText(int port, const std::string &method, const std::string &target, const std::string &body,
                        const std::vector<std::pair<std::string, std::string>> &headers)
{
    std::string raw = method + " " + target + " HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port)
        + "\r\nConnection: close\r\n";
    bool typed = false;
    for (const auto &h : headers) {
        raw += h.first + ": " + h.second + "\r\n";
        typed = typed || Poco::icompare(h.first, "content-type") == 0;
    }
    if (!body.empty() || method == "POST" || method == "PUT" || method == "DELETE") {
        if (!typed && !body.empty())
            raw += "Content-Type: application/x-www-form-urlencoded\r\n";
        raw += "Content-Length: " + std::to_string(body.size()) + "\r\n";
    }
    raw += "\r\n" + body;
    return raw;
}

Response request(int port, const std::string &method, const std::string &target, const std::string &body,
                 const std::vector<std::pair<std::string, std::string>> &headers)
{
    return send(port, requestText(port, method, target, body, headers));
}

Response parseResponse(const std::string &raw)
{
    Response r;
    const size_t headEnd = raw.find("\r\n\r\n");
    if (raw.size() < 12 || headEnd == std::string::npos)
        return r;
    r.status = std::stoi(raw.substr(9, 3));
    size_t pos = raw.find("\r\n");
    while (pos < headEnd) {
        const size_t next = raw.find("\r\n", pos + 2);
        const std::string line = raw.substr(pos + 2, next - pos - 2);
        const size_t colon = line.find(':');
        if (colon != std::string::npos) {
            const std::string name = Poco::toLower(line.substr(0, colon));
            r.headers[name] = Poco::trim(line.substr(colon + 1));
            if (name == "set-cookie")
                r.cookies.push_back(r.headers[name]);
        }
        pos = next;
    }
    r.body = raw.substr(headEnd + 4);
    r.complete = r.headers.count("content-length") && r.body.size() == std::stoul(r.headers["content-length"]);
    return r;
}

Response postJson(int port, const std::string &target, const std::string &json)
{
    return request(port, "POST", target, json, {{"Content-Type", "application/json"}});
}

} // namespace devtest
