#pragma once

#include <QObject>
#include <QPointer>
#include <QWindow>

// Keeps one window in front of the program's other windows while it is shown: whenever another
// of them comes up or takes the keyboard, this one is raised over it again. A notice that must
// be read (a programme reminder) stays seen over a pop-up advert or a player that comes forward.
class WindowAbove : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QWindow *window READ window WRITE setWindow NOTIFY windowChanged)

public:
    explicit WindowAbove(QObject *parent = nullptr);
    ~WindowAbove() override;

    QWindow *window() const { return m_window; }
    void setWindow(QWindow *window);

    // The QML type "WindowAbove" of the import "Orva.windows" 1.0.
    static void registerQmlType();

signals:
    void windowChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void raiseLater(const QWindow *other);

    QPointer<QWindow> m_window;
    bool m_raiseQueued = false;
};
