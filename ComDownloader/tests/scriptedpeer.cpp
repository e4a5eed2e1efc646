#include "ComDownloader/tests/scriptedpeer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

ScriptedPeer::ScriptedPeer(Script script)
    : m_script(std::move(script))
{
}

ScriptedPeer::~ScriptedPeer()
{
    m_stop.store(true);
    if (m_acceptor.joinable())
        m_acceptor.join();
    std::vector<std::thread> workers;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        workers.swap(m_workers);
    }
    for (std::thread &worker : workers)
        worker.join();
    if (m_listen >= 0)
        ::close(m_listen);
}

bool ScriptedPeer::start()
{
    m_listen = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (m_listen < 0)
        return false;
    int yes = 1;
    ::setsockopt(m_listen, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (::bind(m_listen, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0
        || ::listen(m_listen, 16) != 0
        || ::getsockname(m_listen, reinterpret_cast<sockaddr *>(&address), &length) != 0)
        return false;
    m_port = ntohs(address.sin_port);
    m_acceptor = std::thread([this] { acceptLoop(); });
    return true;
}

std::string ScriptedPeer::url(const std::string &path) const
{
    return "http://127.0.0.1:" + std::to_string(m_port) + path;
}

std::vector<std::string> ScriptedPeer::requests() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_requests;
}

std::string ScriptedPeer::answer(int status, const std::string &headers, const std::string &body,
                                 bool addLength)
{
    std::string text = "HTTP/1.1 " + std::to_string(status) + " X\r\n" + headers;
    if (addLength)
        text += "Content-Length: " + std::to_string(body.size()) + "\r\n";
    return text + "\r\n" + body;
}

void ScriptedPeer::acceptLoop()
{
    while (!m_stop.load()) {
        pollfd entry{m_listen, POLLIN, 0};
        if (::poll(&entry, 1, 50) <= 0)
            continue;
        const int fd = ::accept4(m_listen, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0)
            continue;
        ++m_connections;
        std::lock_guard<std::mutex> lock(m_lock);
        m_workers.emplace_back([this, fd] { serve(fd); });
    }
}

void ScriptedPeer::serve(int fd)
{
    std::string received;
    char buffer[4096];
    while (!m_stop.load()) {
        const std::string::size_type end = received.find("\r\n\r\n");
        if (end == std::string::npos) {
            pollfd entry{fd, POLLIN, 0};
            if (::poll(&entry, 1, 50) <= 0)
                continue;
            const ssize_t got = ::recv(fd, buffer, sizeof buffer, 0);
            if (got <= 0)
                break;
            received.append(buffer, static_cast<size_t>(got));
            continue;
        }
        const std::string request = received.substr(0, end + 4);
        received.erase(0, end + 4);
        int index = 0;
        {
            std::lock_guard<std::mutex> lock(m_lock);
            index = static_cast<int>(m_requests.size());
            m_requests.push_back(request);
        }
        const Answer answer = m_script(request, index);
        const size_t count = std::min(answer.bytes.size(), answer.closeAfter);
        size_t sent = 0;
        while (sent < count) {
            const ssize_t n = ::send(fd, answer.bytes.data() + sent, count - sent, MSG_NOSIGNAL);
            if (n <= 0)
                break;
            sent += static_cast<size_t>(n);
        }
        if (answer.closeAfter != std::string::npos)
            break;
        while (answer.stall && !m_stop.load())
            ::usleep(20000);
    }
    ::close(fd);
}
