#pragma once

#include "Common/config/urlmanager.h"
#include "OrvaBusinessData/common/inputmessage.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <string>

// Helpers shared by the player side-information handlers.
namespace playerinfo {

// The parameter as text; false when it is absent. A value that does not convert throws.
bool paramText(const InputMessage &message, const std::string &key, std::string &out);

// The parameter as a 32-bit integer; false when it is absent. A value that does not convert
// throws.
bool paramInt(const InputMessage &message, const std::string &key, int &out);

// Leading decimal integer, as atol reads it: blanks, a sign, digits; anything else gives 0.
long long leadingInteger(const std::string &text);

// The instant's local calendar date in the given Qt format ("yyyyMMdd", "yyyy/MM/dd").
QString localDate(long long epochSeconds, const QString &format);

// The row's address with `tail` appended to its path, before any configured query.
std::string addressWithTail(UrlManager::URL_TYPE type, const std::string &tail);

// One path segment: the id cannot add segments or a query to the address.
std::string pathSegment(const std::string &id);

// One programme of a one-day EPG reply.
struct Programme
{
    QString title;     // decoded as the viewer reads it
    QString startText; // as served
    QString endText;
    long long start = 0;
    long long end = 0;
    QString vid;
    QString mid;
    QString vsid;
};

Programme readProgramme(const QJsonObject &item);

// The programme id: local start "yyyyMMddhhmm" followed by the channel id.
std::string programmeId(long long start, const std::string &channel);

// Reads a one-day EPG reply; false (logged under `function`) when it is no programme list.
// A "code" 204 counts as an empty list only when `emptyDayIsList`.
bool readEpgReply(const std::string &text, bool emptyDayIsList, QJsonArray &programmes, const char *function);

std::string compactJson(const QJsonArray &array);

} // namespace playerinfo
