#include "OrvaHlsProxy/proxyquery.h"

#include "OrvaHlsProxy/httpconnection.h"

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>

QMap<QString, QString> DecodeQuery(const std::string &query)
{
    QMap<QString, QString> params;
    for (const QByteArray &part : QByteArray::fromStdString(query).split('&')) {
        QByteArray decoded = QByteArray::fromPercentEncoding(part);
        const int nul = decoded.indexOf('\0');
        if (nul >= 0)
            decoded.truncate(nul);
        const QString text = QString::fromUtf8(decoded);
        const int equals = text.indexOf(QLatin1Char('='));
        if (equals < 0)
            continue;
        params.insert(text.left(equals), text.mid(equals + 1));
    }
    return params;
}

int SendJson(const std::shared_ptr<HttpConnection> &connection, const QJsonObject &object)
{
    connection->SetResponHeader("Content-Type", "application/json");
    return connection->Send(QJsonDocument(object).toJson(QJsonDocument::Compact), 200);
}
