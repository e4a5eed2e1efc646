/*
 * Builds a styled menu from a table at construction and turns a click into either a signal of the
 * menu or a request to a view model got from the factory. The feedback, settings and about entries
 * first ask for the main window and then for their dialog. The factory must be non-null and
 * outlive the menu.
 */
#include "OrvaMain/orvatraymenu.h"

#include "Common/config/comserverconfig.h"
#include "OrvaMain/qmlmodel/commodelbufferdata.h"
#include "OrvaMain/qmlmodel/orvacommodel.h"
#include "OrvaMain/qmlmodel/orvamainviewmodeldao.h"
#include "OrvaMain/qmlmodel/orvaplayerotherinfomodel.h"
#include "OrvaMain/qmlmodel/orvausercentermodel.h"

#include <QDebug>

OrvaTrayMenu::OrvaTrayMenu(OrvaMainViewModelDao *factory, QWidget *parent) : QMenu(parent), m_factory(factory)
{
    setStyleSheet(QStringLiteral(
        "QMenu{background:#2C2E36;color:#2C2E36;border:1px solid #2C2E36;}"
        "QMenu::separator{height:1px;background:#2C2E36;}"
        "QMenu::item{ padding:8px 20px;width:90px;height:30px;font:14px  宋体;color:#9DA1A4; }"
        "QMenu::item::selected{background-color:#373941;color:#FFFFFF;}"));
    createAction();
}

OrvaTrayMenu::~OrvaTrayMenu()
{
    qDebug() << "OrvaMain Destruct" << "[" << "~OrvaTrayMenu" << "]";
}

void OrvaTrayMenu::createAction()
{
    struct Item
    {
        QString text;
        QString tip;
        // A member pointer, so the one connect() in the loop below serves the whole table.
        void (OrvaTrayMenu::*slot)();
    };
    QVector<Item> items = {{QStringLiteral("打开凯途影音"), QStringLiteral("打开凯途影音主界面"), &OrvaTrayMenu::on_openorva_action}};
    // Asked once, while the menu is built: a later change of the configuration neither adds nor
    // removes the entry.
    if (ComServerConfig::instance()->bHasTodayRecommend())
        items.push_back({QStringLiteral("打开凯途资讯"), QStringLiteral("打开凯途影音今日推荐"), &OrvaTrayMenu::on_information_action});
    items.push_back({QStringLiteral("帮助"), QStringLiteral("打开帮助信息"), &OrvaTrayMenu::on_help_action});
    items.push_back({QStringLiteral("反馈"), QStringLiteral("打开反馈信息"), &OrvaTrayMenu::on_feedback_action});
    items.push_back({QStringLiteral("设置"), QStringLiteral("打开设置界面"), &OrvaTrayMenu::on_setting_action});
    items.push_back({QStringLiteral("关于"), QStringLiteral("打开关于界面"), &OrvaTrayMenu::on_about_action});
    items.push_back({QStringLiteral("退出"), QStringLiteral("点击退出凯途影音"), &OrvaTrayMenu::on_exitorva_action});
    for (int i = 0; i < items.size(); ++i) {
        QAction *action = addAction(items[i].text);
        action->setStatusTip(items[i].tip);
        connect(action, &QAction::triggered, this, items[i].slot);
        // Separators go between entries, not after the last: six entries get five, seven get six.
        if (i + 1 < items.size())
            addSeparator();
    }
}

void OrvaTrayMenu::on_openorva_action()
{
    emit sigShowMainWindow();
}

void OrvaTrayMenu::on_information_action()
{
    emit sigShowServiceRecommend();
}

void OrvaTrayMenu::on_help_action()
{
    m_factory->createCommonModel()->reqOpenOrvaHelpPage();
}

void OrvaTrayMenu::on_feedback_action()
{
    emit sigShowMainWindow();
    ComModelBufferData *state = m_factory->createComBufferDataModel();
    // A null buffer model counts as not logged in, so the user centre is asked instead of the
    // dialog being opened.
    if (state && state->isLogined())
        emit m_factory->createPlayerOtherInfoModel()->sigMenuShowFeedbackDialog();
    else
        m_factory->createUserCenterModel()->reqNotAllowLoad(2);
}

void OrvaTrayMenu::on_setting_action()
{
    emit sigShowMainWindow();
    m_factory->createCommonModel()->reqMenuShowSystemSettingDialog();
}

void OrvaTrayMenu::on_about_action()
{
    emit sigShowMainWindow();
    // Emits the model's signal directly, where on_setting_action goes through a request method of
    // the same model.
    emit m_factory->createCommonModel()->sigMenuShowSystemAboutDialog();
}

void OrvaTrayMenu::on_exitorva_action()
{
    m_factory->createCommonModel()->reqQuitOrva();
}
