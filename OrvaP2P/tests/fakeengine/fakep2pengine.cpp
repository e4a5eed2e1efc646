// A stand-in P2P engine: records what the adapter hands it and reports events from a thread
// of its own, as the real engine does.
#include "OrvaP2P/tests/fakeengine/fakep2pengine.h"

#include <atomic>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <thread>

#define FAKE_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

using Callback = void (*)(int, int);

std::mutex g_mutex;
FakeP2PRecord g_record;
std::atomic<Callback> g_callback{nullptr};
int g_urlAnswer = 0;
char g_urlOutput[256];
std::thread g_storm;
std::atomic<bool> g_stormRunning{false};
std::atomic<int> g_stormEvents{0};

void copyText(char *into, std::size_t size, const char *text)
{
    std::strncpy(into, text ? text : "", size - 1);
    into[size - 1] = '\0';
}

// Reads the start record by the engine's own offsets, not through the adapter's declaration.
const char *pointerAt(const void *record, std::size_t offset)
{
    const char *text = nullptr;
    std::memcpy(&text, static_cast<const unsigned char *>(record) + offset, sizeof text);
    return text;
}

} // namespace

FAKE_EXPORT const char *GetCurVN() { return "fake-1"; }
FAKE_EXPORT int GetP2PModState(const char *, int length) { return 7000 + length; }
FAKE_EXPORT int GetStateAutoStart() { return 0; }
FAKE_EXPORT int GetErrorCode() { return 0; }
FAKE_EXPORT int GetUpdatePercent() { return 100; }
FAKE_EXPORT void SetXP2PLogFunc(void (*)(const char *)) {}

FAKE_EXPORT int AutoStart(int model)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    ++g_record.autoStartCalls;
    g_record.lastModel = model;
    return 0;
}

FAKE_EXPORT int AutoStop()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    ++g_record.autoStopCalls;
    return 0;
}

FAKE_EXPORT void SetP2PCallback(Callback callback)
{
    g_callback.store(callback);
    std::lock_guard<std::mutex> lock(g_mutex);
    g_record.callbackSet = callback != nullptr;
}

#ifndef FAKE_P2P_WITHOUT_SET_OPTIONS
FAKE_EXPORT int SetOptions(int option, int value)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    ++g_record.setOptionsCalls;
    g_record.optionA = option;
    g_record.optionB = value;
    return 0;
}
#endif

FAKE_EXPORT int SetXP2PStartParams(const void *params)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    ++g_record.startParamsCalls;
    if (!params)
        return -1;
    std::memcpy(&g_record.version, params, sizeof g_record.version);
    copyText(g_record.package, sizeof g_record.package, pointerAt(params, 8));
    copyText(g_record.appId, sizeof g_record.appId, pointerAt(params, 16));
    copyText(g_record.appKey, sizeof g_record.appKey, pointerAt(params, 24));
    copyText(g_record.secretKey, sizeof g_record.secretKey, pointerAt(params, 32));
    copyText(g_record.workDir, sizeof g_record.workDir, pointerAt(params, 40));
    return 0;
}

FAKE_EXPORT int GetXP2PUrl(char live, const char *input, char *output, int *length, const char *resourceId)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    ++g_record.urlCalls;
    g_record.lastLive = live;
    g_record.lastLength = length ? *length : -1;
    copyText(g_record.lastInput, sizeof g_record.lastInput, input);
    copyText(g_record.lastResourceId, sizeof g_record.lastResourceId, resourceId);
    if (g_urlAnswer == 0 && length && *length > 0) {
        std::strncpy(output, g_urlOutput, static_cast<std::size_t>(*length));
        output[*length] = '\0';
    }
    return g_urlAnswer;
}

FAKE_EXPORT FakeP2PRecord *FakeP2P_Record()
{
    return &g_record;
}

FAKE_EXPORT void FakeP2P_Reset()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    std::memset(&g_record, 0, sizeof g_record);
    g_urlAnswer = 0;
    g_urlOutput[0] = '\0';
}

FAKE_EXPORT void FakeP2P_SetUrlAnswer(int result, const char *address)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    g_urlAnswer = result;
    copyText(g_urlOutput, sizeof g_urlOutput, address);
}

FAKE_EXPORT int FakeP2P_Fire(int level, int code)
{
    const Callback callback = g_callback.load();
    if (!callback)
        return 0;
    const std::thread::id caller = std::this_thread::get_id();
    std::thread engine([=] {
        callback(level, code);
        if (std::this_thread::get_id() != caller) {
            std::lock_guard<std::mutex> lock(g_mutex);
            ++g_record.eventsFromOwnThread;
        }
    });
    engine.join();
    return 1;
}

FAKE_EXPORT void FakeP2P_StartStorm(int level, int code)
{
    g_stormEvents = 0;
    g_stormRunning = true;
    g_storm = std::thread([=] {
        while (g_stormRunning.load()) {
            if (const Callback callback = g_callback.load()) {
                callback(level, code);
                ++g_stormEvents;
            }
            std::this_thread::yield();
        }
    });
}

FAKE_EXPORT int FakeP2P_StopStorm()
{
    g_stormRunning = false;
    if (g_storm.joinable())
        g_storm.join();
    return g_stormEvents.load();
}
