#pragma once

#include <QMainWindow>
#include <QRect>
#include <functional>

class CProcessManager;
class OrvaApplication;
class OrvaComModel;
class OrvaMainViewModelDao;
class QAction;
class QQuickView;

// The one top-level window: frameless, holding the QML view with the view models as its
// context objects, and carrying out the window requests of the QML and the common model.
class OrvaViewManager : public QMainWindow
{
    Q_OBJECT

public:
    // The desktop's available area; replaceable so tests can choose the screen.
    using AvailableArea = std::function<QRect()>;
    static void setAvailableAreaSource(AvailableArea source);
    static QRect availableArea();

    OrvaViewManager(OrvaMainViewModelDao *factory, OrvaApplication *application, QWidget *parent = nullptr);
    ~OrvaViewManager() override;

    void registerPlugin();
    void registerModel();
    void setProcessManager(CProcessManager *processManager) { m_processManager = processManager; }
    void init();
    void updateUI() {}

    QQuickView *view() const { return m_view; }
    // The menu actions by their text, for the window's own use and its tests.
    QAction *action(const QString &text) const;

public slots:
    void showWindow();
    void on_showNormal();
    void on_showMaximized();
    void on_showMinimized();
    void on_hideWindow();
    void on_closeWindow();
    void on_quitWindow();
    void on_moveWindow(int x, int y);
    void on_setTopFlag(bool isTop);
    void on_changeWindowSize();
    void slotActiveWindow();
    void on_exitFullScreen();
    void on_changePlayerTab(bool isPlayerTab);
    void on_haveNextMediaChanged(bool isHaveNextMedia);
    void on_hasPreOrNextVideoChanged(bool hasPreVideo, bool hasNextVideo);
    void on_playorPause();

protected:
    void closeEvent(QCloseEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void timerEvent(QTimerEvent *event) override;

private:
    void initUI();
    void createMenubar();
    void connectRootSignals();
    OrvaComModel *commonModel() const;

    OrvaMainViewModelDao *m_factory = nullptr;
    OrvaApplication *m_application = nullptr;
    QQuickView *m_view = nullptr;
    CProcessManager *m_processManager = nullptr;
    QRect m_availableArea;
    QAction *m_playPause = nullptr;
    QAction *m_forward = nullptr;
    QAction *m_backward = nullptr;
    QAction *m_volumeUp = nullptr;
    QAction *m_volumeDown = nullptr;
    QAction *m_nextEpisode = nullptr;
    QAction *m_exitFullScreen = nullptr;
    QAction *m_showMainWindow = nullptr;
    int m_reflagTimer = 0;
};
