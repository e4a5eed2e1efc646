/*
 * Fills an Order's address buffer and turns orders into text for the log. toString() gathers the
 * name lookups, the times and paramText(), which picks the one parameter that belongs to the
 * order's type. speedOf() stands apart: it reads the number out of a speed text when a core
 * carries out a speed order.
 */
#include "StreamCore/player/order.h"

#include <QByteArray>
#include <QRegularExpression>
#include <cstring>

Order::Order()
{
    // Makes url the union's active member and leaves it as an empty, terminated string.
    std::memset(url, 0, sizeof(url));
}

bool Order::setUrl(const QString &address)
{
    // Cleared before the size check, so a refused address leaves no trace of the previous one. The
    // zeros also terminate the copied bytes.
    std::memset(url, 0, sizeof(url));
    const QByteArray bytes = address.toLocal8Bit();
    // Counts encoded bytes, not characters: 4095 bytes fit with the terminator, 4096 do not.
    if (bytes.size() >= kUrlSize)
        return false;
    std::memcpy(url, bytes.constData(), static_cast<size_t>(bytes.size()));
    return true;
}

QString Order::urlText() const
{
    // The search for the terminator stops at the buffer's end, so reading never runs past url.
    return QString::fromLocal8Bit(url, static_cast<int>(strnlen(url, sizeof(url))));
}

QString Order::typeName() const
{
    static const char *const names[] = {"Type_null", "Type_OpenMedia", "Type_Play", "Type_Pause",
                                        "Type_Stop", "Type_Seek", "Type_SetVolume", "Type_SetMute",
                                        "Type_SetAspectRatio", "Type_StopPlayerThread",
                                        "Type_ChangeBitrate"};
    // The names are indexed by the enum's value, so their order must follow Order::Type. A value
    // outside the table gives an empty string.
    if (type < 0 || type >= static_cast<int32_t>(sizeof(names) / sizeof(names[0])))
        return QString();
    return QString::fromLatin1(names[type]);
}

QString Order::priorityName() const
{
    switch (priority) {
    case Priority_0: return QStringLiteral("Priority_0");
    case Priority_1: return QStringLiteral("Priority_1");
    }
    return QString();
}

QString Order::statusName() const
{
    static const char *const names[] = {"Status_null", "Status_Queued", "Status_executing",
                                        "Status_finished", "Status_timeout", "Status_ignore",
                                        "Status_abort"};
    if (status < 0 || status >= static_cast<int32_t>(sizeof(names) / sizeof(names[0])))
        return QString();
    return QString::fromLatin1(names[status]);
}

int64_t Order::executionTime() const
{
    // An order still running has endTime 0 and gives 0, not a negative number.
    return endTime > beginTime ? endTime - beginTime : 0;
}

QString Order::paramText() const
{
    // Reads the union by type, since the other members share the same bytes and would show as
    // nonsense.
    switch (type) {
    case Type_OpenMedia:
        return QLatin1Char('"') + urlText() + QStringLiteral(" : ") + QString::number(startPosition)
               + QLatin1Char('"');
    case Type_Seek: return QString::number(seekPosition);
    case Type_SetVolume: return QString::number(volume);
    case Type_SetMute: return mute ? QStringLiteral("1") : QStringLiteral("0");
    case Type_SetSpeed: return speedText;
    default: return QStringLiteral("null");
    }
}

QString Order::toString() const
{
    // Built by concatenation: an address may hold "%" sequences that arg() would fill.
    return QStringLiteral("order(type : ") + typeName() + QStringLiteral(", status : ") + statusName()
           + QStringLiteral(", id : ") + QString::number(id) + QStringLiteral(", player_id : ")
           + QString::number(playerId) + QStringLiteral(", priority : ") + priorityName()
           + QStringLiteral(", begin_time : ") + QString::number(beginTime)
           + QStringLiteral(", end_time : ") + QString::number(endTime)
           + QStringLiteral(", execution_time : ") + QString::number(executionTime())
           + QStringLiteral(", time_out : ") + QString::number(timeout) + QStringLiteral(", \nparams : ")
           + paramText() + QStringLiteral(", \nreason = ") + reason + QLatin1Char(')');
}

double speedOf(const QString &text)
{
    // The sign is optional and digits may be missing on one side of the point: "2.", ".5" and
    // "-1.5X" match, "X2" does not and gives 0.
    static const QRegularExpression leading(QStringLiteral("^[+-]?(\\d+(\\.\\d*)?|\\.\\d+)"));
    const QRegularExpressionMatch number = leading.match(text.trimmed());
    return number.hasMatch() ? number.captured(0).toDouble() : 0.0;
}
