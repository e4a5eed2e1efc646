#pragma once

#include <QString>
#include <atomic>
#include <mutex>
#include <string>
#include <thread>

// The loading picture's address as the CMS service serves it, asked once on a thread of its
// own so that the start page never waits on the network.
class CmsPictureLookup
{
public:
    // Starts the request to the service's address.
    explicit CmsPictureLookup(const std::string &serviceUrl);
    // Waits for the request, which its own time-out bounds.
    ~CmsPictureLookup();
    CmsPictureLookup(const CmsPictureLookup &) = delete;
    CmsPictureLookup &operator=(const CmsPictureLookup &) = delete;

    bool finished() const { return m_finished.load(std::memory_order_acquire); }
    // The served http or https address once finished; empty for no usable answer.
    QString address() const;

    // The address one answer serves: the "url" of a "data" array of exactly one element,
    // when it is an http or https address; else empty.
    static QString addressOf(const std::string &answer);

private:
    void run(const std::string &serviceUrl);

    mutable std::mutex m_mutex;
    QString m_address;
    std::atomic<bool> m_finished{false};
    std::thread m_thread;
};
