#pragma once

#include <QtGlobal>

namespace testkit {

// A TCP port on 127.0.0.1 that listens and never accepts: the system completes up to
// `backlog` connections in its queue, and nobody reads what they send.
class RawListener
{
public:
    explicit RawListener(int backlog);
    ~RawListener();
    RawListener(const RawListener &) = delete;
    RawListener &operator=(const RawListener &) = delete;

    quint16 port() const { return m_port; }

private:
    int m_fd = -1;
    quint16 m_port = 0;
};

} // namespace testkit
