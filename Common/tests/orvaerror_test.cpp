/*
 * Exercises OrvaError, a record that turns an error type, an HTTP status and optional texts into a
 * code, a log line, an analytics text and JSON. The code comes from a stored value if one was set,
 * else from a table row, and for a few types from the status. Most tests fill a record through its
 * constructors or setters and compare the finished texts character for character, so separators
 * and empty slots count. The later tests move records through JSON, streams and a queued signal
 * between threads.
 */
#include "Common/base/orvaerror.h"
#include "TestKit/signalwait.h"

#include <QDebug>
#include <QJsonDocument>
#include <QJsonObject>
#include <QObject>
#include <QVariant>
#include <gtest/gtest.h>
#include <sstream>
#include <thread>

namespace {

// Lets the tables carry plain integers, including values such as -1 or 1093 that have no row of
// their own.
ORVA_ERR type(int value)
{
    return static_cast<ORVA_ERR>(value);
}

TEST(OrvaError, TableRowsGiveCodeAndMessage)
{
    struct Row { int type; const char *code; const char *message; };
    // Types without a row, here 1043, 1093 and -1, give E9999 and an empty message. Rows such as
    // 1000 and 1075 show their base code because a new record has status -1, which adds nothing to
    // it.
    const Row rows[] = {
        {0, "UNKNOWN", ""},
        {1000, "V9999", "Vdn request error"},
        {1001, "V-4901", "Vdn request error"},
        {1007, "V-4020", "Vdn live channel  offline error"},
        {1015, "V-9999", "Vdn unkown error"},
        {1016, "C-9999", "CDN request error"},
        {1017, "C-4041", "Video stream not found code:-1381258232"},
        {1023, "C-599", "server return other 5xx code code : -1482175992"},
        {1042, "C9999", "Unkown error"},
        {1043, "E9999", ""},
        {1044, "P-1", "p2p Init error"},
        {1073, "P-603", "Get XP2P url error"},
        {1074, "C-599", "download ts from xp2p error"},
        {1075, "M9999", "Meta request error"},
        {1090, "M-4015", "http/https request error."},
        {1091, "M-9999", "Meta Unkown error"},
        {1092, "Orva crash", "System exception crash"},
        {1093, "E9999", ""},
        {-1, "E9999", ""},
    };
    for (const Row &row : rows) {
        const OrvaError error(type(row.type), QString());
        EXPECT_EQ(error.getErrCode(), QString::fromLatin1(row.code)) << row.type;
        EXPECT_EQ(error.errType2Msg(), QString::fromLatin1(row.message)) << row.type;
        // The record was built with an empty message, so getErrMsg falls back to the table text.
        EXPECT_EQ(error.getErrMsg(), QString::fromLatin1(row.message)) << row.type;
    }
}

TEST(OrvaError, TableHoldsOneRowPerTypeFrom1000To1092But1043)
{
    int rows = 0;
    // E9999 marks a type without a row, so counting the other answers counts the rows. Type 0
    // gives one, and 1000 to 1092 give 93 less the gap at 1043: 1 + 93 - 1 = 93. A new row changes
    // this total.
    for (int t = -10; t <= 1200; ++t) {
        if (OrvaError(type(t), QString()).getErrCode() != QLatin1String("E9999"))
            ++rows;
    }
    EXPECT_EQ(rows, 93);
}

TEST(OrvaError, SourceRowsDeriveCodeFromHttpStatus)
{
    struct Case { int type; int status; const char *code; };
    // Types 1000, 1075 and 1016 build the code from the status with the prefixes V, M and C-.
    // Status 1 to 93 becomes a CURL code, so 93 gives V-CURL-93 and 94 gives V94. Status 0 and -1
    // keep the base code. In V-7 the dash is the minus sign of the status. Types 1002 and 0 ignore
    // the status.
    const Case cases[] = {
        {1000, 28, "V-CURL-28"}, {1000, 1, "V-CURL-1"},  {1000, 93, "V-CURL-93"},
        {1000, 94, "V94"},       {1000, 404, "V404"},    {1000, 0, "V9999"},
        {1000, -1, "V9999"},     {1000, -7, "V-7"},      {1075, 28, "M-CURL-28"},
        {1075, 500, "M500"},     {1075, 0, "M9999"},     {1016, 404, "C-404"},
        {1016, 6, "C-CURL-6"},   {1016, -1, "C-9999"},   {1002, 404, "V-4900"},
        {0, 404, "UNKNOWN"},
    };
    for (const Case &c : cases) {
        OrvaError error(type(c.type), QString());
        error.setHttpStatus(c.status);
        EXPECT_EQ(error.getErrCode(), QString::fromLatin1(c.code)) << c.type << " " << c.status;
    }
}

TEST(OrvaError, StoredCodeWinsUnlessItIsUnknown)
{
    OrvaError error(ORVA_ERR_META_HTTP_REQUEST, QString());
    // The exact text "UNKNOWN" counts as no stored code, so the table answers. The comparison
    // respects case, and "unknown" is returned as it stands.
    error.setErrCode(QStringLiteral("UNKNOWN"));
    EXPECT_EQ(error.getErrCode(), "M-4015");
    error.setErrCode(QStringLiteral("unknown"));
    EXPECT_EQ(error.getErrCode(), "unknown");
    OrvaError plain;
    plain.setErrCode(QStringLiteral("X-1"));
    EXPECT_EQ(plain.getErrCode(), "X-1");
}

TEST(OrvaError, DefaultRecordTexts)
{
    OrvaError error;
    EXPECT_EQ(error.getErrType(), ORVA_ERR_UNKNOWN);
    EXPECT_EQ(error.getHttpStatus(), -1);
    EXPECT_EQ(error.getVSFcodeFlag(), 1);
    EXPECT_FALSE(error.getHttpDnsIpStatus());
    EXPECT_EQ(error.getErrCode(), "UNKNOWN");
    EXPECT_EQ(error.outputErrInfo(), "Error: ,status:-1,errCode:UNKNOWN");
    EXPECT_EQ(error.getConvivaErrMsg(), "Orva_MAC:code=UNKNOWN");

    const QJsonObject json = QJsonDocument::fromJson(error.toJson().toUtf8()).object();
    EXPECT_EQ(json.size(), 8);
    // The default of -5 tells a missing or non-numeric errType from a real 0.
    EXPECT_EQ(json.value("errType").toInt(-5), 0);
    EXPECT_EQ(json.value("errCode").toString(), "UNKNOWN");
    EXPECT_EQ(json.value("httpStatus").toInt(), -1);
    EXPECT_FALSE(json.contains("VSFcodeFlag"));
}

TEST(OrvaError, MessageFromTableAppearsOnceInAnalyticsText)
{
    // The record has no message of its own. The log line prints the table text and then getErrMsg,
    // which is the same text again, while the analytics text drops the repeat.
    const OrvaError error(ORVA_ERR_VDN_PARSE, QString());
    EXPECT_EQ(error.outputErrInfo(),
              "Error: Vdn parse error,Vdn parse error,status:-1,errCode:V-4900");
    EXPECT_EQ(error.getConvivaErrMsg(), "Orva_MAC:code=V-4900,Vdn parse error");
}

TEST(OrvaError, OutputErrInfoParts)
{
    struct Case {
        int type; const char *msg; const char *sub; const char *sip; const char *cip;
        int status; const char *url; const char *expected;
    };
    // The addresses appear when both are set, so a lone sip or cip is left out. Status 200 and an
    // empty url are omitted too. The message slot stays even when empty, which is why the second
    // row starts with "Error: ,detail".
    const Case cases[] = {
        {1090, "boom", "detail", "1.1.1.1", "2.2.2.2", 502, "http://h/p",
         "Error: http/https request error.,boom,detail[cdnsip:1.1.1.1][cdncip:2.2.2.2],"
         "status:502,url:http://h/p,errCode:M-4015"},
        {0, "", "detail", "", "2.2.2.2", 200, "", "Error: ,detail,errCode:UNKNOWN"},
        {0, "only", "", "1.1.1.1", "", 200, "", "Error: only,errCode:UNKNOWN"},
        {1043, "", "", "", "", 200, "", "Error: ,errCode:E9999"},
    };
    for (const Case &c : cases) {
        OrvaError error(QString::fromUtf8(c.msg));
        error.setErrType(type(c.type));
        error.setSubErrMsg(QString::fromUtf8(c.sub));
        error.setCdnSipAndCip(QString::fromUtf8(c.sip), QString::fromUtf8(c.cip));
        error.setHttpStatus(c.status);
        error.setErrUrl(QString::fromUtf8(c.url));
        EXPECT_EQ(error.outputErrInfo(), QString::fromUtf8(c.expected));
    }
}

TEST(OrvaError, AnalyticsTextSkipsAddressesAndRepeats)
{
    struct Case { int type; int status; const char *msg; const char *sub; const char *expected; };
    // A text containing an http or https address is dropped whole, and so is one that repeats an
    // earlier text in another case: "timeout" after "Timeout" vanishes. Status 200 and -1 are not
    // reported. Type 1043 leaves an empty slot after its code, hence the double comma, while type
    // 0 does not.
    const Case cases[] = {
        {1090, 404, "see https://h/p", "HTTP/HTTPS REQUEST ERROR.",
         "Orva_MAC:code=M-4015,http/https request error., http status = 404"},
        {1090, 200, "get http://h failed", "", "Orva_MAC:code=M-4015,http/https request error."},
        {1090, -1, "timeout", "socket", "Orva_MAC:code=M-4015,http/https request error., timeout, socket"},
        {0, 500, "Timeout", "timeout", "Orva_MAC:code=UNKNOWN, http status = 500, Timeout"},
        {1043, -1, "x", "", "Orva_MAC:code=E9999,, x"},
    };
    for (const Case &c : cases) {
        OrvaError error(type(c.type), QString::fromUtf8(c.msg));
        error.setHttpStatus(c.status);
        error.setSubErrMsg(QString::fromUtf8(c.sub));
        EXPECT_EQ(error.getConvivaErrMsg(), QString::fromUtf8(c.expected)) << c.msg;
    }
}

TEST(OrvaError, SettersChangeOnlyWhatTheyName)
{
    OrvaError error(ORVA_ERR_CDN_REQUEST, QStringLiteral("first"));
    // The arguments are message, url, server address and client address. A null one leaves its
    // field as it was, so a caller can fill the record in several steps.
    error.setErrMsg(QString(), QStringLiteral("http://u"), QStringLiteral("s"), QString());
    EXPECT_EQ(error.getErrMsg(), "first");
    EXPECT_EQ(error.getErrUrl(), "http://u");
    EXPECT_EQ(error.getCdnsip(), "s");
    EXPECT_EQ(error.getCdncip(), "");
    error.setErrMsg(QStringLiteral("second"), QString(), QString(), QStringLiteral("c"));
    EXPECT_EQ(error.getErrMsg(), "second");
    EXPECT_EQ(error.getErrUrl(), "http://u");
    EXPECT_EQ(error.getCdncip(), "c");

    OrvaError fresh;
    fresh.setError(ORVA_ERR_VDN_VOD_DELETED, QString());
    EXPECT_EQ(fresh.getErrMsg(), "Vdn vod video delete error");
    EXPECT_EQ(fresh.getErrType(), ORVA_ERR_VDN_VOD_DELETED);
    OrvaError kept(QStringLiteral("mine"));
    // An empty message changes the type but keeps "mine". The table text serves a record that has
    // no message, and a given message replaces the old one.
    kept.setError(ORVA_ERR_VDN_VOD_DELETED, QString());
    EXPECT_EQ(kept.getErrMsg(), "mine");
    EXPECT_EQ(kept.getErrType(), ORVA_ERR_VDN_VOD_DELETED);
    kept.setError(ORVA_ERR_VDN_PARSE, QStringLiteral("new"));
    EXPECT_EQ(kept.getErrMsg(), "new");

    EXPECT_EQ(OrvaError(QString()).getErrType(), ORVA_ERR_UNKNOWN);
    EXPECT_EQ(OrvaError(ORVA_ERR_VDN_PARSE, QStringLiteral("given")).getErrMsg(), "given");
}

TEST(OrvaError, ClearKeepsDnsFieldsAndFlag)
{
    OrvaError error(ORVA_ERR_META_HTTP_REQUEST, QStringLiteral("m"));
    error.setErrCode(QStringLiteral("X"));
    error.setErrUrl(QStringLiteral("u"));
    error.setCdnSipAndCip(QStringLiteral("s"), QStringLiteral("c"));
    error.setSubErrMsg(QStringLiteral("sub"));
    error.setHttpStatus(404);
    error.setVSFcodeFlag(7);
    error.setHttpDnsIpStatus(true);
    error.setHttpDnsErrIpAddress(QStringLiteral("9.9.9.9"));
    // Clearing resets the error itself, including the stored code, back to the state of a new
    // record. The DNS fields and the flag survive, so code that reuses a record must reset those
    // by itself.
    error.clear();
    EXPECT_EQ(error.getErrType(), ORVA_ERR_UNKNOWN);
    EXPECT_EQ(error.getErrCode(), "UNKNOWN");
    EXPECT_TRUE(error.getErrMsg().isEmpty() && error.getErrUrl().isEmpty()
                && error.getCdnsip().isEmpty() && error.getCdncip().isEmpty()
                && error.getSubErrMsg().isEmpty());
    EXPECT_EQ(error.getHttpStatus(), -1);
    EXPECT_EQ(error.getVSFcodeFlag(), 7);
    EXPECT_TRUE(error.getHttpDnsIpStatus());
    EXPECT_EQ(error.getHttpDnsErrIpAddress(), "9.9.9.9");
}

TEST(OrvaError, JsonRoundTripAcrossRecords)
{
    OrvaError source(ORVA_ERR_VDN_REQUEST, QStringLiteral("msg \"quoted\" 中"));
    source.setHttpStatus(28);
    source.setErrUrl(QStringLiteral("https://h/p?q=1"));
    source.setCdnSipAndCip(QStringLiteral("1.1.1.1"), QStringLiteral("2.2.2.2"));
    source.setSubErrMsg(QStringLiteral("sub"));
    const QString json = source.toJson();
    // The JSON carries the derived code, not an empty stored one: type 1000 with status 28 is
    // written as V-CURL-28.
    EXPECT_EQ(QJsonDocument::fromJson(json.toUtf8()).object().value("errCode").toString(),
              "V-CURL-28");

    OrvaError copy;
    ASSERT_TRUE(copy.fromJson(json));
    EXPECT_EQ(copy.getErrType(), ORVA_ERR_VDN_REQUEST);
    EXPECT_EQ(copy.getErrMsg(), source.getErrMsg());
    EXPECT_EQ(copy.getErrCode(), "V-CURL-28");
    EXPECT_EQ(copy.getErrUrl(), source.getErrUrl());
    EXPECT_EQ(copy.getCdnsip(), "1.1.1.1");
    EXPECT_EQ(copy.getCdncip(), "2.2.2.2");
    EXPECT_EQ(copy.getSubErrMsg(), "sub");
    EXPECT_EQ(copy.getHttpStatus(), 28);
    EXPECT_EQ(copy.outputErrInfo(), source.outputErrInfo());
}

TEST(OrvaError, FromJsonLeavesRecordAloneWithoutMembers)
{
    OrvaError base(ORVA_ERR_META_HTTP_REQUEST, QStringLiteral("m"));
    base.setHttpStatus(404);
    const QString before = base.outputErrInfo();
    struct Case { const char *text; bool ok; };
    // The result tells whether the text parsed, not whether it held anything useful. An array or
    // an object without known members succeeds and changes nothing.
    const Case cases[] = {{"not json", false}, {"{\"errType\": ", false}, {"{}", true},
                          {"[1,2]", true}, {"{\"other\": 1}", true}};
    for (const Case &c : cases) {
        OrvaError error = base;
        EXPECT_EQ(error.fromJson(QString::fromUtf8(c.text)), c.ok) << c.text;
        EXPECT_EQ(error.outputErrInfo(), before) << c.text;
    }

    OrvaError error = base;
    // A member that is present but has the wrong type does overwrite the field, with a default:
    // the text "1002" turns the type into 0 and the number 5 empties the message.
    ASSERT_TRUE(error.fromJson(QStringLiteral("{\"errType\":\"1002\",\"errMsg\":5,\"httpStatus\":200}")));
    EXPECT_EQ(error.getErrType(), ORVA_ERR_UNKNOWN);
    EXPECT_EQ(error.getErrMsg(), "");
    EXPECT_EQ(error.getHttpStatus(), 200);
}

TEST(OrvaError, StreamOperatorsWriteTheLogLine)
{
    OrvaError error(ORVA_ERR_META_HTTP_REQUEST, QStringLiteral("中"));
    std::ostringstream out;
    out << error;
    EXPECT_EQ(out.str(), error.outputErrInfo().toStdString());

    QString text;
    // The temporary QDebug writes into the string and is destroyed at the end of the statement.
    // The text gets no quotes, and QDebug's automatic spacing adds the trailing blank.
    QDebug(&text) << error;
    EXPECT_EQ(text, error.outputErrInfo() + QLatin1Char(' '));
}

// Supplies a signal with a record as its argument. Because Q_OBJECT stands in a .cpp file, the
// .moc include at the end of the file is needed for it to link.
class ErrorEmitter : public QObject
{
    Q_OBJECT
signals:
    void sigError(const OrvaError &error);
};

TEST(OrvaError, TravelsInQueuedSignalsBetweenThreads)
{
    // A queued connection copies its arguments into an event and looks their type up by name, so
    // without registration the signal would not be delivered.
    qRegisterMetaType<OrvaError>("OrvaError");
    EXPECT_EQ(QMetaType::type("OrvaError"), qMetaTypeId<OrvaError>());
    const OrvaError sample(ORVA_ERR_CRASH, QString());
    EXPECT_EQ(QVariant::fromValue(sample).value<OrvaError>().getErrCode(), "Orva crash");

    ErrorEmitter emitter;
    QObject receiver;
    OrvaError received;
    bool arrived = false;
    QObject::connect(&emitter, &ErrorEmitter::sigError, &receiver,
                     [&](const OrvaError &error) {
                         // This runs in the receiver's thread, which is the test's own, so the two
                         // captured locals need no lock.
                         received = error;
                         arrived = true;
                     },
                     Qt::QueuedConnection);
    std::thread worker([&emitter] {
        OrvaError error(ORVA_ERR_VDN_REQUEST, QString());
        error.setHttpStatus(28);
        emit emitter.sigError(error);
    });
    // After the join the event is still waiting in this thread's queue. The lambda runs when
    // waitUntil lets events be processed, by which time the worker's own record is gone and the
    // queued copy is what arrives.
    worker.join();
    ASSERT_TRUE(testkit::waitUntil([&] { return arrived; }));
    EXPECT_EQ(received.getErrCode(), "V-CURL-28");
}

} // namespace

#include "orvaerror_test.moc"
