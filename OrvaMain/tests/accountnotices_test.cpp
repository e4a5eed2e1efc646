/*
 * Exercises the account side of the play-list model: subscriptions, likes, card payment and the
 * notices that interrupt a play. Tables of cases pair a command with the call that sends it or the
 * signal that answers it, so a new command is covered by adding a row. Requests are checked in
 * hub.sent and answers in the recorder's strings; both lists accumulate and are cleared between
 * cases.
 */
#include "OrvaBusinessData/common/commandid.h"
#include "OrvaMain/tests/playlistmodelfixture.h"

#include <functional>

namespace {

using namespace playlisttest;
using mediadatatest::compact;

using AccountNoticeTest = PlayListModelTest;

// The text is examined only for a non-empty string under the command's key. What is sent is the
// whole text as received, so extra fields travel along.
TEST_F(AccountNoticeTest, RequestsNeedTheirKeyAsText)
{
    using Call = std::function<void(OrvaPlayListAdvertModel &, const QString &)>;
    struct Case
    {
        unsigned long cmd;
        const char *key;
        // The command parameter that carries the text: "data" except for the liked-infos request,
        // which has its own name.
        const char *paramKey;
        Call call;
    } cases[] = {
        {cmd::addMediaSubscription, "mid", "data",
         [](OrvaPlayListAdvertModel &m, const QString &t) { m.reqAddSubscription(t); }},
        {cmd::delMediaSubscription, "mid", "data",
         [](OrvaPlayListAdvertModel &m, const QString &t) { m.reqDelSubscription(t); }},
        {cmd::getMediaSubscriptionInfo, "mid", "data",
         [](OrvaPlayListAdvertModel &m, const QString &t) { m.reqSubscriptionInfo(t); }},
        {cmd::addLikeVideo, "itemId", "data",
         [](OrvaPlayListAdvertModel &m, const QString &t) { m.reqAddLikeVideo(t); }},
        {cmd::delLikeVideo, "itemId", "data",
         [](OrvaPlayListAdvertModel &m, const QString &t) { m.reqDelLikeVideo(t); }},
        {cmd::reqMediaVideoInfo, "mediaId", "data",
         [](OrvaPlayListAdvertModel &m, const QString &t) { m.reqMediaVideoInfo(t); }},
        {cmd::reqMediaVideoLikedInfos, "VideoNumberId", "ReqMediaVideoLikedInfosParamJsonStr",
         [](OrvaPlayListAdvertModel &m, const QString &t) { m.reqMediaVideoLikedInfos(t); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.cmd);
        hub.sent.clear();
        // The refused forms are a number, an empty string, a different key and text that is not
        // JSON. For "mid" the first becomes {"mid":42}. The third has no %1, so arg returns it
        // unchanged.
        for (const QString &refused : {QStringLiteral(R"({"%1":42})"), QStringLiteral(R"({"%1":""})"),
                                       QStringLiteral(R"({"other":"42"})"), QStringLiteral("not json %1")})
            c.call(*model, refused.arg(c.key));
        EXPECT_TRUE(hub.sent.empty());
        const QString text = QStringLiteral(R"({"%1":"42","name":"账号"})").arg(c.key);
        c.call(*model, text);
        ASSERT_EQ(sentIds(), std::vector<unsigned long>{c.cmd});
        EXPECT_EQ(hub.sent[0].params.size(), 1u);
        // Compared as text, not as parsed JSON: reordering the fields or escaping the non-ASCII
        // name would fail here.
        EXPECT_EQ(param(hub.sent[0], c.paramKey), text.toStdString());
    }
}

TEST_F(AccountNoticeTest, CardPaymentAndAnswers)
{
    {
        LogCapture capture;
        // A cancellation needs both the number and the password. Half-filled ones are dropped
        // without a log line, whereas the empty payment check just below leaves exactly one.
        model->reqCanelCard("C-100", "");
        model->reqCanelCard("", "P-200");
        EXPECT_TRUE(hub.sent.empty());
        EXPECT_TRUE(capture.lines().isEmpty());
        model->reqCheckPaymentStatus("");
        EXPECT_TRUE(hub.sent.empty());
        EXPECT_EQ(capture.countContaining("order info is empty."), 1);
    }
    model->reqCheckPaymentStatus(R"({"orderId":"O1"})");
    // The reply calls, unlike the check, are sent even with empty text: commands 1 to 3 carry an
    // empty "data" rather than being held back.
    model->replyPaymentLoginStatus("");
    model->replyUserAuthStatus("");
    model->replyPaymentStatus("");
    model->replyPaymentStatus(R"({"sessionId":"5"})");
    ASSERT_EQ(sentIds(),
              (std::vector<unsigned long>{cmd::reqCheckPaymentStatus, cmd::replyPaymentLoginStatus,
                                          cmd::replyUserAuthStatus, cmd::replyPaymentStatus, cmd::replyPaymentStatus}));
    EXPECT_EQ(param(hub.sent[0], "orderInfo"), R"({"orderId":"O1"})");
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(param(hub.sent[i], "data"), "");
    EXPECT_EQ(param(hub.sent[4], "data"), R"({"sessionId":"5"})");
}

TEST_F(AccountNoticeTest, CardSecretsStayOutOfTheLog)
{
    // Capturing starts before the request, so the log is watched both on the way out and while the
    // answer is handled. The hub must still receive both values unchanged.
    LogCapture capture;
    model->reqCanelCard("CARD-7731", "SECRET-0042");
    deliver(cmd::reqCancelCard, R"({"SUCCESS":1,"data":"{\"code\":10000}"})");
    ASSERT_EQ(hub.sentOf(cmd::reqCancelCard).size(), 1u);
    EXPECT_EQ(param(hub.sent[0], "cardNo"), "CARD-7731");
    EXPECT_EQ(param(hub.sent[0], "cardPwd"), "SECRET-0042");
    EXPECT_EQ(capture.countContaining("CARD-7731"), 0);
    EXPECT_EQ(capture.countContaining("SECRET-0042"), 0);
}

TEST_F(AccountNoticeTest, AnswersGiveTheirSignalOrFalseWithEmptyTexts)
{
    struct Case
    {
        unsigned long cmd;
        const char *name;
        const char *full;      // a complete successful result, without "SUCCESS"
        // Where it is set, a result lacking this key fails even though nothing in it reports a
        // failure.
        const char *requiredKey; // null: no key must be present
        const char *success;   // the signal of the complete result
        const char *failed;
    } cases[] = {
        {cmd::addMediaSubscription, "sigReplyAddScription", R"("data":"d")", nullptr, "sigReplyAddScription(true,d)",
         "sigReplyAddScription(false,)"},
        {cmd::delMediaSubscription, "sigReplyDelScription", R"("data":"d")", nullptr, "sigReplyDelScription(true,d)",
         "sigReplyDelScription(false,)"},
        {cmd::getMediaSubscriptionInfo, "sigMediaSubcriptionInfo", R"("subscriptionInfo":"s")", "subscriptionInfo",
         "sigMediaSubcriptionInfo(true,s)", "sigMediaSubcriptionInfo(false,)"},
        {cmd::addLikeVideo, "sigReplyAddLikeVideo", R"("data":"d","itemId":"i")", nullptr,
         "sigReplyAddLikeVideo(true,d,i)", "sigReplyAddLikeVideo(false,,)"},
        {cmd::delLikeVideo, "sigReplyDelLikeVideo", R"("data":"d","itemId":"i")", nullptr,
         "sigReplyDelLikeVideo(true,d,i)", "sigReplyDelLikeVideo(false,,)"},
        {cmd::reqMediaVideoInfo, "sigReplyMediaVideoInfo", R"("videoData":"v")", "videoData",
         "sigReplyMediaVideoInfo(true,v)", "sigReplyMediaVideoInfo(false,)"},
        {cmd::reqMediaVideoLikedInfos, "sigReplyMediaVideosLikedInfo",
         R"("VideoNumberId":"n","VideoNumberVideoLikedInfos":"l")", "VideoNumberVideoLikedInfos",
         "sigReplyMediaVideosLikedInfo(true,n,l)", "sigReplyMediaVideosLikedInfo(false,,)"},
        {cmd::reqCancelCard, "sigReplyCancelCard", R"("data":"d")", "data", "sigReplyCancelCard(true,d)",
         "sigReplyCancelCard(false,)"},
        {cmd::reqCheckPaymentStatus, "sigReplyPaymentStatus", R"("data":"d")", "data", "sigReplyPaymentStatus(true,d)",
         "sigReplyPaymentStatus(false,)"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const std::string full = c.full;
        recorder.clear();
        // Four forms of one result: no flag and the number 1 succeed, 0 and the text "1" fail. The
        // failed signal has empty texts although the data is still in the result.
        deliver(c.cmd, "{" + full + "}");
        deliver(c.cmd, R"({"SUCCESS":1,)" + full + "}");
        deliver(c.cmd, R"({"SUCCESS":0,)" + full + "}");
        deliver(c.cmd, R"({"SUCCESS":"1",)" + full + "}");
        QStringList expected{c.success, c.success, c.failed, c.failed};
        // The texts are emptied here too, even those still present: without the liked infos, the
        // VideoNumberId "n" is not passed on.
        if (c.requiredKey) {
            Poco::JSON::Object::Ptr lacking = resultOf("{" + full + "}");
            lacking->remove(c.requiredKey);
            deliver(c.cmd, lacking);
            expected << c.failed;
        }
        EXPECT_EQ(recorder.emissions, expected);
    }
}

TEST_F(AccountNoticeTest, PlayNoticesByTheirSession)
{
    // Starting a play gives the model the session id that notices are matched against. The
    // recorder is cleared afterwards so that signals of the start do not count.
    model->reqPlayWebPageMedia(R"({"videoType":2,"szItemId":"a"})");
    const QString current = model->getPlaySessionId();
    recorder.clear();
    // The rest goes in just before the closing brace, so it must be empty or begin with a comma.
    const auto notice = [](const QString &key, const char *rest) {
        return QStringLiteral(R"({"SUCCESS":1,"playSessionKey":"%1"%2})").arg(key, rest).toStdString();
    };
    const char *withData = R"(,"data":"{\"sessionId\":\"7\",\"vipFlag\":\"1\"}")";
    // The key belongs to another session. The authorisation, prepare-payment and skip signals come
    // regardless, while sigPaymentLogin and sigPaymentInfo must be absent, as they need the
    // current session.
    for (unsigned long id : {3148ul, 3150ul, 3153ul, 3155ul, 3156ul})
        deliver(id, notice("1600000000000", withData));
    EXPECT_EQ(recorder.emissions,
              (QStringList{R"(sigReqUserAuth({"sessionId":"7","vipFlag":"1"}))",
                           R"(sigShowPreparePaymentDialog({"sessionId":"7","vipFlag":"1"}))", "sigSkipPlayAd()"}));

    recorder.clear();
    QString storedAtSignal;
    // Reads the buffer during the emission: the payment info must already be stored when the pages
    // hear of it, so a page may fetch it from its handler.
    QObject::connect(model.get(), &OrvaPlayListAdvertModel::sigPaymentInfo,
                     [&] { storedAtSignal = buffer.getPaymentInfo().value("vipFlag").toString(); });
    // Six notices, two signals. The login notice needs no data, but the payment and authorisation
    // notices stay silent without it, and a "SUCCESS" of 0 silences the last two.
    deliver(cmd::LoginFirstNotice, notice(current, ""));
    deliver(cmd::PaymentDialogNotice, notice(current, withData));
    deliver(cmd::PaymentDialogNotice, notice(current, ""));
    deliver(cmd::UserAuthNotice, notice(current, ""));
    deliver(cmd::PreparePaymentNotice, R"({"SUCCESS":0,"data":"x"})");
    deliver(cmd::SkipAdvertNotice, R"({"SUCCESS":0})");
    EXPECT_EQ(recorder.emissions,
              (QStringList{"sigPaymentLogin()", R"(sigPaymentInfo({"sessionId":"7","vipFlag":"1"}))"}));
    EXPECT_EQ(storedAtSignal, "1");
}

} // namespace
