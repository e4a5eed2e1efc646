#pragma once

#include "OrvaHlsProxy/dic.h"

#include <QByteArray>
#include <QNetworkReply>
#include <QObject>
#include <QString>
#include <functional>

using ReplyCallback = std::function<void(Dic)>;
using ProgressCallback = std::function<int(QByteArray, Dic)>;

// Owns one network reply and reports its end as a Dic to exactly one of two callbacks: the
// finish callback, or the error callback when the network layer reported an error (HTTP error
// statuses included). No callback runs once this object is gone.
class HttpReply : public QObject
{
    Q_OBJECT
public:
    HttpReply(QNetworkReply *reply, ReplyCallback finish, ReplyCallback error, QObject *parent = nullptr);
    ~HttpReply() override;

    // Stops the transfer and every callback now; for an owner that lets go from inside one of
    // this reply's own callbacks and deletes it later.
    void Abandon();

public slots:
    void slotError(QNetworkReply::NetworkError e);

protected:
    // Called when the reply has ended, before its remaining body is read.
    virtual void BeforeEnd() {}
    // "httpCode" and "httpUrl" of the reply as it stands.
    Dic Status() const;

    QNetworkReply *m_reply;

private:
    void OnFinished();

    ReplyCallback m_finish;
    ReplyCallback m_error;
    bool m_hasError = false;
    int m_errorCode = 0;
    QString m_errorText;
};

// A reply whose body goes to the progress callback chunk by chunk as it arrives, with the
// reply's "httpCode", "httpUrl" and "totalSize" (-1 when the server gave no length).
class HttpDownload : public HttpReply
{
    Q_OBJECT
public:
    HttpDownload(QNetworkReply *reply, ProgressCallback progress, ReplyCallback finish, ReplyCallback error);

protected:
    void BeforeEnd() override;

private:
    void OnArrived();

    ProgressCallback m_progress;
};
