#pragma once

#include <QApplication>
#include <atomic>
#include <functional>
#include <memory>

class CProcessManager;
class ITaskHub;
class OrvaMainViewModelDao;
class OrvaTaskNotifyHandler;
class OrvaViewManager;
class InstanceLock;

// The application object: one instance per user (a lock file in the user-data folder), the
// first stop of every event, and the owner of the task bridge, the model factory and the main
// window from start-up to the ordered shutdown.
class OrvaApplication : public QApplication
{
    Q_OBJECT

public:
    using TaskHubMaker = std::function<ITaskHub *()>;
    // Shows a start-up failure to the user (title, text) and returns when it is closed.
    using FailureBox = std::function<void(const QString &, const QString &)>;

    OrvaApplication(const QString &appId, int &argc, char **argv);
    ~OrvaApplication() override;

    // Whether another instance of this user runs, or the lock cannot be taken at all; asked
    // once, the answer is kept.
    bool isRunning();
    // Why the lock file could not be made (full disk, folder not writable); empty when it was
    // made or another instance holds it.
    QString lockUnavailable() const;

    bool notify(QObject *receiver, QEvent *event) override;

    // Task bridge, model factory and main window; false when the task hub or the shared
    // objects could not be made (the failure box has been shown then).
    bool create();
    bool bindDataHandler();
    void loadqml();
    void show(bool autostart);
    // Releases the task hub, the player, the singletons and the window, in that order.
    void freeAll();

    OrvaMainViewModelDao *modelFactory() const { return m_factory; }
    OrvaViewManager *viewManager() const { return m_viewManager; }

    static void setTaskHubMaker(TaskHubMaker maker);
    static void setFailureBox(FailureBox box);

private:
    OrvaViewManager *m_viewManager = nullptr;
    OrvaTaskNotifyHandler *m_handler = nullptr;
    // notify() reads it on every thread that delivers events, up to the destructor.
    std::atomic<OrvaMainViewModelDao *> m_factory{nullptr};
    ITaskHub *m_taskHub = nullptr;
    // The local command service: nothing creates it, by the start-up contract; what uses it
    // acts only when it is there.
    CProcessManager *m_processManager = nullptr;
    QString m_appId;
    std::unique_ptr<InstanceLock> m_lock;
    int m_running = -1;
};
