#pragma once

#include <QSystemTrayIcon>

class OrvaMainViewModelDao;
class OrvaTrayMenu;

// The tray icon with its menu; the icon only relays the menu's two requests.
// Built but never created: by the start-up contract the program shows no tray icon.
class OrvaSystemTrayIcon : public QSystemTrayIcon
{
    Q_OBJECT

public:
    OrvaSystemTrayIcon(OrvaMainViewModelDao *factory, QWidget *parent = nullptr);
    ~OrvaSystemTrayIcon() override;

    bool Init();
    OrvaTrayMenu *menu() const { return m_menu; }

signals:
    void sigShowMainWindow();
    void sigShowServiceRecommend();

private:
    OrvaTrayMenu *m_menu = nullptr;
    OrvaMainViewModelDao *m_factory = nullptr;
};
