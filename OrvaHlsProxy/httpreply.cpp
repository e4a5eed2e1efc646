#include "OrvaHlsProxy/httpreply.h"

#include <QDebug>
#include <QNetworkRequest>

namespace {

// Qt joins repeated response fields with ", "; the last of them is the one that counts.
QString LastFieldValue(const QByteArray &joined)
{
    QByteArray value = joined;
    const int comma = value.lastIndexOf(',');
    if (comma >= 0)
        value = value.mid(comma + 1);
    const int nul = value.indexOf('\0');
    if (nul >= 0)
        value.truncate(nul);
    return QString::fromUtf8(value.trimmed());
}

} // namespace

HttpReply::HttpReply(QNetworkReply *reply, ReplyCallback finish, ReplyCallback error, QObject *parent)
    : QObject(parent), m_reply(reply), m_finish(std::move(finish)), m_error(std::move(error))
{
    if (!m_reply) {
        qDebug() << "reply is nullptr";
        return;
    }
    connect(m_reply, &QNetworkReply::finished, this, &HttpReply::OnFinished);
    connect(m_reply, &QNetworkReply::errorOccurred, this, &HttpReply::slotError);
}

HttpReply::~HttpReply()
{
    Abandon();
}

void HttpReply::Abandon()
{
    m_finish = nullptr;
    m_error = nullptr;
    if (!m_reply)
        return;
    // Taken first: an abort emits the reply's signals again, whose handlers may come back here.
    QNetworkReply *reply = m_reply;
    m_reply = nullptr;
    reply->disconnect(this);
    reply->abort();
    reply->close();
    reply->deleteLater();
}

void HttpReply::slotError(QNetworkReply::NetworkError e)
{
    m_errorText = m_reply ? m_reply->errorString() : QString();
    m_errorCode = static_cast<int>(e);
    m_hasError = true;
    qDebug() << m_errorText;
}

Dic HttpReply::Status() const
{
    Dic dic;
    dic.insert({"httpCode", m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt()});
    dic.insert({"httpUrl", m_reply->url().toString()});
    return dic;
}

void HttpReply::OnFinished()
{
    if (!m_reply)
        return;
    BeforeEnd();
    if (!m_reply)
        return;
    const QByteArray body = m_reply->readAll();
    QString cdnsip;
    QString cdncip;
    for (const QNetworkReply::RawHeaderPair &field : m_reply->rawHeaderPairs()) {
        if (field.first == "cdnsip")
            cdnsip = LastFieldValue(field.second);
        else if (field.first == "cdncip")
            cdncip = LastFieldValue(field.second);
    }
    Dic dic = Status();
    dic.insert({"httpData", body});
    dic.insert({"cdnsip", cdnsip});
    dic.insert({"cdncip", cdncip});
    // Taken out first: the callback may delete this object.
    if (m_hasError) {
        dic.insert({"errorCode", m_errorCode});
        dic.insert({"errorMessage", m_errorText});
        ReplyCallback callback = std::move(m_error);
        m_finish = nullptr;
        if (callback)
            callback(std::move(dic));
    } else {
        ReplyCallback callback = std::move(m_finish);
        m_error = nullptr;
        if (callback)
            callback(std::move(dic));
    }
}

HttpDownload::HttpDownload(QNetworkReply *reply, ProgressCallback progress, ReplyCallback finish,
                           ReplyCallback error)
    : HttpReply(reply, std::move(finish), std::move(error), nullptr), m_progress(std::move(progress))
{
    // Every arrival, not the progress signal: Qt holds that back for 100 ms after the last one,
    // and a player waiting on a segment passed through would wait with it.
    if (m_reply)
        connect(m_reply, &QNetworkReply::readyRead, this, &HttpDownload::OnArrived);
}

void HttpDownload::OnArrived()
{
    if (!m_reply)
        return;
    // The size is known only when the server gave it.
    const QVariant length = m_reply->header(QNetworkRequest::ContentLengthHeader);
    const qint64 total = length.isValid() ? length.toLongLong() : -1;
    const QByteArray chunk = m_reply->readAll();
    if (!m_progress)
        return;
    Dic dic = Status();
    dic.insert({"totalSize", static_cast<long long>(total)});
    // A copy: the callback may abandon this download.
    ProgressCallback progress = m_progress;
    progress(chunk, std::move(dic));
}

void HttpDownload::BeforeEnd()
{
    // Every byte reaches the progress callback, even one the last progress report missed.
    if (m_reply && m_reply->bytesAvailable() > 0)
        OnArrived();
}
