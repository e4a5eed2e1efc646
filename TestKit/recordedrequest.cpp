/*
 * Splits a request target into path, raw query and decoded query items, and looks items up by key.
 * The lookups read what splitTarget() filled in, so it has to run after target is set. Keys
 * compare case-sensitively in their decoded form.
 */
#include "TestKit/recordedrequest.h"

namespace testkit {

bool RecordedRequest::hasQueryItem(const QString &key) const
{
    for (const auto &item : queryItems) {
        if (item.first == key)
            return true;
    }
    return false;
}

// With a repeated key the first item wins. The default stands in for an absent key only: "?x="
// gives an empty string for x.
QString RecordedRequest::queryValue(const QString &key, const QString &defaultValue) const
{
    for (const auto &item : queryItems) {
        if (item.first == key)
            return item.second;
    }
    return defaultValue;
}

void RecordedRequest::splitTarget()
{
    QByteArray rawPath = target;
    rawQuery.clear();
    queryItems.clear();
    // The fragment is cut before the query is sought, so a "?" after "#" starts no query.
    const int fragment = rawPath.indexOf('#');
    if (fragment >= 0)
        rawPath.truncate(fragment);
    const int question = rawPath.indexOf('?');
    if (question >= 0) {
        rawQuery = rawPath.mid(question + 1);
        rawPath.truncate(question);
    }
    // An absolute-form target ("http://host/p") is what a client sends to a proxy.
    if (rawPath.startsWith("http://") || rawPath.startsWith("https://")) {
        const int slash = rawPath.indexOf('/', rawPath.indexOf("//") + 2);
        rawPath = slash >= 0 ? rawPath.mid(slash) : QByteArray("/");
    }
    // Decoding comes after the split, so an encoded "%3F" stays part of the path.
    path = QByteArray::fromPercentEncoding(rawPath);

    if (rawQuery.isEmpty())
        return;
    // "a=1&&b" gives (a, "1") and (b, ""): empty pairs are dropped, and a key without "=" gets an
    // empty value.
    for (const QByteArray &pair : rawQuery.split('&')) {
        if (pair.isEmpty())
            continue;
        const int eq = pair.indexOf('=');
        const QByteArray key = eq >= 0 ? pair.left(eq) : pair;
        const QByteArray value = eq >= 0 ? pair.mid(eq + 1) : QByteArray();
        queryItems.append({QString::fromUtf8(QByteArray::fromPercentEncoding(key)),
                           QString::fromUtf8(QByteArray::fromPercentEncoding(value))});
    }
}

} // namespace testkit
