#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QJsonParseError>
#include <QString>
#include <string>

// Reads play information and VDN answers by the JSON type each key is expected to have. A value
// of another type, or a missing key, reads as an empty text, 0, false or an empty object and is
// not an error: the service is known to send some numbers as text and the reverse.
class PlayInfoReader
{
public:
    static QString text(const QJsonObject &object, const char *key);
    static std::string utf8(const QJsonObject &object, const char *key);
    // A JSON number truncated toward zero; 0 when it does not fit.
    static int integer(const QJsonObject &object, const char *key);
    // A number, or decimal text converted by leadingInt: producers send either.
    static int integerOrText(const QJsonObject &object, const char *key);
    static qint64 integer64(const QJsonObject &object, const char *key);
    static bool boolean(const QJsonObject &object, const char *key);
    static QJsonObject object(const QJsonObject &object, const char *key);
    // An array member as compact JSON text ("[]" for another type).
    static std::string compactArray(const QJsonObject &object, const char *key);

    // The integer that the text begins with (after white space, with an optional sign); 0 when
    // there are no digits or the number does not fit an int.
    static int leadingInt(const QString &text);

    // Parses a UTF-8 document; an array gives the empty object. On failure `error` says why.
    static bool parseObject(const QByteArray &utf8, QJsonObject &out, QJsonParseError &error);

    // The text with every URL query cut off, for log lines: queries carry tokens and session ids.
    static QString withoutQueries(const QString &text);
};
