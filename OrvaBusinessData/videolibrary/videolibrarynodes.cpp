#include "OrvaBusinessData/videolibrary/videolibrarynodes.h"

#include "Common/base/comjson.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <cmath>
#include <limits>

namespace videolibrarynodes {

namespace {

struct IntegerMember
{
    const char *name;
    qint64 fallback;
};

// The members in the order the tree documents them; integers and texts kept apart.
const char *const kLeadingText = "vid";
const IntegerMember kIntegers[] = {
    {"haschildren", 0}, {"firetype", 2}, {"videolibtype", 0}, {"style", 0},
    {"flower", 0},      {"vipFlag", -1}, {"startTime", 0},
};
const char *const kTexts[] = {"title", "catalogname", "contenturl", "channelSign", "type",
                              "url",   "playurl",     "vsetid",     "ptime",       "sortId"};

bool integralDouble(double value, qint64 &number)
{
    if (!std::isfinite(value))
        return false;
    const double whole = std::trunc(value);
    // Beyond 2^63 the conversion would be undefined.
    if (whole < -9.2233720368547748e18 || whole >= 9.2233720368547748e18)
        return false;
    number = static_cast<qint64>(whole);
    return true;
}

} // namespace

bool parseDecimal(const QString &text, qint64 &number)
{
    int start = text.startsWith(QLatin1Char('-')) ? 1 : 0;
    if (text.size() <= start)
        return false;
    for (int i = start; i < text.size(); ++i)
        if (text.at(i) < QLatin1Char('0') || text.at(i) > QLatin1Char('9'))
            return false;
    bool ok = false;
    number = text.toLongLong(&ok, 10);
    return ok;
}

bool integerOf(const QJsonValue &value, qint64 &number)
{
    if (value.isDouble())
        return integralDouble(value.toDouble(), number);
    if (value.isString())
        return parseDecimal(value.toString(), number);
    return false;
}

QString decodeReferences(const QString &text)
{
    if (!text.contains(QLatin1String("&#")))
        return text;
    QString out;
    out.reserve(text.size());
    int i = 0;
    while (i < text.size()) {
        if (text.midRef(i, 2) == QLatin1String("&#")) {
            int end = i + 2;
            while (end < text.size() && end - i < 10 && text.at(end).isDigit()
                   && text.at(end).unicode() < 128)
                ++end;
            bool ok = false;
            const uint code = text.mid(i + 2, end - i - 2).toUInt(&ok, 10);
            const bool closed = end < text.size() && text.at(end) == QLatin1Char(';');
            const bool valid = ok && closed && code > 0 && code <= 0x10FFFF
                               && !(code >= 0xD800 && code <= 0xDFFF);
            if (valid) {
                out += QString::fromUcs4(&code, 1);
                i = end + 1;
                continue;
            }
        }
        out += text.at(i);
        ++i;
    }
    return out;
}

bool normaliseNode(const QJsonValue &served, QJsonObject &node)
{
    if (!served.isObject())
        return false;
    const QJsonObject object = served.toObject();
    const QString vid =
        decodeReferences(comjson::textOf(object.value(QLatin1String(kLeadingText)), comjson::kLibraryText));
    if (vid.isEmpty())
        return false;
    node = QJsonObject();
    node.insert(QLatin1String(kLeadingText), vid);
    for (const IntegerMember &member : kIntegers) {
        qint64 number = member.fallback;
        if (!integerOf(object.value(QLatin1String(member.name)), number))
            number = member.fallback;
        if (qstrcmp(member.name, "haschildren") == 0)
            number = number != 0 ? 1 : 0;
        node.insert(QLatin1String(member.name), number);
    }
    for (const char *name : kTexts)
        node.insert(QLatin1String(name),
                    decodeReferences(comjson::textOf(object.value(QLatin1String(name)), comjson::kLibraryText)));
    return true;
}

bool parseDocument(const QByteArray &document, QJsonArray &nodes)
{
    QJsonParseError error;
    const QJsonDocument parsed = QJsonDocument::fromJson(document, &error);
    if (error.error != QJsonParseError::NoError || !parsed.isObject())
        return false;
    const QJsonValue list = parsed.object().value(QLatin1String("list"));
    if (!list.isArray())
        return false;
    nodes = QJsonArray();
    for (const QJsonValue &served : list.toArray()) {
        QJsonObject node;
        if (normaliseNode(served, node))
            nodes.append(node);
    }
    return true;
}

QByteArray dataText(const QJsonArray &nodes)
{
    QByteArray text = QJsonDocument(nodes).toJson(QJsonDocument::Compact);
    // Outside strings JSON has no "&", so the replacement only touches string contents.
    text.replace("&#", "\\u0026#");
    return text;
}

} // namespace videolibrarynodes
