#include "OrvaMain/orvasystemtrayicon.h"
#include "OrvaMain/orvatraymenu.h"
#include "OrvaMain/qmlmodel/commodelbufferdata.h"
#include "OrvaMain/qmlmodel/orvamainviewmodeldao.h"
#include "OrvaMain/qmlmodel/orvaplayerotherinfomodel.h"
#include "OrvaMain/qmlmodel/orvausercentermodel.h"
#include "OrvaMain/tests/shellfixture.h"

#include <QAction>
#include <QSignalSpy>

namespace {

using TrayMenu = shelltest::ShellTest;

TEST_F(TrayMenu, ItemsFollowTheConfigurationsRecommendationSwitch)
{
    FakeTaskHub hub;
    OrvaMainViewModelDao factory(&hub, nullptr);
    ASSERT_TRUE(factory.Init());
    struct Case
    {
        bool recommend;
        QStringList texts;
        QStringList tips;
        int separators;
    };
    const Case cases[] = {
        {false, {"打开凯途影音", "帮助", "反馈", "设置", "关于", "退出"},
         {"打开凯途影音主界面", "打开帮助信息", "打开反馈信息", "打开设置界面", "打开关于界面", "点击退出凯途影音"}, 5},
        {true, {"打开凯途影音", "打开凯途资讯", "帮助", "反馈", "设置", "关于", "退出"},
         {"打开凯途影音主界面", "打开凯途影音今日推荐", "打开帮助信息", "打开反馈信息", "打开设置界面", "打开关于界面",
          "点击退出凯途影音"}, 6},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.recommend);
        ComServerConfig::instance()->initServerConfig(
            configtest::document({{"today_recommend_enable", c.recommend ? "true" : "false"}}));
        OrvaTrayMenu menu(&factory);
        QStringList texts, tips;
        int separators = 0;
        for (QAction *action : menu.actions()) {
            if (action->isSeparator()) {
                ++separators;
                continue;
            }
            texts << action->text();
            tips << action->statusTip();
        }
        EXPECT_EQ(texts, c.texts);
        EXPECT_EQ(tips, c.tips);
        EXPECT_EQ(separators, c.separators);
        EXPECT_FALSE(menu.actions().last()->isSeparator());
    }
}

TEST_F(TrayMenu, FeedbackAsksToLogInFirst)
{
    FakeTaskHub hub;
    OrvaMainViewModelDao factory(&hub, nullptr);
    ASSERT_TRUE(factory.Init());
    OrvaSystemTrayIcon icon(&factory);
    ASSERT_TRUE(icon.Init());
    EXPECT_EQ(icon.toolTip(), "凯途影音");
    EXPECT_FALSE(icon.icon().isNull());

    QStringList order;
    QObject::connect(&icon, &OrvaSystemTrayIcon::sigShowMainWindow, [&order] { order << "show"; });
    QObject::connect(factory.createUserCenterModel(), &OrvaUserCenterModel::sigLoadWarning,
                     [&order](int kind) { order << QString("login %1").arg(kind); });
    QObject::connect(factory.createPlayerOtherInfoModel(), &OrvaPlayerOtherInfoModel::sigMenuShowFeedbackDialog,
                     [&order] { order << "feedback"; });
    icon.menu()->on_feedback_action();
    EXPECT_EQ(order, (QStringList{"show", "login 2"}));

    order.clear();
    factory.createComBufferDataModel()->setIsLogined(true);
    icon.menu()->on_feedback_action();
    EXPECT_EQ(order, (QStringList{"show", "feedback"}));
}

} // namespace
