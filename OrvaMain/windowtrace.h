#pragma once

#include <QObject>
#include <QSet>

// The windows' side of the play trace: when each Qt Quick window is exposed, starts a frame on
// the GUI thread, has its scene synchronised (the GUI thread waits meanwhile) and shows the
// frame. Installed only while the trace is on.
class WindowTrace : public QObject
{
    Q_OBJECT
public:
    static void installIfTracing();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit WindowTrace(QObject *parent);
    QSet<QObject *> m_followed;
};
