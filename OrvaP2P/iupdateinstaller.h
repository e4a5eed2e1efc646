#pragma once

struct stXp2pStartParams;

// The outside P2P engine's entry points, bound by name.
using P2PEventCallback = void (*)(int level, int code);
using P2PLogFunc = void (*)(const char *line);

struct IUpdateInstaller
{
    const char *(*GetCurVN)() = nullptr;
    int (*AutoStart)(int model) = nullptr;
    int (*AutoStop)() = nullptr;
    int (*GetStateAutoStart)() = nullptr;
    int (*GetErrorCode)() = nullptr;
    int (*GetUpdatePercent)() = nullptr;
    int (*GetP2PModState)(const char *state, int length) = nullptr;
    void (*SetP2PCallback)(P2PEventCallback callback) = nullptr;
    int (*SetOptions)(int option, int value) = nullptr;
    // 0: the P2P address is written NUL-terminated into out (at most *length characters).
    int (*GetXP2PUrl)(char live, const char *base64Url, char *out, int *length, const char *resourceId) = nullptr;
    int (*SetXP2PStartParams)(const stXp2pStartParams *params) = nullptr;
    void (*SetXP2PLogFunc)(P2PLogFunc log) = nullptr;
};
