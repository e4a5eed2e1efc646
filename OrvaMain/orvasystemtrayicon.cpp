/*
 * Init() does the real set-up: until it runs, menu() returns null and the icon has neither picture
 * nor menu.
 */
#include "OrvaMain/orvasystemtrayicon.h"

#include "OrvaMain/orvatraymenu.h"

#include <QDebug>
#include <QIcon>

OrvaSystemTrayIcon::OrvaSystemTrayIcon(OrvaMainViewModelDao *factory, QWidget *parent)
    : QSystemTrayIcon(parent), m_factory(factory)
{
}

OrvaSystemTrayIcon::~OrvaSystemTrayIcon()
{
    qDebug() << "OrvaMain Destruct" << "[" << "~OrvaSystemTrayIcon" << "]";
    // setContextMenu() takes no ownership and the menu has no parent, so it is freed here; without
    // Init() the pointer is null and delete does nothing.
    delete m_menu;
}

bool OrvaSystemTrayIcon::Init()
{
    m_menu = new OrvaTrayMenu(m_factory, nullptr);
    setIcon(QIcon(QStringLiteral(":/images/common/mf_logo.ico")));
    setContextMenu(m_menu);
    setToolTip(QStringLiteral("凯途影音"));
    connect(m_menu, &OrvaTrayMenu::sigShowMainWindow, this, &OrvaSystemTrayIcon::sigShowMainWindow);
    connect(m_menu, &OrvaTrayMenu::sigShowServiceRecommend, this, &OrvaSystemTrayIcon::sigShowServiceRecommend);
    return true;
}
