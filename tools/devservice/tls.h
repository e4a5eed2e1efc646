#pragma once

#include <string>
#include <vector>

namespace devservice {

// The run's own certificate authority and the TLS port's certificate it issues, both kept in
// the work folder. The CA file's name carries the CA's fingerprint, because a client keeps
// a CA file it already has.
class Tls
{
public:
    static constexpr int kValidSeconds = 2 * 24 * 3600;

    // EC P-256 keys; the server certificate names 127.0.0.1 and the given host names.
    Tls(const std::string &workDir, const std::vector<std::string> &names); // throws std::runtime_error

    const std::string &caPem() const { return m_caPem; }
    // "orva-dev-ca-<first 8 hex digits of the SHA-256 of the CA's DER>.pem"
    const std::string &caFileName() const { return m_caFileName; }
    const std::string &caFile() const { return m_caFile; }
    const std::string &certificateFile() const { return m_certificateFile; }
    const std::string &keyFile() const { return m_keyFile; }

    // Whether a name is one this run's CA files use.
    static bool isCaFileName(const std::string &name);

private:
    std::string m_caPem, m_caFileName, m_caFile, m_certificateFile, m_keyFile;
};

} // namespace devservice
