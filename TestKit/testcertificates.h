#pragma once

#include <QString>
#include <QTemporaryDir>
#include <memory>

typedef struct x509_st X509;
typedef struct evp_pkey_st EVP_PKEY;
typedef struct ssl_ctx_st SSL_CTX;

namespace testkit {

// A certificate authority made at test time, a server certificate it signed for "127.0.0.1",
// "::1" (IP) and "localhost" (DNS), and a second authority that signed nothing of ours, so a test
// can show a client refusing the server. All are written as PEM files to a temporary folder that
// lives as long as this object; keys are P-256, so making them costs about a millisecond.
class TestCertificates
{
public:
    TestCertificates();
    ~TestCertificates();
    TestCertificates(const TestCertificates &) = delete;
    TestCertificates &operator=(const TestCertificates &) = delete;

    // One set for the whole test program, made on first use.
    static std::shared_ptr<const TestCertificates> shared();

    bool isValid() const { return m_valid; }
    // The authority a client must trust to accept the server.
    QString caCertificatePath() const { return path("ca.pem"); }
    QString caKeyPath() const { return path("ca.key"); }
    QString serverCertificatePath() const { return path("server.pem"); }
    QString serverKeyPath() const { return path("server.key"); }
    // An authority that did not sign the server certificate: trusting only it must fail.
    QString untrustedCaCertificatePath() const { return path("untrusted-ca.pem"); }
    QString folder() const { return m_dir.path(); }

    // A new server context presenting the server certificate; the caller frees it (SSL_CTX_free).
    SSL_CTX *createServerContext() const;

private:
    QString path(const char *name) const { return m_dir.filePath(QLatin1String(name)); }
    bool generate();

    QTemporaryDir m_dir;
    bool m_valid = false;
    EVP_PKEY *m_caKey = nullptr;
    X509 *m_caCertificate = nullptr;
    EVP_PKEY *m_serverKey = nullptr;
    X509 *m_serverCertificate = nullptr;
    EVP_PKEY *m_untrustedKey = nullptr;
    X509 *m_untrustedCertificate = nullptr;
};

} // namespace testkit
