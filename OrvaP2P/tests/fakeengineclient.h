/*
 * Loads the fake engine by path, looks up its control functions by exported name and forwards
 * calls to them, so that a test can read what the engine received and make it report events. The
 * methods call the resolved pointers unchecked, so they need a library that loaded and exports all
 * six names.
 */
#pragma once

#include "OrvaP2P/tests/fakeengine/fakep2pengine.h"

#include <QLibrary>
#include <QString>
#include <gtest/gtest.h>

// The tests' handle on a fake engine: the same loaded library the adapter binds, kept
// loaded for the whole run so its record survives the adapter's unload.
class FakeEngineClient
{
public:
    explicit FakeEngineClient(const char *path) : m_library(QString::fromLocal8Bit(path))
    {
        // ADD_FAILURE marks the test as failed but does not leave the constructor.
        if (!m_library.load())
            ADD_FAILURE() << m_library.errorString().toStdString();
        m_record = reinterpret_cast<FakeP2P_RecordFn>(m_library.resolve("FakeP2P_Record"));
        m_reset = reinterpret_cast<FakeP2P_ResetFn>(m_library.resolve("FakeP2P_Reset"));
        m_setUrlAnswer = reinterpret_cast<FakeP2P_SetUrlAnswerFn>(m_library.resolve("FakeP2P_SetUrlAnswer"));
        m_fire = reinterpret_cast<FakeP2P_FireFn>(m_library.resolve("FakeP2P_Fire"));
        m_startStorm = reinterpret_cast<FakeP2P_StartStormFn>(m_library.resolve("FakeP2P_StartStorm"));
        m_stopStorm = reinterpret_cast<FakeP2P_StopStormFn>(m_library.resolve("FakeP2P_StopStorm"));
    }

    static FakeEngineClient &full()
    {
        // Built on first use and shared by the whole test process, so what one test leaves in the
        // record stays until reset().
        static FakeEngineClient engine(FAKE_P2P_ENGINE);
        return engine;
    }

    // Refers to the engine's record rather than a copy: save a counter's value before a call if
    // the difference matters.
    const FakeP2PRecord &record() const { return *m_record(); }
    void reset() { m_reset(); }
    void setUrlAnswer(int result, const char *address) { m_setUrlAnswer(result, address); }
    // The engine answers 0 when it holds no callback, so true means that the event was delivered,
    // and its effects can be checked as soon as this returns.
    bool fire(int level, int code) { return m_fire(level, code) == 1; }
    void startStorm(int level, int code) { m_startStorm(level, code); }
    int stopStorm() { return m_stopStorm(); }

private:
    QLibrary m_library;
    FakeP2P_RecordFn m_record = nullptr;
    FakeP2P_ResetFn m_reset = nullptr;
    FakeP2P_SetUrlAnswerFn m_setUrlAnswer = nullptr;
    FakeP2P_FireFn m_fire = nullptr;
    FakeP2P_StartStormFn m_startStorm = nullptr;
    FakeP2P_StopStormFn m_stopStorm = nullptr;
};
