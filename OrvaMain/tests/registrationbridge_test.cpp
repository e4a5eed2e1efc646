/*
 * Feeds event names to PCRegEvent() and checks which signals the bridge emits. The accepted names
 * are spelled Suceess; the usual spelling, other letter case or a trailing space gives no signal.
 */
#include "OrvaMain/qmlmodel/orvathirdloadobject.h"
#include "OrvaMain/tests/signalrecorder.h"

#include <gtest/gtest.h>

namespace {

TEST(RegistrationBridgeTest, OnlyThePagesExactEventNamesAnnounceARegistration)
{
    OrvaThirdLoadObject bridge;
    SignalRecorder recorder;
    recorder.watch(&bridge);
    const std::vector<std::pair<const char *, QStringList>> cases = {
        {"PhoneRegisterSuceess", {"sigPhoneRegisterSuccess()"}},
        {"EmailRegisterSuceess", {"sigEmailRegisterSuccess()"}},
        {"PhoneRegisterSuccess", {}},
        {"phoneregistersuceess", {}},
        {"PhoneRegisterSuceess ", {}},
        {"", {}},
    };
    for (const auto &[event, expected] : cases) {
        SCOPED_TRACE(event);
        // Emissions pile up in one recorder, so each event starts with an empty list.
        recorder.clear();
        bridge.PCRegEvent(event);
        EXPECT_EQ(recorder.emissions, expected);
    }
}

} // namespace
