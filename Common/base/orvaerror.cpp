/*
 * Turns an error type, an HTTP or libcurl status and free text into the codes and messages that
 * logs, analytics and JSON carry. A static table gives each listed type a fixed code and a text;
 * the setters fill one record field by field, and the readers combine those fields only when
 * asked. getErrCode() is the centre: the log line, the analytics line and the JSON all take their
 * code from it, so a change there shows in all three. Nothing here locks, so a record that threads
 * share needs its own guard.
 */
#include "Common/base/orvaerror.h"

#include <QDebug>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>

namespace {

// The three bare codes "V", "C" and "M" are not reported as they stand: getErrCode() swaps them
// for one built from the HTTP status. The other codes are reported as written.
struct ErrRow
{
    std::int32_t type;
    const char *code;
    const char *message;
};

// Every type has exactly one row; "C-599" is shared by 1023 and 1074 on purpose.
const ErrRow err_map[] = {
    {0, "UNKNOWN", ""},
    {1000, "V", "Vdn request error"},
    {1001, "V-4901", "Vdn request error"},
    {1002, "V-4900", "Vdn parse error"},
    {1003, "V-4012", "Vdn vod video offline error"},
    {1004, "V-4033", "Vdn vod video delete error"},
    {1005, "V-4014", "Vdn vod video noexist error"},
    {1007, "V-4020", "Vdn live channel  offline error"},
    {1008, "V-4022", "Vdn live channel noexist error"},
    {1006, "V-4006", "Vdn vod response lack of params"},
    {1009, "V-4008", "Vdn respnse hls4 url is empty"},
    {1010, "V-4010", "Vdn live response lack of params"},
    {1011, "V-4013", "Vdn live ack=yes status != 1"},
    {1012, "V-4023", "Vdn vod ack=yes status != 1"},
    {1013, "V-4024", "Vdn ip access failed"},
    {1014, "V-4025", "Vdn parse copyright error"},
    {1015, "V-9999", "Vdn unkown error"},
    {1016, "C", "CDN request error"},
    {1017, "C-4041", "Video stream not found code:-1381258232"},
    {1018, "C-400", "server 400 code: -808465656"},
    {1019, "C-401", "server 401 code : -825242872"},
    {1020, "C-403", "server 403 code : -858797304"},
    {1021, "C-4042", "server 404 code : -875574520"},
    {1022, "C-499", "server return other 4xx code : -1482175736"},
    {1023, "C-599", "server return other 5xx code code : -1482175992"},
    {1024, "C-4005", "main.m3u8 TXT parse exception"},
    {1025, "C-4006", "second M3u8 parse error"},
    {1026, "C-40X", "main.m3u8 HTTP 4XX error"},
    {1027, "C-50X", "main.m3u8 HTTP 5XX error"},
    {1028, "C-40X-2", "second m3u8 HTTP 4XX error"},
    {1029, "C-50X-2", "second m3u8 HTTP 5XX error"},
    {1030, "C-6000", "M3u8 request error"},
    {1031, "C-4001", "M3u8 parse error"},
    {1032, "C-6002", "M3u8 segment update error"},
    {1033, "C-6003", "M3u8 update local file timeout"},
    {1034, "C-6004", "Ts segment update error"},
    {1035, "C-6005", "Download ts error"},
    {1036, "C-6006", "Open file error"},
    {1037, "C-8000", "HLS seek error"},
    {1038, "C-1002", "data empty"},
    {1039, "C-1003", "Couldn't resolve host name"},
    {1040, "C-1004", "Couldn't connect to host"},
    {1041, "C-1005", "Video pts error"},
    {1042, "C9999", "Unkown error"},
    {1044, "P-1", "p2p Init error"},
    {1045, "P-2", "Check Version error"},
    {1046, "P-3", "Version Upgrade error"},
    {1047, "P-4", "start error"},
    {1048, "P-501", "Your region is in the restricted playback area"},
    {1049, "P-502", "signal source is interrupted"},
    {1050, "P-503", "Play data preparing"},
    {1051, "P-504", "copyright reasons, the program is suspended"},
    {1052, "P-506", "The kernel version is too low"},
    {1053, "P-601", "Dynamic library load failed"},
    {1071, "P-602", "P2P open timeout"},
    {1072, "P-604", "P2P has close"},
    {1073, "P-603", "Get XP2P url error"},
    {1074, "C-599", "download ts from xp2p error"},
    {1054, "P-1000", "Local file operation error"},
    {1055, "P-1001", "Request network address error"},
    {1056, "P-1002", "Network connection error"},
    {1057, "P-1003", "Network receive data error"},
    {1058, "P-1004", "file not found"},
    {1059, "P-1005", "Verify MD5 code error"},
    {1060, "P-1006", "Unzip error"},
    {1061, "P-1007", "Move file error"},
    {1062, "P-2010", "new CDizMiniWeb filed"},
    {1063, "P-2011", "CDizMiniWeb Create filed"},
    {1064, "P-2100", "open main dll failed"},
    {1065, "P-2101", "get main dll func failed"},
    {1066, "P-3001", "Version not supported"},
    {1067, "P-3002", "It's already initialized"},
    {1068, "P-3003", "Failed to initialize DizNerPeer"},
    {1069, "P-3004", "DNS parsing error"},
    {1070, "P-3005", "Client get external IP error"},
    {1075, "M", "Meta request error"},
    {1076, "M-4900", "Meta parse json error"},
    {1077, "M-4002", "Timeshift dispatch error: ack=no"},
    {1078, "M-4003", "Lookback dispatch error: ack=no"},
    {1079, "M-4004", "channel strategy error"},
    {1080, "M-4005", "no copyright"},
    {1081, "M-4006", "Vid or guid is empty"},
    {1082, "M-4007", "Play next vod error"},
    {1083, "M-4008", "Video info error"},
    {1084, "M-4009", "Vod list is empty."},
    {1085, "M-4010", "Vod not contains list."},
    {1086, "M-4011", "Vip flag is error."},
    {1087, "M-4012", "HlsProxy error"},
    {1088, "M-4013", "the start time or end time is incorrect"},
    {1089, "M-4014", "the start time is incorrect"},
    {1090, "M-4015", "http/https request error."},
    {1091, "M-9999", "Meta Unkown error"},
    {1092, "Orva crash", "System exception crash"},
};

// A linear search, because the rows are not in numeric order (1007 and 1008 stand before 1006, and
// 1071 to 1074 before 1054), so a binary search would miss some. The result points into the static
// table and stays valid for the life of the program.
const ErrRow *findRow(ORVA_ERR type)
{
    for (const ErrRow &row : err_map) {
        if (row.type == type)
            return &row;
    }
    // Reached for a number with no row, such as 1043 or an arbitrary value that fromJson() read;
    // callers must test for null.
    return nullptr;
}

QString rowMessage(ORVA_ERR type)
{
    // A type without a row gives an empty text, the same as type 0, whose row holds an empty
    // message.
    const ErrRow *row = findRow(type);
    return row ? QString::fromUtf8(row->message) : QString();
}

// Transfer failures carry a libcurl result code (1 to 93) in place of an HTTP status.
bool isCurlCode(int status)
{
    return status >= 1 && status <= 93;
}

// Picks one of three code forms by status. `curl` and `plain` must each hold a %1 for the number,
// while `unknown` is returned as it is. With the patterns for "C", status -1 or 0 gives "C-9999",
// 28 gives "C-CURL-28" and 404 gives "C-404".
QString sourceCode(int status, const char *unknown, const char *curl, const char *plain)
{
    if (status == 0 || status == -1)
        return QString::fromLatin1(unknown);
    return QString::fromLatin1(isCurlCode(status) ? curl : plain).arg(status);
}

// Equals the code in the table's row for type 0. getErrCode() treats a stored code with this text
// as not set, so the two must stay the same.
const char *const kUnknownCode = "UNKNOWN";

} // namespace

// An empty message is replaced by the table's text, so getErrMsg() has something to show for a
// listed type other than 0.
OrvaError::OrvaError(ORVA_ERR type, const QString &message)
    : errType(type), errMsg(message.isEmpty() ? rowMessage(type) : message)
{
}

// The type stays ORVA_ERR_UNKNOWN, so the code reads "UNKNOWN" until a type or a code is set.
OrvaError::OrvaError(const QString &message) : errMsg(message) {}

// Overwrites both addresses even with empty strings, unlike setErrMsg(), which keeps the old value
// for an empty argument.
void OrvaError::setCdnSipAndCip(const QString &serverIp, const QString &clientIp)
{
    cdnsip = serverIp;
    cdncip = clientIp;
}

void OrvaError::setErrMsg(const QString &message, const QString &url, const QString &serverIp,
                          const QString &clientIp)
{
    if (!message.isEmpty())
        errMsg = message;
    if (!url.isEmpty())
        errUrl = url;
    if (!serverIp.isEmpty())
        cdnsip = serverIp;
    if (!clientIp.isEmpty())
        cdncip = clientIp;
}

// The message is settled in order: a new one wins, else the one already held stays, else the
// table's text for the new type is used. An earlier message therefore outlives a call with an
// empty one; call clear() first when the record is reused for another failure. A code set by
// setErrCode() is kept as well.
void OrvaError::setError(ORVA_ERR type, const QString &message)
{
    if (!message.isEmpty())
        errMsg = message;
    if (errMsg.isEmpty())
        errMsg = rowMessage(type);
    errType = type;
}

void OrvaError::clear()
{
    errType = ORVA_ERR_UNKNOWN;
    errMsg.clear();
    errCode.clear();
    errUrl.clear();
    cdncip.clear();
    cdnsip.clear();
    subErrMsg.clear();
    // Back to -1, the "no status" default, which getConvivaErrMsg() leaves out; a 0 would be
    // printed there.
    httpStatus = -1;
}

QString OrvaError::errType2Msg() const
{
    return rowMessage(errType);
}

// An explicitly set code wins over the table, and the HTTP status matters only for the three
// source-wide request types. Type 1020 gives "C-403" whatever the status is, while type 1016 with
// status 503 gives "C-503".
QString OrvaError::getErrCode() const
{
    if (!errCode.isEmpty() && errCode != QLatin1String(kUnknownCode))
        return errCode;
    const ErrRow *row = findRow(errType);
    // Only a type outside the table ends here; type 0 has a row and gives "UNKNOWN".
    if (!row)
        return QStringLiteral("E9999");
    const QLatin1String code(row->code);
    // The whole code is compared, not its first letter, so "V-4900" passes through unchanged.
    // Codes built for V and M have no hyphen before an HTTP status ("V404", "M404"), but those for
    // C do ("C-404").
    if (code == QLatin1String("V"))
        return sourceCode(httpStatus, "V9999", "V-CURL-%1", "V%1");
    if (code == QLatin1String("M"))
        return sourceCode(httpStatus, "M9999", "M-CURL-%1", "M%1");
    if (code == QLatin1String("C"))
        return sourceCode(httpStatus, "C-9999", "C-CURL-%1", "C-%1");
    return QString::fromLatin1(row->code);
}

// Builds the full log line, with the address and both IPs. Type 1038 with the message "empty body"
// and nothing else set gives "Error: data empty,empty body,status:-1,errCode:C-1002".
QString OrvaError::outputErrInfo() const
{
    QString s;
    if (errType != ORVA_ERR_UNKNOWN)
        s = errType2Msg();
    if (!errMsg.isEmpty()) {
        if (!s.isEmpty())
            s += QLatin1Char(',');
        s += errMsg;
    }
    if (!subErrMsg.isEmpty())
        s += QLatin1Char(',') + subErrMsg;
    // The pair is written only when both are known. The two-argument arg() fills both places in
    // one pass, so a percent sign in the first value is not taken for a marker.
    if (!cdncip.isEmpty() && !cdnsip.isEmpty())
        s += QStringLiteral("[cdnsip:%1][cdncip:%2]").arg(cdnsip, cdncip);
    // Only 200 is left out, so a record that never had a status shows "status:-1".
    if (httpStatus != 200)
        s += QStringLiteral(",status:%1").arg(httpStatus);
    // The address is the last value put into this text, so escapes in it such as %20 are not read
    // as place markers.
    if (!errUrl.isEmpty())
        s += QStringLiteral(",url:%1").arg(errUrl);
    const QString code = getErrCode();
    if (!code.isEmpty())
        s += QStringLiteral(",errCode:%1").arg(code);
    return QStringLiteral("Error: ") + s;
}

// Builds the shorter analytics text and skips what it already says. Type 1016 with an empty
// message and status 503 gives "Orva_MAC:code=C-503,CDN request error, http status = 503": the
// message equals the table's text and is not added again.
QString OrvaError::getConvivaErrMsg() const
{
    QString t = QStringLiteral("Orva_MAC:code=") + getErrCode();
    if (errType != ORVA_ERR_UNKNOWN)
        t += QLatin1Char(',') + errType2Msg().trimmed();
    if (httpStatus != -1 && httpStatus != 200)
        t += QStringLiteral(", http status = ") + QString::number(httpStatus);
    // A message that holds an address stays out of analytics reports.
    if (!errMsg.isEmpty() && !errMsg.contains(QLatin1String("http://"))
        && !errMsg.contains(QLatin1String("https://")) && !t.contains(errMsg))
        t += QStringLiteral(", ") + errMsg;
    // Compared without regard to case, unlike the main message above.
    if (!subErrMsg.isEmpty() && !t.contains(subErrMsg, Qt::CaseInsensitive))
        t += QStringLiteral(", ") + subErrMsg;
    return t;
}

QString OrvaError::toJson()
{
    QJsonObject object;
    object.insert(QStringLiteral("errType"), static_cast<int>(errType));
    object.insert(QStringLiteral("errMsg"), errMsg);
    // Writes the derived code when none is set, so a reader gets one without the table. After
    // fromJson() that code counts as explicitly set, and a later change of status or type no
    // longer alters it, unless it is "UNKNOWN".
    object.insert(QStringLiteral("errCode"), errCode.isEmpty() ? getErrCode() : errCode);
    object.insert(QStringLiteral("errUrl"), errUrl);
    object.insert(QStringLiteral("cdncip"), cdncip);
    object.insert(QStringLiteral("cdnsip"), cdnsip);
    object.insert(QStringLiteral("subErrMsg"), subErrMsg);
    object.insert(QStringLiteral("httpStatus"), httpStatus);
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Indented));
}

// Merges into the record: a missing key leaves its field as it was, so start from a fresh or
// cleared record to get only what the text holds. Malformed JSON returns false before any field
// changes. Valid JSON whose top level is an array yields an empty object, so it changes nothing
// and still returns true.
bool OrvaError::fromJson(const QString &json)
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(json.toUtf8(), &parseError);
    if (parseError.error != QJsonParseError::NoError)
        return false;
    const QJsonObject object = document.object();
    // A key that is present but holds no string empties its field, since toString() then returns
    // an empty string.
    const auto readString = [&object](const char *key, QString &field) {
        const auto it = object.constFind(QLatin1String(key));
        if (it != object.constEnd())
            field = it.value().toString();
    };
    auto it = object.constFind(QLatin1String("errType"));
    // The number is not checked against the enum; an unlisted one later gives the code "E9999" and
    // no text. A value that is no integer becomes 0.
    if (it != object.constEnd())
        errType = static_cast<ORVA_ERR>(it.value().toInt(0));
    readString("errMsg", errMsg);
    readString("errCode", errCode);
    readString("errUrl", errUrl);
    readString("cdncip", cdncip);
    readString("cdnsip", cdnsip);
    readString("subErrMsg", subErrMsg);
    it = object.constFind(QLatin1String("httpStatus"));
    if (it != object.constEnd())
        httpStatus = it.value().toInt(0);
    return true;
}

std::ostream &operator<<(std::ostream &out, const OrvaError &error)
{
    // The bytes are kept in a local because the pointer and the length must come from the same
    // living array. No newline is added.
    const QByteArray text = error.outputErrInfo().toUtf8();
    out.write(text.constData(), text.size());
    return out;
}

QDebug operator<<(QDebug debug, const OrvaError &error)
{
    // Passed as a C string, since QDebug would put quotes around a QString and escape its special
    // characters.
    debug << error.outputErrInfo().toUtf8().constData();
    return debug;
}
