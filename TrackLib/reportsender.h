#pragma once

#include "TrackLib/tracklib_global.h"

#include <chrono>
#include <functional>
#include <memory>
#include <string>

struct ReportSenderLimits
{
    int workers = 2;
    int capacity = 256;       // queued reports; a report that finds the queue full is dropped
    long timeoutSeconds = 10; // per request
};

// Sends finished report addresses as HTTP GETs on a fixed set of worker threads fed by a
// bounded queue, so that reporting never makes its caller wait for the collector and never
// piles up threads. Replies are ignored and nothing is retried.
class TRACKLIB_EXPORT ReportSender
{
public:
    using Limits = ReportSenderLimits;
    // Performs one GET; the default is the common HTTP client.
    using Transport = std::function<void(const std::string &url, long timeoutSeconds)>;

    explicit ReportSender(const Limits &limits = Limits(), Transport transport = Transport());
    // Shuts down (see shutdown).
    ~ReportSender();
    ReportSender(const ReportSender &) = delete;
    ReportSender &operator=(const ReportSender &) = delete;

    // Queues one report; false when it was dropped (queue full, or shut down).
    bool post(std::string url);

    // Drops the queued reports, ends the idle workers and gives the reports in flight up to
    // `grace` to finish. A worker still inside its request then is left to finish it on its
    // own: it keeps its state and the request's settings by value, so it touches nothing the
    // program frees after this returns, and this never waits on the network beyond `grace`.
    void shutdown(std::chrono::milliseconds grace = std::chrono::milliseconds(0));

    // Reports dropped because the queue was full.
    int droppedCount() const;
    int queuedCount() const;
    // Worker threads not yet ended; one left inside its request by shutdown counts until it
    // returns.
    int runningWorkers() const;

    // The sender of every reporter session, made on first use.
    static std::shared_ptr<ReportSender> shared();
    // Shuts the shared sender down and starts a fresh one with these limits.
    static void resetShared(const Limits &limits = Limits(), Transport transport = Transport());
    // How long program exit waits for the reports in flight.
    static constexpr std::chrono::milliseconds kExitGrace{1000};
    // Shuts the shared sender down for good (program exit); later reports are dropped.
    static void shutdownShared(std::chrono::milliseconds grace = kExitGrace);

private:
    struct State;
    static void work(const std::shared_ptr<State> &state, int index);

    std::shared_ptr<State> m_state;
};
