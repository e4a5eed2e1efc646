/*
 * Checks how ComServerConfig answers its getters from built-in defaults and from loaded JSON
 * documents. A test takes a fresh configuration, loads text built by document() through
 * initServerConfig() and reads the values back. Because loaded documents add up, the table-driven
 * tests start again from a fresh configuration for each case. The last test deciphers the built-in
 * P2P configuration with OpenSSL to prove that it is readable.
 */
#include "Common/tests/serverconfigreset.h"

#include <QJsonArray>
#include <gtest/gtest.h>
#include <openssl/evp.h>

using configtest::document;
using configtest::freshServerConfig;

namespace {

using ComServerConfigTest = configtest::ServerConfigTest;

TEST_F(ComServerConfigTest, EmptyConfigurationAnswersTheDefaults)
{
    // Nothing is loaded, so each getter has to answer from its built-in value. Model "2" with P2P
    // on fits the rule tested further down.
    ComServerConfig *c = freshServerConfig();
    EXPECT_TRUE(c->getHasAdvert());
    EXPECT_FALSE(c->getStartPageAd());
    EXPECT_FALSE(c->getCmsAd());
    EXPECT_TRUE(c->get_chat_enable());
    EXPECT_FALSE(c->get_log_local_enable());
    EXPECT_TRUE(c->vod_vsf_only_last_error());
    EXPECT_EQ(c->get_live_vp_retry_count(), 3);
    EXPECT_EQ(c->get_live_vs_retry_count(), 3);
    EXPECT_EQ(c->get_ali_heart_live_timer(), 20);
    EXPECT_EQ(c->get_ali_heart_vod_time(), 20);
    EXPECT_EQ(c->getlive_p2p_timeout(), 40);
    EXPECT_EQ(c->getXP2PModel(), "2");
    EXPECT_TRUE(c->getHasXP2p());
    EXPECT_TRUE(c->getUseHlsProxy());
    EXPECT_EQ(c->getDefaultLoginType(), "1");
    EXPECT_EQ(c->get_today_recommed_dimension(), "700*418");
    EXPECT_EQ(c->getSpecialVideoNoExist(), QStringLiteral("该视频不存在，请观看其他视频"));
    // The live configuration address has no default; callers get empty text until a document
    // supplies one.
    EXPECT_EQ(c->get_live_config_url(), "");
    EXPECT_TRUE(c->get_default_http_protocol());
    EXPECT_TRUE(c->get_skin_is_red());
}

// The value is a QJsonValue so that a case can hold a real JSON boolean as well as text.
struct SwitchCase {
    const char *name;
    QJsonValue value;
    bool expected;
};

TEST_F(ComServerConfigTest, SwitchesAreTrueOnlyForTheExactWord)
{
    // The default is on, so the cases that expect false also show that an unsuitable value
    // replaces the default instead of being ignored. The JSON boolean true counts as off.
    const SwitchCase adEnable[] = {
        {"false", QStringLiteral("false"), false},
        {"True in upper case", QStringLiteral("True"), false},
        {"JSON boolean", QJsonValue(true), false},
        {"true", QStringLiteral("true"), true},
    };
    for (const SwitchCase &s : adEnable) {
        ComServerConfig *c = freshServerConfig();
        c->initServerConfig(document({{"ad_enable", s.value}}));
        EXPECT_EQ(c->getHasAdvert(), s.expected) << s.name;
    }
    // This switch has a different word: "1" turns it on and "true" does not. Empty text turns it
    // off and does not bring back the default.
    const SwitchCase hlsProxy[] = {
        {"true is not 1", QStringLiteral("true"), false},
        {"1", QStringLiteral("1"), true},
        {"empty", QStringLiteral(""), false},
    };
    for (const SwitchCase &s : hlsProxy) {
        ComServerConfig *c = freshServerConfig();
        c->initServerConfig(document({{"isUseHlsProxy202207", s.value}}));
        EXPECT_EQ(c->getUseHlsProxy(), s.expected) << s.name;
    }
}

TEST_F(ComServerConfigTest, NumbersReadZeroWhenNotDecimalText)
{
    ComServerConfig *c = freshServerConfig();
    // A key that is present but unreadable gives 0, not the default: "seven" reads as 0 where the
    // default is 3. The live heartbeat timer is absent from the document and so keeps its 20.
    c->initServerConfig(document({{"live_vp_retry_count", "7"},
                                  {"live_vs_retry_count", "seven"},
                                  {"ali_heart_vod_timer", 40}}));
    EXPECT_EQ(c->get_live_vp_retry_count(), 7);
    EXPECT_EQ(c->get_live_vs_retry_count(), 0);
    EXPECT_EQ(c->get_ali_heart_vod_time(), 0); // a JSON number is not text
    EXPECT_EQ(c->get_ali_heart_live_timer(), 20);
}

TEST_F(ComServerConfigTest, P2PNeedsModelTwoOrThreeAndOneSwitch)
{
    struct Case {
        const char *model;
        const char *live;
        const char *vod;
        bool expected;
    };
    // The model decides first: "1" stays off with both switches on. With "3", one switch is enough
    // and none is too few.
    const Case cases[] = {
        {"3", "false", "false", false},
        {"3", "true", "false", true},
        {"2", "false", "true", true},
        {"1", "true", "true", false},
    };
    for (const Case &p : cases) {
        ComServerConfig *c = freshServerConfig();
        c->initServerConfig(document({{"xp2p_model", p.model}, {"xp2p_live_enable", p.live}, {"xp2p_vod_enable", p.vod}}));
        EXPECT_EQ(c->getHasXP2p(), p.expected) << p.model << p.live << p.vod;
    }
}

TEST_F(ComServerConfigTest, DocumentsMergeAndNeverRemove)
{
    ComServerConfig *c = freshServerConfig();
    ASSERT_TRUE(c->initServerConfig(document({{"ad_enable", "false"}, {"default_protocol", "https"}},
                                             {{"http_domain_list", QJsonObject{{"a.test", "1"}}}})));
    // Taken between the two documents, to be compared after the second has added its domain.
    const QMap<QString, QString> before = c->getHttpDomainList();
    // Names neither ad_enable nor default_protocol, so their values below can only come from the
    // first document.
    ASSERT_TRUE(c->initServerConfig(document({{"chat_enable", "false"}},
                                             {{"http_domain_list", QJsonObject{{"b.test", "1"}}}})));
    EXPECT_FALSE(c->getHasAdvert());
    EXPECT_FALSE(c->get_chat_enable());
    EXPECT_FALSE(c->get_default_http_protocol());
    EXPECT_EQ(c->getHttpDomainList().keys(), QStringList({"a.test", "b.test"}));
    EXPECT_EQ(before.keys(), QStringList({"a.test"})); // a copy, not a view of the live table
}

TEST_F(ComServerConfigTest, TextsThatAreNotDocumentsChangeNothing)
{
    ComServerConfig *c = freshServerConfig();
    // Loads false, the opposite of the default, so that both a reset and a wrongly accepted text
    // would be noticed.
    ASSERT_TRUE(c->initServerConfig(document({{"ad_enable", "false"}})));
    // An HTML page, an array, an object without data, an object whose data is text, and a null
    // string. The third carries ad_enable "true" and would flip the setting if its main were read
    // without the surrounding data.
    const QString notDocuments[] = {
        QStringLiteral("<html><body>502 Bad Gateway</body></html>"),
        QStringLiteral("[1,2]"),
        QStringLiteral("{\"main\":{\"ad_enable\":\"true\"}}"),
        QStringLiteral("{\"data\":\"text\"}"),
        QString(),
    };
    for (const QString &text : notDocuments) {
        EXPECT_FALSE(c->initServerConfig(text)) << text.toStdString();
        // The static check has to agree with initServerConfig(), so it can be asked beforehand
        // without touching the settings.
        EXPECT_FALSE(ComServerConfig::isConfigDocument(text));
        EXPECT_FALSE(c->getHasAdvert());
    }
}

TEST_F(ComServerConfigTest, LiveCopyrightNoticeForSpecialChannels)
{
    struct Case {
        const char *name;
        const char *channels;
        const char *notice;
        const char *channel;
        QString expected;
    };
    // The channel list is split at "|" and compared exactly, including case. A listed channel
    // falls back to the general notice when the special one is empty.
    const Case cases[] = {
        {"listed channel", "ketu5|ketu6", "special", "ketu6", "special"},
        {"listed, empty special notice", "ketu5|ketu6", "", "ketu6", "general"},
        {"not listed", "ketu5|ketu6", "special", "ketu7", "general"},
        {"case matters", "KETU6", "special", "ketu6", "general"},
    };
    for (const Case &k : cases) {
        ComServerConfig *c = freshServerConfig();
        c->initServerConfig(document({{"copyright_live_specialchannel", k.channels},
                                      {"copyright_live_specialinfo", k.notice},
                                      {"copyright_live_info", "general"}}));
        EXPECT_EQ(c->get_copyright_live_info(QLatin1String(k.channel)), k.expected) << k.name;
    }
    // Without any loaded notice the answer is empty text.
    EXPECT_EQ(freshServerConfig()->get_copyright_live_info(QStringLiteral("ketu1")), "");
}

TEST_F(ComServerConfigTest, ExceptionInfoByVdnCode)
{
    ComServerConfig *c = freshServerConfig();
    c->initServerConfig(document({{"live_no_exist", "gone"}}));
    // The lower-case "v-4012" must be recognised like the upper-case codes. V-4022 takes its text
    // from the loaded live_no_exist, and a code without an entry, such as V-4013, gives empty
    // text.
    EXPECT_EQ(c->getExceptionInfo(QStringLiteral("v-4012")), QStringLiteral("暂不支持播放该视频内容"));
    EXPECT_EQ(c->getExceptionInfo(QStringLiteral("V-4020")), QStringLiteral("由于播出安排变更，暂不支持播放该时段内容"));
    EXPECT_EQ(c->getExceptionInfo(QStringLiteral("V-4022")), "gone");
    EXPECT_EQ(c->getExceptionInfo(QStringLiteral("V-4013")), "");
}

// The built-in P2P start configuration must decipher with the adapter's default key.
TEST_F(ComServerConfigTest, BuiltInP2PConfigurationDeciphersToJson)
{
    const QByteArray cipher = QByteArray::fromBase64(freshServerConfig()->getXP2PConfig().toLatin1());
    // The same array serves as key and as initialization vector. AES-128-CBC reads 16 bytes from
    // each pointer, so the terminating zero of the literal is not used.
    const unsigned char key[] = "Tq7vLm2xRw9pZs4k";
    EVP_CIPHER_CTX *ctx = EVP_CIPHER_CTX_new();
    ASSERT_NE(ctx, nullptr);
    ASSERT_EQ(EVP_DecryptInit_ex(ctx, EVP_aes_128_cbc(), nullptr, key, key), 1);
    // EVP_DecryptUpdate may write up to one block more than it is given, hence the 16 extra bytes.
    QByteArray plain(cipher.size() + 16, '\0');
    int n = 0, tail = 0;
    ASSERT_EQ(EVP_DecryptUpdate(ctx, reinterpret_cast<unsigned char *>(plain.data()), &n,
                                reinterpret_cast<const unsigned char *>(cipher.constData()), cipher.size()), 1);
    // Writes behind the n bytes already produced and checks the padding; a wrong key usually shows
    // here as a result other than 1.
    ASSERT_EQ(EVP_DecryptFinal_ex(ctx, reinterpret_cast<unsigned char *>(plain.data()) + n, &tail), 1);
    EVP_CIPHER_CTX_free(ctx);
    // Cuts off the unused zero bytes of the buffer, which the JSON parser would reject as text
    // after the document.
    plain.truncate(n + tail);
    const QJsonDocument doc = QJsonDocument::fromJson(plain);
    ASSERT_TRUE(doc.isObject()) << plain.toStdString();
    EXPECT_EQ(doc.object().value(QStringLiteral("ver")).toString(), "1001");
}

} // namespace
