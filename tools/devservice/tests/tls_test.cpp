// The TLS port, the run's CA file and its seeding, and HTTP DNS answers.
#include "tools/devservice/fileutil.h"
#include "tools/devservice/seeder.h"
#include "tools/devservice/tests/accounttest.h"
#include "tools/devservice/tests/program.h"
#include "tools/devservice/tests/tlsclient.h"

#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <fstream>
#include <sys/stat.h>

using namespace devservice;
using devtest::Response;

namespace {

class TlsTest : public devtest::AccountTest
{
protected:
    static int httpsPort() { return service->httpsPort(); }
    static std::string caFile() { return service->tls->caFile(); }
};

TEST_F(TlsTest, TheCertificateHoldsForItsNamesOnlyAndOnlyFromTls12)
{
    const struct
    {
        const char *host;
        int maxVersion;
        bool handshake;
    } cases[] = {
        {"127.0.0.1", 0, true},
        {"localhost", 0, true},
        {"httpdns.devservice.test", 0, true},
        {"127.0.0.1", TLS1_2_VERSION, true},
        {"other.devservice.test", 0, false},
        {"127.0.0.2", 0, false},
        {"127.0.0.1", TLS1_1_VERSION, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.host) + " max " + std::to_string(c.maxVersion));
        EXPECT_EQ(devtest::tlsExchange(httpsPort(), caFile(), c.host, {}, c.maxVersion).handshake, c.handshake);
    }
}

TEST_F(TlsTest, TheTlsPortServesTheSameRoutesAndMarksLoginCookiesSecure)
{
    const std::string raw = devtest::requestText(httpsPort(), "POST", "/openapi/v2/user/login",
                                                 loginBody("demo", "Demo1234"), {});
    const devtest::TlsResult result = devtest::tlsExchange(httpsPort(), caFile(), "127.0.0.1", raw);
    ASSERT_TRUE(result.handshake);
    const Response r = devtest::parseResponse(result.reply);
    EXPECT_EQ(code(r), "0");
    ASSERT_EQ(r.cookies.size(), 2u);
    for (const std::string &line : r.cookies)
        EXPECT_NE(line.find("; HttpOnly; Secure"), std::string::npos) << line;
    // Addresses in replies stay on the plain origin.
    const Response config = devtest::parseResponse(
        devtest::tlsExchange(httpsPort(), caFile(), "localhost",
                             devtest::requestText(httpsPort(), "GET", "/orvapcvip/global/mac/config.json", {}, {}))
            .reply);
    EXPECT_NE(config.body.find(service->origin() + "/api2/live.do"), std::string::npos) << config.body.substr(0, 300);
}

TEST_F(TlsTest, TheCaFileIsNamedAfterItsFingerprintAndServedWhereTheConfigurationSays)
{
    BIO *bio = BIO_new_mem_buf(service->tls->caPem().data(), static_cast<int>(service->tls->caPem().size()));
    X509 *ca = PEM_read_bio_X509(bio, nullptr, nullptr, nullptr);
    BIO_free(bio);
    ASSERT_NE(ca, nullptr);
    unsigned char digest[32];
    unsigned int length = 0;
    X509_digest(ca, EVP_sha256(), digest, &length);
    const int isCa = X509_check_ca(ca);
    X509_free(ca);
    char fp8[9];
    snprintf(fp8, sizeof fp8, "%02x%02x%02x%02x", digest[0], digest[1], digest[2], digest[3]);
    EXPECT_EQ(service->tls->caFileName(), std::string("orva-dev-ca-") + fp8 + ".pem");
    EXPECT_EQ(isCa, 1);

    const std::string address = devtest::get(port(), "/orvapcvip/global/mac/config.json").object()
                                    ->getObject("data")->getObject("main")->getValue<std::string>("ketu_dsc");
    const std::string expected = "https://127.0.0.1:" + std::to_string(httpsPort()) + "/ca/" + service->tls->caFileName();
    ASSERT_EQ(address, expected);
    const Response pem = devtest::parseResponse(
        devtest::tlsExchange(httpsPort(), caFile(), "127.0.0.1",
                             devtest::requestText(httpsPort(), "GET", "/ca/" + service->tls->caFileName(), {}, {}))
            .reply);
    EXPECT_EQ(pem.body, service->tls->caPem());
    struct stat st {};
    ASSERT_EQ(stat(service->tls->keyFile().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    ASSERT_EQ(stat(service->workDir().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
}

TEST_F(TlsTest, SeedingWritesTheCaFilePrivatelyAndRemovesAnOlderOne)
{
    const std::string dir = devtest::tempDir() + "/userdata";
    ASSERT_EQ(mkdir(dir.c_str(), 0700), 0);
    for (const char *name : {"orva-dev-ca-0badcafe.pem", "orva-dev-ca-notes.txt", "orva-dev-ca-0badcafe.pem.bak"})
        std::ofstream(dir + "/" + name) << "old";
    Seeder(*service).seed(dir);
    const std::string seeded = dir + "/" + service->tls->caFileName();
    EXPECT_EQ(readFile(seeded), service->tls->caPem());
    struct stat st {};
    ASSERT_EQ(stat(seeded.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_NE(stat((dir + "/orva-dev-ca-0badcafe.pem").c_str(), &st), 0) << "an older CA file stays otherwise";
    EXPECT_EQ(stat((dir + "/orva-dev-ca-notes.txt").c_str(), &st), 0);
    EXPECT_EQ(stat((dir + "/orva-dev-ca-0badcafe.pem.bak").c_str(), &st), 0);
}

TEST_F(TlsTest, HttpDnsAnswersEveryAskedNameWithTheConfiguredAddresses)
{
    const struct
    {
        const char *name;
        const char *knob;
        const char *query;
        std::vector<std::pair<std::string, std::vector<std::string>>> expected;
    } cases[] = {
        {"one name", nullptr, "127.0.0.1", {{"127.0.0.1", {"127.0.0.1"}}}},
        {"two names", nullptr, "127.0.0.1,localhost", {{"127.0.0.1", {"127.0.0.1"}}, {"localhost", {"127.0.0.1"}}}},
        {"configured list", "127.0.0.1=127.0.0.2|127.0.0.3", "127.0.0.1", {{"127.0.0.1", {"127.0.0.2", "127.0.0.3"}}}},
        {"configured empty", "127.0.0.1=", "127.0.0.1", {{"127.0.0.1", {}}}},
        {"other name unchanged", "a.test=10.0.0.1;127.0.0.1=127.0.0.4", "localhost,a.test",
         {{"localhost", {"127.0.0.1"}}, {"a.test", {"10.0.0.1"}}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(devtest::postJson(port(), "/_dev/reset", "{}").status, 200);
        if (c.knob) {
            ASSERT_EQ(devtest::postJson(port(), "/_dev/config", std::string("{\"dev.httpdns.ips\":\"") + c.knob + "\"}").status, 200);
        }
        const std::string target = std::string("/httpdns?hosts=") + c.query;
        for (const bool overTls : {false, true}) {
            const Response r = overTls ? devtest::parseResponse(devtest::tlsExchange(
                                             httpsPort(), caFile(), "httpdns.devservice.test",
                                             devtest::requestText(httpsPort(), "GET", target, {}, {}))
                                                                    .reply)
                                       : devtest::get(port(), target);
            ASSERT_EQ(r.status, 200);
            EXPECT_EQ(r.body.find("errcode"), std::string::npos);
            const JArray dns = r.object()->getArray("dns");
            ASSERT_EQ(dns->size(), c.expected.size());
            for (size_t i = 0; i < c.expected.size(); ++i) {
                const JObject entry = dns->getObject(static_cast<unsigned>(i));
                EXPECT_EQ(entry->getValue<std::string>("host"), c.expected[i].first);
                const JArray ips = entry->getArray("ips");
                ASSERT_EQ(ips->size(), c.expected[i].second.size());
                for (size_t k = 0; k < ips->size(); ++k)
                    EXPECT_EQ(ips->getElement<std::string>(static_cast<unsigned>(k)), c.expected[i].second[k]);
                EXPECT_TRUE(entry->get("ttl").isInteger());
                EXPECT_EQ(entry->getValue<int>("ttl"), 60);
                EXPECT_EQ(entry->getValue<int>("maxAlive"), 300);
            }
        }
    }
}

} // namespace
