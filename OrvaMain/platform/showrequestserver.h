#pragma once

#include <QObject>

class QLocalServer;
class QLocalSocket;

// The running instance's end of the show request: a local server that only its own user can
// reach, which acts on the one fixed request and drops every other text, reading a bounded
// number of bytes and keeping a connection a bounded time.
class ShowRequestServer : public QObject
{
    Q_OBJECT

public:
    explicit ShowRequestServer(QObject *parent = nullptr);
    ~ShowRequestServer() override;

    // Only the holder of the instance lock may call it: a socket left at `name` then belongs to
    // an instance that has gone, and is replaced.
    bool listen(const QString &name);
    QString fullServerName() const;

signals:
    void showRequested();

private:
    void acceptPending();
    void readFrom(QLocalSocket *socket);

    QLocalServer *m_server = nullptr;
};
