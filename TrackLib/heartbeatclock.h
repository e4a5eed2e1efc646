#pragma once

#include "TrackLib/tracklib_global.h"

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

// The time source of a reporter session: a monotonic clock for the play time and the
// repeating heartbeat. Virtual so that tests drive both by hand instead of waiting seconds.
class TRACKLIB_EXPORT HeartbeatClock : public QObject
{
    Q_OBJECT

public:
    explicit HeartbeatClock(QObject *parent = nullptr);
    ~HeartbeatClock() override;

    // Milliseconds since an arbitrary fixed point.
    virtual qint64 nowMs() const;

    virtual void start();
    virtual void stop();
    virtual bool isActive() const;
    virtual int interval() const;
    virtual void setInterval(int ms);

signals:
    void tick();

private:
    QElapsedTimer m_epoch;
    QTimer m_timer;
};
