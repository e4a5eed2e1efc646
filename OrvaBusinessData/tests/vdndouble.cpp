/*
 * Answers the video services of a download without a network, under the control of a test.
 * services() hands out functions that share one State with this object; refuse, hold and release
 * steer the answers, while waitUntilAsked, asked and answered observe them. One mutex guards the
 * whole state, and one condition variable announces questions, answers and the release.
 */
#include "OrvaBusinessData/tests/vdndouble.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <chrono>

namespace {

const std::string kAddress = "vdn://";

std::string answerFor(const std::string &id)
{
    const QJsonArray chapters{QJsonObject{{"url", QString("http://127.0.0.1:9/%1/0.ts").arg(id.c_str())},
                                          {"duration", 4}}};
    const QJsonObject answer{{"video", QJsonObject{{"chapters", chapters}}}};
    return QJsonDocument(answer).toJson(QJsonDocument::Compact).toStdString();
}

} // namespace

DownloadServices VdnDouble::services() const
{
    DownloadServices services;
    services.videoInfo = [](const std::string &) { return std::string("{}"); };
    services.vdnUrl = [](int, const std::string &id, const std::string &) { return kAddress + id; };
    // The lambda captures the shared state, not this object, so the services stay usable after the
    // VdnDouble is gone.
    std::shared_ptr<State> state = m_state;
    services.vdnInfo = [state](const std::string &url, const std::string &) {
        const std::string id = url.substr(kAddress.size());
        std::unique_lock<std::mutex> lock(state->mutex);
        state->asked.push_back(id);
        // Sent before the hold, so that waitUntilAsked returns while the answer is still held
        // back.
        state->changed.notify_all();
        if (state->held.count(id)) {
            // Waiting gives up the mutex, so other videos are answered meanwhile. After the time
            // limit the answer goes out without a release.
            state->changed.wait_for(lock, std::chrono::milliseconds(kHoldLimitMs), [&] { return state->released; });
        }
        ++state->answered;
        state->changed.notify_all();
        OrvaError error;
        if (state->refused.count(id)) {
            error.setHttpStatus(404);
            return std::make_pair(std::string(), error);
        }
        error.setHttpStatus(200);
        return std::make_pair(answerFor(id), error);
    };
    return services;
}

void VdnDouble::refuse(const std::string &videoId)
{
    std::lock_guard<std::mutex> lock(m_state->mutex);
    m_state->refused.insert(videoId);
}

void VdnDouble::hold(const std::string &videoId)
{
    std::lock_guard<std::mutex> lock(m_state->mutex);
    m_state->held.insert(videoId);
}

void VdnDouble::release()
{
    std::lock_guard<std::mutex> lock(m_state->mutex);
    // Never set back: from here on, held videos are answered without waiting.
    m_state->released = true;
    m_state->changed.notify_all();
}

bool VdnDouble::waitUntilAsked(const std::string &videoId, int timeoutMs) const
{
    std::unique_lock<std::mutex> lock(m_state->mutex);
    return m_state->changed.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] {
        return std::find(m_state->asked.begin(), m_state->asked.end(), videoId) != m_state->asked.end();
    });
}

std::vector<std::string> VdnDouble::asked() const
{
    std::lock_guard<std::mutex> lock(m_state->mutex);
    return m_state->asked;
}

int VdnDouble::answered() const
{
    std::lock_guard<std::mutex> lock(m_state->mutex);
    return m_state->answered;
}
