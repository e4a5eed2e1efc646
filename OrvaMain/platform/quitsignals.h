#pragma once

#include <QObject>

class QSocketNotifier;

// Turns the system's quit requests (SIGTERM, SIGINT, SIGHUP) into a signal on the GUI
// thread: the handler only writes the number into a pipe that a socket notifier reads.
class QuitSignals : public QObject
{
    Q_OBJECT

public:
    explicit QuitSignals(QObject *parent = nullptr);
    ~QuitSignals() override;

    bool isInstalled() const { return m_notifier != nullptr; }

signals:
    void quitRequested(int signal);

private:
    void readSignal();

    QSocketNotifier *m_notifier = nullptr;
};
