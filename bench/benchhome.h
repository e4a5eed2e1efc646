#pragma once

#include "TestKit/tempuserdata.h"

#include <QtGlobal>
#include <memory>

namespace benchkit {

// Points the user's folders into a fresh home, so that a benchmark run reads and leaves nothing
// of the real user's, and picks the X display unless a platform was named. Before the
// application; keep what it returns for the whole run. The proxy child's port record is keyed for
// this home alone (TestKit's TempUserData), so that benchmarks started side by side each talk to
// a child of their own: sharing one, each would take segments the other's play was handed.
inline std::unique_ptr<testkit::TempUserData> useFreshHome()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    auto home = std::make_unique<testkit::TempUserData>();
    qputenv("XDG_CONFIG_HOME", (home->home() + QStringLiteral("/config")).toLocal8Bit());
    return home;
}

} // namespace benchkit
