#pragma once

#include <QMenu>

class OrvaMainViewModelDao;

// The tray icon's menu: open the window, today's recommendation (when the configuration
// offers it), help, feedback, settings, about and exit.
// Built but never created: only OrvaSystemTrayIcon makes it, and nothing makes that.
class OrvaTrayMenu : public QMenu
{
    Q_OBJECT

public:
    OrvaTrayMenu(OrvaMainViewModelDao *factory, QWidget *parent = nullptr);
    ~OrvaTrayMenu() override;

signals:
    void sigShowMainWindow();
    void sigShowServiceRecommend();

public slots:
    void on_openorva_action();
    void on_information_action();
    void on_help_action();
    void on_feedback_action();
    void on_setting_action();
    void on_about_action();
    void on_exitorva_action();

private:
    void createAction();

    OrvaMainViewModelDao *m_factory = nullptr;
};
