#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// A raw TCP peer on 127.0.0.1 that answers each request with the bytes a test scripts: it can
// cut an answer after some bytes, stall, or close. Requests are recorded byte for byte.
class ScriptedPeer
{
public:
    struct Answer
    {
        std::string bytes;
        size_t closeAfter = std::string::npos; // close once this many bytes are sent
        bool stall = false;                    // after sending, hold the connection silent
    };
    // Gets the request's bytes and its number (0 first) over all connections.
    using Script = std::function<Answer(const std::string &request, int index)>;

    explicit ScriptedPeer(Script script);
    ~ScriptedPeer();

    bool start();
    uint16_t port() const { return m_port; }
    std::string url(const std::string &path) const;
    std::vector<std::string> requests() const;
    int connections() const { return m_connections.load(); }

    // Answer text for a status, headers and a body (Content-Length added unless given).
    static std::string answer(int status, const std::string &headers, const std::string &body,
                              bool addLength = true);

private:
    void acceptLoop();
    void serve(int fd);

    Script m_script;
    int m_listen = -1;
    uint16_t m_port = 0;
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_connections{0};
    std::thread m_acceptor;
    mutable std::mutex m_lock;
    std::vector<std::string> m_requests;
    std::vector<std::thread> m_workers;
};
