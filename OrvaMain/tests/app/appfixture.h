#pragma once

#include "OrvaMain/orvaapplication.h"
#include "OrvaMain/orvaviewmanager.h"
#include "OrvaMain/qmlmodel/orvamainviewmodeldao.h"
#include "OrvaMain/tests/shellfixture.h"

#include <memory>

namespace apptest {

inline OrvaApplication *app()
{
    return qobject_cast<OrvaApplication *>(QCoreApplication::instance());
}

// A main window over a factory with a fake task hub, on a chosen available screen area.
class WindowTest : public shelltest::ShellTest
{
protected:
    void SetUp() override
    {
        shelltest::ShellTest::SetUp();
        OrvaViewManager::setAvailableAreaSource([this] { return area; });
    }
    void TearDown() override
    {
        window.reset();
        factory.reset();
        OrvaViewManager::setAvailableAreaSource({});
        shelltest::ShellTest::TearDown();
    }
    OrvaViewManager *makeWindow()
    {
        factory = std::make_unique<OrvaMainViewModelDao>(&hub, nullptr);
        EXPECT_TRUE(factory->Init());
        window = std::make_unique<OrvaViewManager>(factory.get(), app(), nullptr);
        return window.get();
    }

    QRect area{0, 0, 1440, 900};
    FakeTaskHub hub;
    std::unique_ptr<OrvaMainViewModelDao> factory;
    std::unique_ptr<OrvaViewManager> window;
};

} // namespace apptest
