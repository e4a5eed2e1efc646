#include "OrvaMain/platform/websandbox.h"

#include <cctype>
#include <gtest/gtest.h>

namespace {

struct SandboxCase
{
    const char *name;
    uid_t user;
    QStringList arguments;
    QByteArray chromiumFlags;
    bool disableSandboxSet;
    bool refused;
};

class WebSandboxTest : public ::testing::TestWithParam<SandboxCase>
{
};

TEST_P(WebSandboxTest, RefusesRootOnlyWhileTheSandboxIsOn)
{
    const SandboxCase &c = GetParam();
    const QString refusal = webSandboxRefusal(c.user, c.arguments, c.chromiumFlags, c.disableSandboxSet);
    EXPECT_EQ(!refusal.isEmpty(), c.refused) << c.name;
    if (c.refused) {
        EXPECT_FALSE(refusal.contains(QLatin1Char('\n'))) << "one line";
        EXPECT_TRUE(refusal.contains(QLatin1String("root")));
        EXPECT_TRUE(refusal.contains(QLatin1String("QTWEBENGINE_CHROMIUM_FLAGS=--no-sandbox")));
    }
}

const QStringList kProgram = {QStringLiteral("/opt/orva/Orva")};

INSTANTIATE_TEST_SUITE_P(
    Users, WebSandboxTest,
    ::testing::Values(
        SandboxCase{"user", 1000, kProgram, "", false, false},
        SandboxCase{"root", 0, kProgram, "", false, true},
        SandboxCase{"root, other flags", 0, kProgram, "--disable-gpu", false, true},
        SandboxCase{"root, flag among others", 0, kProgram, "--disable-gpu  --no-sandbox", false, false},
        SandboxCase{"root, flag alone", 0, kProgram, "--no-sandbox", false, false},
        SandboxCase{"root, a longer flag is not it", 0, kProgram, "--no-sandboxing", false, true},
        SandboxCase{"root, argument", 0, kProgram + QStringList{QStringLiteral("--no-sandbox")}, "", false, false},
        // The engine takes the variable's presence, whatever its value, for the switch.
        SandboxCase{"root, environment switch", 0, kProgram, "", true, false}),
    [](const ::testing::TestParamInfo<SandboxCase> &info) {
        std::string name;
        for (const char *c = info.param.name; *c; ++c)
            name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
        return name;
    });

} // namespace
