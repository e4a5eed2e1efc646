// Long start-up work (a repair of the store) is shown in a window of its own while it runs,
// and the window goes when the work ends.
#include "Common/base/busynotice.h"
#include "OrvaMain/busywindow.h"

#include <QApplication>
#include <QLabel>
#include <gtest/gtest.h>

namespace {

QLabel *shownNotice()
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w->objectName() == "busyNotice" && w->isVisible())
            return qobject_cast<QLabel *>(w);
    }
    return nullptr;
}

TEST(BusyWindow, LongWorkIsShownWhileItRunsAndTheWindowGoesAfter)
{
    busywindow::install();
    busynotice::testing::setShowAfterMs(0);
    {
        busynotice::Scope work(QStringLiteral("正在修复"));
        EXPECT_EQ(shownNotice(), nullptr);
        work.tick();
        QLabel *notice = shownNotice();
        ASSERT_NE(notice, nullptr);
        EXPECT_EQ(notice->text(), QStringLiteral("正在修复"));
        work.tick();
    }
    EXPECT_EQ(shownNotice(), nullptr);
    busynotice::testing::setShowAfterMs(1000);
    busynotice::setShower({});
}

} // namespace
