/*
 * Defines the error numbers and the record that carries one failure from where it arises to the
 * log, analytics or JSON. Code that meets a failure sets a type, and then whatever it knows of
 * status, address and text; the code and the type's own text are not stored at that point but
 * worked out on reading. The plain setters replace one field each, while setErrMsg() and
 * setError() keep old text when given an empty one.
 */
#pragma once

#include "Common/base/common_global.h"

#include <QMetaType>
#include <QString>
#include <cstdint>
#include <ostream>

// A forward declaration is enough, as the operator below is only declared here; a file that uses
// it must include <QDebug>.
class QDebug;

// Error types by source: V = video dispatch (1000-1015), C = CDN and HLS stream (1016-1042, 1074),
// P = P2P engine (1044-1073), M = metadata and play logic (1075-1091). 1043 is not used.
enum ORVA_ERR : std::int32_t {
    // Also what fromJson() falls back to for a type that is no integer. Each new value below needs
    // a row in the table in orvaerror.cpp, or its code reads "E9999" and its text is empty.
    ORVA_ERR_UNKNOWN = 0,

    // This type, ORVA_ERR_CDN_REQUEST and ORVA_ERR_META_REQUEST have no fixed code: theirs is
    // built from the HTTP status, so set the status along with them.
    ORVA_ERR_VDN_REQUEST = 1000,
    ORVA_ERR_VDN_REQUEST_4901 = 1001,
    ORVA_ERR_VDN_PARSE = 1002,
    ORVA_ERR_VDN_VOD_OFFLINE = 1003,
    ORVA_ERR_VDN_VOD_DELETED = 1004,
    ORVA_ERR_VDN_VOD_NOEXIST = 1005,
    ORVA_ERR_VDN_VOD_LACK_PARAMS = 1006,
    ORVA_ERR_VDN_LIVE_OFFLINE = 1007,
    ORVA_ERR_VDN_LIVE_NOEXIST = 1008,
    ORVA_ERR_VDN_HLS4_URL_EMPTY = 1009,
    ORVA_ERR_VDN_LIVE_LACK_PARAMS = 1010,
    ORVA_ERR_VDN_LIVE_ACK_STATUS = 1011,
    ORVA_ERR_VDN_VOD_ACK_STATUS = 1012,
    ORVA_ERR_VDN_IP_ACCESS = 1013,
    ORVA_ERR_VDN_COPYRIGHT_PARSE = 1014,
    ORVA_ERR_VDN_UNKNOWN = 1015,

    ORVA_ERR_CDN_REQUEST = 1016,
    ORVA_ERR_CDN_STREAM_NOT_FOUND = 1017,
    // For 400, 401 and 403 the code is the same as ORVA_ERR_CDN_REQUEST gives with that status,
    // for example "C-400". For 404 it differs: "C-4042" here, "C-404" there.
    ORVA_ERR_CDN_HTTP_400 = 1018,
    ORVA_ERR_CDN_HTTP_401 = 1019,
    ORVA_ERR_CDN_HTTP_403 = 1020,
    ORVA_ERR_CDN_HTTP_404 = 1021,
    ORVA_ERR_CDN_HTTP_4XX = 1022,
    ORVA_ERR_CDN_HTTP_5XX = 1023,
    ORVA_ERR_CDN_MAIN_M3U8_PARSE = 1024,
    ORVA_ERR_CDN_SECOND_M3U8_PARSE = 1025,
    ORVA_ERR_CDN_MAIN_M3U8_4XX = 1026,
    ORVA_ERR_CDN_MAIN_M3U8_5XX = 1027,
    ORVA_ERR_CDN_SECOND_M3U8_4XX = 1028,
    ORVA_ERR_CDN_SECOND_M3U8_5XX = 1029,
    ORVA_ERR_CDN_M3U8_REQUEST = 1030,
    ORVA_ERR_CDN_M3U8_PARSE = 1031,
    ORVA_ERR_CDN_M3U8_SEGMENT_UPDATE = 1032,
    ORVA_ERR_CDN_M3U8_LOCAL_TIMEOUT = 1033,
    ORVA_ERR_CDN_TS_SEGMENT_UPDATE = 1034,
    ORVA_ERR_CDN_TS_DOWNLOAD = 1035,
    ORVA_ERR_CDN_OPEN_FILE = 1036,
    ORVA_ERR_CDN_HLS_SEEK = 1037,
    ORVA_ERR_CDN_DATA_EMPTY = 1038,
    ORVA_ERR_CDN_RESOLVE_HOST = 1039,
    ORVA_ERR_CDN_CONNECT_HOST = 1040,
    ORVA_ERR_CDN_VIDEO_PTS = 1041,
    ORVA_ERR_CDN_UNKNOWN = 1042,

    ORVA_ERR_P2P_INIT = 1044,
    ORVA_ERR_P2P_CHECK_VERSION = 1045,
    ORVA_ERR_P2P_VERSION_UPGRADE = 1046,
    ORVA_ERR_P2P_START = 1047,
    ORVA_ERR_P2P_RESTRICTED_REGION = 1048,
    ORVA_ERR_P2P_SIGNAL_INTERRUPTED = 1049,
    ORVA_ERR_P2P_DATA_PREPARING = 1050,
    ORVA_ERR_P2P_COPYRIGHT_SUSPENDED = 1051,
    ORVA_ERR_P2P_KERNEL_TOO_OLD = 1052,
    ORVA_ERR_P2P_LIBRARY_LOAD = 1053,
    ORVA_ERR_P2P_LOCAL_FILE = 1054,
    ORVA_ERR_P2P_REQUEST_ADDRESS = 1055,
    ORVA_ERR_P2P_NETWORK_CONNECT = 1056,
    ORVA_ERR_P2P_NETWORK_RECEIVE = 1057,
    ORVA_ERR_P2P_FILE_NOT_FOUND = 1058,
    ORVA_ERR_P2P_MD5_VERIFY = 1059,
    ORVA_ERR_P2P_UNZIP = 1060,
    ORVA_ERR_P2P_MOVE_FILE = 1061,
    ORVA_ERR_P2P_MINIWEB_NEW = 1062,
    ORVA_ERR_P2P_MINIWEB_CREATE = 1063,
    ORVA_ERR_P2P_MAIN_DLL_OPEN = 1064,
    ORVA_ERR_P2P_MAIN_DLL_FUNC = 1065,
    ORVA_ERR_P2P_VERSION_UNSUPPORTED = 1066,
    ORVA_ERR_P2P_ALREADY_INITIALIZED = 1067,
    ORVA_ERR_P2P_PEER_INIT = 1068,
    ORVA_ERR_P2P_DNS = 1069,
    ORVA_ERR_P2P_EXTERNAL_IP = 1070,
    // The reported codes do not follow the order of these numbers: 1071 is "P-602", 1072 is
    // "P-604" and 1073 is "P-603".
    ORVA_ERR_P2P_OPEN_TIMEOUT = 1071,
    ORVA_ERR_P2P_CLOSED = 1072,
    ORVA_ERR_P2P_GET_URL = 1073,
    // Numbered among the P2P types but reported with a C code, the same one as
    // ORVA_ERR_CDN_HTTP_5XX, so only the type or the text tells the two apart.
    ORVA_ERR_CDN_XP2P_TS_DOWNLOAD = 1074,

    ORVA_ERR_META_REQUEST = 1075,
    ORVA_ERR_META_PARSE_JSON = 1076,
    ORVA_ERR_META_TIMESHIFT_DISPATCH = 1077,
    ORVA_ERR_META_LOOKBACK_DISPATCH = 1078,
    ORVA_ERR_META_CHANNEL_STRATEGY = 1079,
    ORVA_ERR_META_NO_COPYRIGHT = 1080,
    ORVA_ERR_META_VID_EMPTY = 1081,
    ORVA_ERR_META_PLAY_NEXT_VOD = 1082,
    ORVA_ERR_META_VIDEO_INFO = 1083,
    ORVA_ERR_META_VOD_LIST_EMPTY = 1084,
    ORVA_ERR_META_VOD_NO_LIST = 1085,
    ORVA_ERR_META_VIP_FLAG = 1086,
    ORVA_ERR_META_HLS_PROXY = 1087,
    ORVA_ERR_META_TIME_RANGE = 1088,
    ORVA_ERR_META_START_TIME = 1089,
    ORVA_ERR_META_HTTP_REQUEST = 1090,
    ORVA_ERR_META_UNKNOWN = 1091,

    ORVA_ERR_CRASH = 1092,
};

// The one error record of the system, passed by value between libraries and threads.
class ORVACOMMON_EXPORT OrvaError
{
public:
    OrvaError() = default;
    OrvaError(ORVA_ERR type, const QString &message);
    // Explicit, so that a plain string is not silently turned into an error record.
    explicit OrvaError(const QString &message);

    // Changes the number only; the message already held stays. setError() also fills in the
    // table's text when there is no message.
    void setErrType(ORVA_ERR type) { errType = type; }
    // Takes precedence over the code derived from type and status, unless it is empty or
    // "UNKNOWN".
    void setErrCode(const QString &code) { errCode = code; }
    void setErrUrl(const QString &url) { errUrl = url; }
    void setCdnsip(const QString &ip) { cdnsip = ip; }
    void setCdncip(const QString &ip) { cdncip = ip; }
    void setSubErrMsg(const QString &message) { subErrMsg = message; }
    void setHttpDnsErrIpAddress(const QString &ip) { httpDnsErrIpAddress = ip; }
    // Takes an HTTP status or a libcurl result code; values 1 to 93 are read as the latter when
    // the code is built.
    void setHttpStatus(int status) { httpStatus = status; }
    void setVSFcodeFlag(int flag) { VSFcodeFlag = flag; }
    void setHttpDnsIpStatus(bool viaHttpDns) { httpDnsIpStatus = viaHttpDns; }
    void setCdnSipAndCip(const QString &serverIp, const QString &clientIp);
    // Empty arguments leave their fields alone, so callers can add detail step by step.
    void setErrMsg(const QString &message, const QString &url = QString(),
                   const QString &serverIp = QString(), const QString &clientIp = QString());
    void setError(ORVA_ERR type, const QString &message);
    void clear();

    ORVA_ERR getErrType() const { return errType; }
    // The stored message, not the table's text for the type; errType2Msg() gives that.
    QString getErrMsg() const { return errMsg; }
    QString getErrUrl() const { return errUrl; }
    QString getCdnsip() const { return cdnsip; }
    QString getCdncip() const { return cdncip; }
    QString getSubErrMsg() const { return subErrMsg; }
    int getHttpStatus() const { return httpStatus; }
    int getVSFcodeFlag() const { return VSFcodeFlag; }
    bool getHttpDnsIpStatus() const { return httpDnsIpStatus; }
    QString getHttpDnsErrIpAddress() const { return httpDnsErrIpAddress; }

    QString errType2Msg() const;
    // Worked out anew on each call, so it follows later changes of type and status as long as no
    // code was set.
    QString getErrCode() const;
    QString outputErrInfo() const;
    QString getConvivaErrMsg() const;
    QString toJson();
    bool fromJson(const QString &json);

private:
    ORVA_ERR errType = ORVA_ERR_UNKNOWN;
    QString errMsg;
    // Empty means "derive it"; getErrCode() is the way to read it, as there is no plain getter.
    QString errCode;
    QString errUrl;
    QString cdncip;
    QString cdnsip;
    QString subErrMsg;
    bool httpDnsIpStatus = false;
    QString httpDnsErrIpAddress;
    // -1 means that no status is known; the built codes treat 0 the same way.
    int httpStatus = -1;
    int VSFcodeFlag = 1;
};

ORVACOMMON_EXPORT std::ostream &operator<<(std::ostream &out, const OrvaError &error);
ORVACOMMON_EXPORT QDebug operator<<(QDebug debug, const OrvaError &error);

// Lets a QVariant hold the record. It needs the complete class with its public default and copy
// constructors, so it stands after the class and outside any namespace.
Q_DECLARE_METATYPE(OrvaError)
