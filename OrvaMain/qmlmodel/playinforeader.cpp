#include "OrvaMain/qmlmodel/playinforeader.h"
#include "Common/base/comjson.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>
#include <QRegularExpression>
#include <limits>

QString PlayInfoReader::text(const QJsonObject &object, const char *key)
{
    return comjson::qtext(object, key);
}

std::string PlayInfoReader::utf8(const QJsonObject &object, const char *key)
{
    return text(object, key).toStdString();
}

int PlayInfoReader::integer(const QJsonObject &object, const char *key)
{
    const QJsonValue value = object.value(QLatin1String(key));
    if (!value.isDouble())
        return 0;
    const double number = value.toDouble();
    if (!(number > -2147483649.0 && number < 2147483648.0))
        return 0;
    return static_cast<int>(number);
}

int PlayInfoReader::integerOrText(const QJsonObject &object, const char *key)
{
    const QJsonValue value = object.value(QLatin1String(key));
    return value.isString() ? leadingInt(value.toString()) : integer(object, key);
}

qint64 PlayInfoReader::integer64(const QJsonObject &object, const char *key)
{
    const QJsonValue value = object.value(QLatin1String(key));
    if (!value.isDouble())
        return 0;
    const double number = value.toDouble();
    if (!(number >= -9223372036854775808.0 && number < 9223372036854775808.0))
        return 0;
    return static_cast<qint64>(number);
}

bool PlayInfoReader::boolean(const QJsonObject &object, const char *key)
{
    const QJsonValue value = object.value(QLatin1String(key));
    return value.isBool() && value.toBool();
}

QJsonObject PlayInfoReader::object(const QJsonObject &object, const char *key)
{
    return object.value(QLatin1String(key)).toObject();
}

std::string PlayInfoReader::compactArray(const QJsonObject &object, const char *key)
{
    const QJsonArray array = object.value(QLatin1String(key)).toArray();
    return QJsonDocument(array).toJson(QJsonDocument::Compact).toStdString();
}

int PlayInfoReader::leadingInt(const QString &text)
{
    int i = 0;
    const int size = text.size();
    while (i < size && text.at(i).isSpace())
        ++i;
    bool negative = false;
    if (i < size && (text.at(i) == QLatin1Char('+') || text.at(i) == QLatin1Char('-'))) {
        negative = text.at(i) == QLatin1Char('-');
        ++i;
    }
    qint64 value = 0;
    bool digits = false;
    for (; i < size && text.at(i) >= QLatin1Char('0') && text.at(i) <= QLatin1Char('9'); ++i) {
        digits = true;
        value = value * 10 + (text.at(i).unicode() - '0');
        // Past the magnitude of INT_MIN nothing can fit any more.
        if (value > qint64(std::numeric_limits<int>::max()) + 1)
            return 0;
    }
    if (!digits)
        return 0;
    if (negative)
        value = -value;
    if (value > std::numeric_limits<int>::max() || value < std::numeric_limits<int>::min())
        return 0;
    return static_cast<int>(value);
}

bool PlayInfoReader::parseObject(const QByteArray &utf8, QJsonObject &out, QJsonParseError &error)
{
    const QJsonDocument document = QJsonDocument::fromJson(utf8.trimmed(), &error);
    if (error.error != QJsonParseError::NoError)
        return false;
    out = document.object();
    return true;
}

QString PlayInfoReader::withoutQueries(const QString &text)
{
    static const QRegularExpression query(QStringLiteral("\\?\\S*"));
    QString result = text;
    return result.remove(query);
}
