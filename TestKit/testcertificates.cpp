/*
 * Builds a small certificate hierarchy in memory with OpenSSL, writes it out as PEM files and
 * hands out TLS server contexts made from it. The constructor runs generate(), which makes the
 * keys, then the two self-signed authorities, then the server certificate, and m_valid records
 * whether every step worked. The file-local helpers each return false or null on failure, so one
 * failed step stops the rest. The raw OpenSSL pointers belong to the object until its destructor
 * frees them.
 */
#include "TestKit/testcertificates.h"

#include <openssl/bn.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <QFile>
#include <cstdio>

namespace testkit {

namespace {

// Parses `value` in OpenSSL's configuration syntax. The context supplies what some values are
// computed from: "hash" reads the subject's public key and "keyid" reads the issuer's key
// identifier, so both must be in place before the call.
bool addExtension(X509 *certificate, X509 *issuer, int nid, const char *value)
{
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, issuer, certificate, nullptr, nullptr, 0);
    X509_EXTENSION *extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
    if (!extension)
        return false;
    // X509_add_ext stores a copy, so the extension is freed here whether or not it was added; -1
    // appends it at the end.
    const bool added = X509_add_ext(certificate, extension, -1) == 1;
    X509_EXTENSION_free(extension);
    return added;
}

bool setRandomSerial(X509 *certificate)
{
    BIGNUM *serial = BN_new();
    // With 127 bits the number stays below 2^127, so it is positive and fits in 16 bytes.
    const bool ok = serial && BN_rand(serial, 127, BN_RAND_TOP_ANY, BN_RAND_BOTTOM_ANY) == 1
        && BN_to_ASN1_INTEGER(serial, X509_get_serialNumber(certificate)) != nullptr;
    BN_free(serial);
    return ok;
}

// Signed by `issuer`/`issuerKey`, or by itself when they are null.
X509 *makeCertificate(EVP_PKEY *key, const char *commonName, X509 *issuer, EVP_PKEY *issuerKey,
                      bool authority)
{
    X509 *certificate = X509_new();
    if (!certificate)
        return nullptr;
    X509_NAME *name = X509_get_subject_name(certificate);
    const long day = 24 * 3600;
    // The version field counts from zero: 2 means X.509 v3, the version that allows extensions. An
    // authority lasts 365 days from now and a server certificate 30, which is 30 * 86400 = 2592000
    // seconds.
    bool ok = X509_set_version(certificate, 2) == 1 && setRandomSerial(certificate)
        // An hour back, so that a clock a little behind still accepts it.
        && X509_gmtime_adj(X509_getm_notBefore(certificate), -3600)
        && X509_gmtime_adj(X509_getm_notAfter(certificate), (authority ? 365 : 30) * day)
        && X509_set_pubkey(certificate, key) == 1
        && X509_NAME_add_entry_by_txt(name, "O", MBSTRING_ASC,
                                      reinterpret_cast<const unsigned char *>("Orva Test"), -1, -1, 0) == 1
        && X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                                      reinterpret_cast<const unsigned char *>(commonName), -1, -1, 0) == 1
        && X509_set_issuer_name(certificate, issuer ? X509_get_subject_name(issuer) : name) == 1;
    // A self-signed certificate is its own issuer, for the extension context as well as for the
    // name.
    X509 *signer = issuer ? issuer : certificate;
    if (ok && authority) {
        ok = addExtension(certificate, signer, NID_basic_constraints, "critical,CA:TRUE")
            && addExtension(certificate, signer, NID_key_usage, "critical,keyCertSign,cRLSign")
            && addExtension(certificate, signer, NID_subject_key_identifier, "hash");
    } else if (ok) {
        // The authority key identifier is copied from the issuer's subject key identifier, which
        // the authority branch above has added.
        ok = addExtension(certificate, signer, NID_basic_constraints, "critical,CA:FALSE")
            && addExtension(certificate, signer, NID_key_usage, "critical,digitalSignature")
            && addExtension(certificate, signer, NID_ext_key_usage, "serverAuth")
            && addExtension(certificate, signer, NID_subject_alt_name, "IP:127.0.0.1,IP:::1,DNS:localhost")
            && addExtension(certificate, signer, NID_subject_key_identifier, "hash")
            && addExtension(certificate, signer, NID_authority_key_identifier, "keyid:always");
    }
    // Signing comes last because the signature covers all the fields and extensions set above.
    // X509_sign returns the signature's length, hence the test for more than zero.
    ok = ok && X509_sign(certificate, issuerKey ? issuerKey : key, EVP_sha256()) > 0;
    if (!ok) {
        X509_free(certificate);
        return nullptr;
    }
    return certificate;
}

// Writes the certificate when one is given, otherwise the key, unencrypted since no cipher is
// passed.
bool writePem(const QString &path, X509 *certificate, EVP_PKEY *key)
{
    FILE *file = std::fopen(QFile::encodeName(path).constData(), "wb");
    if (!file)
        return false;
    const bool ok = certificate ? PEM_write_X509(file, certificate) == 1
                                : PEM_write_PrivateKey(file, key, nullptr, nullptr, 0, nullptr, nullptr) == 1;
    // fclose stands first so that the file is closed even after a failed write; it also reports an
    // error met while flushing buffered bytes.
    return std::fclose(file) == 0 && ok;
}

} // namespace

TestCertificates::TestCertificates()
{
    m_valid = m_dir.isValid() && generate();
}

TestCertificates::~TestCertificates()
{
    // The free functions accept null, so this also works when generate() stopped halfway.
    X509_free(m_caCertificate);
    X509_free(m_serverCertificate);
    X509_free(m_untrustedCertificate);
    EVP_PKEY_free(m_caKey);
    EVP_PKEY_free(m_serverKey);
    EVP_PKEY_free(m_untrustedKey);
}

std::shared_ptr<const TestCertificates> TestCertificates::shared()
{
    // Initialized once, even when several threads arrive together. A failed set is kept too, so
    // callers still have to check isValid().
    static const std::shared_ptr<const TestCertificates> certificates = std::make_shared<TestCertificates>();
    return certificates;
}

bool TestCertificates::generate()
{
    m_caKey = EVP_EC_gen("P-256");
    m_serverKey = EVP_EC_gen("P-256");
    m_untrustedKey = EVP_EC_gen("P-256");
    if (!m_caKey || !m_serverKey || !m_untrustedKey)
        return false;
    m_caCertificate = makeCertificate(m_caKey, "Orva Test CA", nullptr, nullptr, true);
    m_untrustedCertificate = makeCertificate(m_untrustedKey, "Orva Untrusted Test CA", nullptr, nullptr, true);
    if (!m_caCertificate || !m_untrustedCertificate)
        return false;
    // Needs the finished authority: its name becomes the issuer, its key identifier is copied and
    // its key signs.
    m_serverCertificate = makeCertificate(m_serverKey, "127.0.0.1", m_caCertificate, m_caKey, false);
    return m_serverCertificate && writePem(caCertificatePath(), m_caCertificate, nullptr)
        && writePem(caKeyPath(), nullptr, m_caKey)
        && writePem(serverCertificatePath(), m_serverCertificate, nullptr)
        && writePem(serverKeyPath(), nullptr, m_serverKey)
        && writePem(untrustedCaCertificatePath(), m_untrustedCertificate, nullptr);
}

SSL_CTX *TestCertificates::createServerContext() const
{
    if (!m_valid)
        return nullptr;
    SSL_CTX *context = SSL_CTX_new(TLS_server_method());
    if (!context)
        return nullptr;
    // The context takes its own references to the certificate and key, so it may outlive this
    // object. The last check confirms that the two belong together.
    if (SSL_CTX_set_min_proto_version(context, TLS1_2_VERSION) != 1
        || SSL_CTX_use_certificate(context, m_serverCertificate) != 1
        || SSL_CTX_use_PrivateKey(context, m_serverKey) != 1
        || SSL_CTX_check_private_key(context) != 1) {
        SSL_CTX_free(context);
        return nullptr;
    }
    return context;
}

} // namespace testkit
