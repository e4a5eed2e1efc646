#pragma once

#include "OrvaBusinessData/download/downloadseams.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

// The video services of a download answered in-process: every video resolves to a short
// video of its own unless refused; an answer can be held back, at most `kHoldLimitMs`.
class VdnDouble
{
public:
    static constexpr int kHoldLimitMs = 10000;

    // The services with video information, VDN address and VDN answer replaced.
    DownloadServices services() const;

    void refuse(const std::string &videoId);
    void hold(const std::string &videoId);
    void release();
    // Waits until the video's VDN answer was asked for; false after `timeoutMs`.
    bool waitUntilAsked(const std::string &videoId, int timeoutMs = 5000) const;
    // The ids whose VDN answer was asked for, in order, and how many answers went back.
    std::vector<std::string> asked() const;
    int answered() const;

private:
    struct State
    {
        mutable std::mutex mutex;
        mutable std::condition_variable changed;
        std::set<std::string> refused;
        std::set<std::string> held;
        bool released = false;
        std::vector<std::string> asked;
        int answered = 0;
    };
    std::shared_ptr<State> m_state = std::make_shared<State>();
};
