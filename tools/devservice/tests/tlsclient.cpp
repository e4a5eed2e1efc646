#include "tools/devservice/tests/tlsclient.h"

#include <Poco/Net/SocketAddress.h>
#include <Poco/Net/StreamSocket.h>

#include <openssl/err.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>

namespace devtest {

TlsResult tlsExchange(int port, const std::string &caFile, const std::string &host, const std::string &request,
                      int maxVersion)
{
    TlsResult result;
    SSL_CTX *ctx = SSL_CTX_new(TLS_client_method());
    if (!ctx)
        return result;
    SSL_CTX_set_verify(ctx, SSL_VERIFY_PEER, nullptr);
    SSL_CTX_load_verify_locations(ctx, caFile.c_str(), nullptr);
    if (maxVersion != 0) {
        SSL_CTX_set_security_level(ctx, 0); // old versions need it to be offered at all
        SSL_CTX_set_min_proto_version(ctx, 0);
        SSL_CTX_set_max_proto_version(ctx, maxVersion);
    }
    Poco::Net::StreamSocket socket;
    socket.connect(Poco::Net::SocketAddress("127.0.0.1", static_cast<Poco::UInt16>(port)), Poco::Timespan(5, 0));
    socket.setReceiveTimeout(Poco::Timespan(10, 0));
    SSL *ssl = SSL_new(ctx);
    SSL_set_fd(ssl, static_cast<int>(socket.impl()->sockfd()));
    X509_VERIFY_PARAM *param = SSL_get0_param(ssl);
    ASN1_OCTET_STRING *ip = a2i_IPADDRESS(host.c_str());
    if (ip) {
        X509_VERIFY_PARAM_set1_ip_asc(param, host.c_str());
        ASN1_OCTET_STRING_free(ip);
    } else {
        SSL_set_tlsext_host_name(ssl, host.c_str());
        X509_VERIFY_PARAM_set1_host(param, host.c_str(), 0);
    }
    result.handshake = SSL_connect(ssl) == 1 && SSL_get_verify_result(ssl) == X509_V_OK;
    if (result.handshake && !request.empty()) {
        SSL_write(ssl, request.data(), static_cast<int>(request.size()));
        char buffer[16384];
        int n = 0;
        while ((n = SSL_read(ssl, buffer, sizeof buffer)) > 0)
            result.reply.append(buffer, static_cast<size_t>(n));
    }
    SSL_free(ssl);
    SSL_CTX_free(ctx);
    ERR_clear_error();
    return result;
}

} // namespace devtest
