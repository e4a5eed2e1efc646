#pragma once

// What the fake engine was given; read by the tests through FakeP2P_Record.
struct FakeP2PRecord
{
    int autoStartCalls;
    int lastModel;
    int autoStopCalls;
    int setOptionsCalls;
    int optionA;
    int optionB;
    int callbackSet;
    int startParamsCalls;
    unsigned short version;
    char package[64];
    char appId[64];
    char appKey[64];
    char secretKey[64];
    char workDir[1024];
    int urlCalls;
    int lastLive;
    int lastLength;
    char lastInput[2100];
    char lastResourceId[64];
    int eventsFromOwnThread;
};

extern "C" {
using FakeP2P_RecordFn = FakeP2PRecord *(*)();
using FakeP2P_ResetFn = void (*)();
using FakeP2P_SetUrlAnswerFn = void (*)(int result, const char *address);
// Calls the callback from a thread of the engine's own and waits for it; 0 without a callback.
using FakeP2P_FireFn = int (*)(int level, int code);
// Fires events from the engine's thread until stopped; StopStorm answers how many it fired.
using FakeP2P_StartStormFn = void (*)(int level, int code);
using FakeP2P_StopStormFn = int (*)();
}
