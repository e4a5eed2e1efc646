#pragma once

#include <QObject>
#include <QTimer>

// The repeating timer of an advert object. Tests switch new tickers to manual mode, where
// start and stop only keep the state and tick() delivers the timeouts by hand.
class AdTicker : public QObject
{
    Q_OBJECT

public:
    AdTicker(int intervalMs, QObject *parent);

    void start();
    void start(int intervalMs);
    void stop();
    bool isActive() const;
    int interval() const { return m_timer.interval(); }

    // One timeout, as the running timer gives it; nothing while stopped.
    void tick();

    // Tickers made while this is set never arm a real timer.
    static void setManual(bool manual);

signals:
    void timeout();

private:
    QTimer m_timer;
    bool m_manual;
    bool m_active = false;
};
