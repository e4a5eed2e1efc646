#pragma once

#include "TestKit/headerlist.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

namespace testkit {

// One request as the fixture server received it.
struct RecordedRequest
{
    QByteArray method;        // "GET", "POST", ... as sent
    QByteArray target;        // the request target exactly as sent ("/a%20b?x=1")
    QByteArray path;          // target before "?", percent-decoded ("/a b")
    QByteArray rawQuery;      // target after the first "?", as sent ("x=1&y=%41")
    // rawQuery split at "&" and the first "=", percent-decoded (UTF-8), in order. "+" stays "+".
    QList<QPair<QString, QString>> queryItems;
    QByteArray httpVersion;   // "HTTP/1.1"
    HeaderList headers;
    QByteArray body;          // de-chunked when the client sent it chunked
    int connectionId = 0;     // which accepted connection carried it, counting from 1
    bool secure = false;      // came over TLS

    bool hasQueryItem(const QString &key) const;
    QString queryValue(const QString &key, const QString &defaultValue = {}) const;
    QByteArray header(const QByteArray &name) const { return headers.value(name); }

    // Fills path, rawQuery and queryItems from target.
    void splitTarget();
};

} // namespace testkit
