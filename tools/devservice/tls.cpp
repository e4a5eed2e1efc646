#include "tools/devservice/tls.h"

#include "tools/devservice/crypto.h"
#include "tools/devservice/seeder.h"

#include <openssl/ec.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <cctype>
#include <memory>
#include <stdexcept>

namespace devservice {

namespace {

struct Freer
{
    void operator()(EVP_PKEY *p) const { EVP_PKEY_free(p); }
    void operator()(X509 *p) const { X509_free(p); }
    void operator()(BIO *p) const { BIO_free(p); }
    void operator()(X509_EXTENSION *p) const { X509_EXTENSION_free(p); }
};
template <typename T> using Owned = std::unique_ptr<T, Freer>;

void need(bool ok, const char *what)
{
    if (!ok)
        throw std::runtime_error(std::string("TLS set-up failed: ") + what);
}

Owned<EVP_PKEY> ecKey()
{
    Owned<EVP_PKEY> key(EVP_EC_gen("P-256"));
    need(key != nullptr, "EC key");
    return key;
}

void addExtension(X509 *cert, X509 *issuer, int nid, const std::string &value)
{
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
    Owned<X509_EXTENSION> ext(X509V3_EXT_conf_nid(nullptr, &ctx, nid, value.c_str()));
    need(ext && X509_add_ext(cert, ext.get(), -1) == 1, "certificate extension");
}

Owned<X509> certificate(EVP_PKEY *key, const std::string &commonName, X509 *issuer)
{
    Owned<X509> cert(X509_new());
    need(cert != nullptr, "certificate");
    X509_set_version(cert.get(), 2);
    ASN1_INTEGER_set_uint64(X509_get_serialNumber(cert.get()), std::stoull(crypto::randomHex(7), nullptr, 16));
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), -300);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), Tls::kValidSeconds);
    X509_set_pubkey(cert.get(), key);
    X509_NAME *name = X509_get_subject_name(cert.get());
    X509_NAME_add_entry_by_txt(name, "O", MBSTRING_ASC, reinterpret_cast<const unsigned char *>("Orva devservice"), -1, -1, 0);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char *>(commonName.c_str()), -1, -1, 0);
    X509_set_issuer_name(cert.get(), issuer ? X509_get_subject_name(issuer) : name);
    return cert;
}

std::string pem(X509 *cert)
{
    Owned<BIO> bio(BIO_new(BIO_s_mem()));
    need(bio && PEM_write_bio_X509(bio.get(), cert) == 1, "PEM");
    char *data = nullptr;
    const long n = BIO_get_mem_data(bio.get(), &data);
    return std::string(data, static_cast<size_t>(n));
}

std::string pem(EVP_PKEY *key)
{
    Owned<BIO> bio(BIO_new(BIO_s_mem()));
    need(bio && PEM_write_bio_PrivateKey(bio.get(), key, nullptr, nullptr, 0, nullptr, nullptr) == 1, "PEM");
    char *data = nullptr;
    const long n = BIO_get_mem_data(bio.get(), &data);
    return std::string(data, static_cast<size_t>(n));
}

} // namespace

Tls::Tls(const std::string &workDir, const std::vector<std::string> &names)
{
    Owned<EVP_PKEY> caKey = ecKey();
    Owned<X509> ca = certificate(caKey.get(), "Orva devservice CA", nullptr);
    addExtension(ca.get(), ca.get(), NID_basic_constraints, "critical,CA:TRUE,pathlen:0");
    addExtension(ca.get(), ca.get(), NID_key_usage, "critical,keyCertSign,cRLSign");
    addExtension(ca.get(), ca.get(), NID_subject_key_identifier, "hash");
    need(X509_sign(ca.get(), caKey.get(), EVP_sha256()) > 0, "CA signature");

    Owned<EVP_PKEY> serverKey = ecKey();
    Owned<X509> server = certificate(serverKey.get(), "127.0.0.1", ca.get());
    std::string altNames = "IP:127.0.0.1";
    for (const std::string &n : names)
        altNames += ",DNS:" + n;
    addExtension(server.get(), ca.get(), NID_basic_constraints, "critical,CA:FALSE");
    addExtension(server.get(), ca.get(), NID_key_usage, "critical,digitalSignature");
    addExtension(server.get(), ca.get(), NID_ext_key_usage, "serverAuth");
    addExtension(server.get(), ca.get(), NID_subject_alt_name, altNames);
    addExtension(server.get(), ca.get(), NID_authority_key_identifier, "keyid:always");
    need(X509_sign(server.get(), caKey.get(), EVP_sha256()) > 0, "server signature");

    unsigned char *der = nullptr;
    const int length = i2d_X509(ca.get(), &der);
    need(length > 0, "CA DER");
    const std::string fingerprint = crypto::sha256Hex(std::string(reinterpret_cast<char *>(der), static_cast<size_t>(length)));
    OPENSSL_free(der);

    m_caPem = pem(ca.get());
    m_caFileName = "orva-dev-ca-" + fingerprint.substr(0, 8) + ".pem";
    m_caFile = workDir + "/" + m_caFileName;
    m_certificateFile = workDir + "/server.pem";
    m_keyFile = workDir + "/server-key.pem";
    Seeder::writePrivate(m_caFile, m_caPem);
    Seeder::writePrivate(m_certificateFile, pem(server.get()) + m_caPem);
    Seeder::writePrivate(m_keyFile, pem(serverKey.get()));
}

bool Tls::isCaFileName(const std::string &name)
{
    static const std::string prefix = "orva-dev-ca-";
    if (name.size() != prefix.size() + 8 + 4 || name.compare(0, prefix.size(), prefix) != 0
        || name.compare(name.size() - 4, 4, ".pem") != 0)
        return false;
    for (size_t i = prefix.size(); i < prefix.size() + 8; ++i)
        if (!std::isxdigit(static_cast<unsigned char>(name[i])))
            return false;
    return true;
}

} // namespace devservice
